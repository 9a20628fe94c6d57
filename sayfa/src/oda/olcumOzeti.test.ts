import { describe, expect, test } from 'vitest';
import { sahteKapi } from '../sahte/kapi';
import { gecikmeDokumu } from './gecikmeDokumu';
import { OzetGonderici, OzetToplayici, ozetYuzdeligi } from './olcumOzeti';
import type { EsOlcumu } from './teshis';

const bilgi = { platform: 'web', ses: 'tarayici', udp: false, surum: '1.0.0' };

describe('visit summary', () => {
  test.each<[number[], number, number]>([[[1, 2, 3, 4], 50, 2], [[1, 2, 3, 4], 95, 4], [[5.04], 95, 5], [[], 50, 0]])('%j p%i = %d', (d, p, v) =>
    expect(ozetYuzdeligi(d, p)).toBe(v),
  );

  test('peers with at least 3 values; majority path and label; stages; the largest peer count', () => {
    const t = new OzetToplayici(bilgi, 0, 'abcdefghijklmnop');
    const o = (rtt: number, gecis: string, yol: 'udp' | 'webrtc' = 'webrtc'): EsOlcumu => ({ yol, rttMs: rtt, tamponMs: 20, titremeMs: 2, gecis, alt: { p2p: rtt } });
    const r = [20, 40, 30];
    r.forEach((x, i) => {
      const m: Record<string, EsOlcumu> = { a: o(x, i === 0 ? 'IST' : 'p2p', i === 2 ? 'udp' : 'webrtc') };
      if (i === 0) m.b = o(10, 'p2p');
      t.tikEkle(m, { a: gecikmeDokumu(m.a, { giris_ms: 10, giris_tur: 'tahmin' }, null) }, new Set(['a']));
    });
    expect(t.ozet(65_400, { a: { turler: ['mesafe'], kesinti: 0, kesintiSn: 0, sicrama: 0, degisim: 0 } })).toEqual({
      v: 1,
      oturum: 'abcdefghijklmnop',
      ...bilgi,
      sureSn: 65,
      esSayisi: 2,
      esler: {
        a: {
          yol: 'webrtc',
          gecis: 'p2p',
          udpBekleniyordu: true,
          ornek: 3,
          rtt: [30, 40],
          tampon: [20, 20],
          titreme: 2,
          tekYon: [35, 40],
          alt: { p2p: [30, 40] },
          teshis: { turler: ['mesafe'], kesinti: 0, kesintiSn: 0, sicrama: 0, degisim: 0 },
          asama: { kodek: 16.5, giris: [10, 10], cikis: null, toplam: [57, 67], tahminli: true },
        },
      },
    });
    expect(new OzetToplayici(bilgi, 0).ozet(1)).toBeNull();
  });

  test('upload: text/plain {jeton, kayit + sunucuRtt}; skipped when switched off; a beacon when leaving', async () => {
    const k = sahteKapi(() => ({ durum: 204 }));
    const isaretler: string[] = [];
    let kapali = false;
    const g = new OzetGonderici(k, () => kapali, (a) => (isaretler.push(a), true));
    const ozet = { v: 1, esler: { a: {} } };
    expect(await g.gonder(ozet, { ana: 1.2 }, false)).toBe(true);
    expect(k.istekler.map((i) => [i.adres, i.basliklar['content-type'], i.govde])).toEqual([
      ['https://kapi.ornek/olcum', 'text/plain', { jeton: 'kimlik-jetonu', kayit: { ...ozet, sunucuRtt: { ana: 1.2 } } }],
    ]);
    expect(await g.gonder(ozet, {}, true)).toBe(true);
    expect(isaretler).toEqual(['https://kapi.ornek/olcum']);
    kapali = true;
    expect(await g.gonder(ozet, {}, false)).toBe(false);
    expect(await g.gonder(ozet, {}, true)).toBe(false);
    expect(k.istekler).toHaveLength(1);
    expect(isaretler).toHaveLength(1);
  });
});
