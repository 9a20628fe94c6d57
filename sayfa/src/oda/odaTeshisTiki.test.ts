import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { sahteKapi } from '../sahte/kapi';
import { OzetGonderici } from './olcumOzeti';
import { OdaTeshisTiki, teshisGirdisi, type TikGirdisi } from './odaTeshisTiki';
import type { EsOlcumu } from './teshis';

const bilgi = { platform: 'web', ses: 'tarayici', udp: true, surum: '1.0.0' };
const WEBRTC: EsOlcumu = { yol: 'webrtc', rttMs: 40, tamponMs: 20, titremeMs: 2, gecis: 'p2p' };
const UDP = { rtt_ms: 12, gecikme_ms: 8, titreme_ms: 1, alinan: 500, sessizlik_ms: 5 };

const girdi = (durum: Record<string, Record<string, unknown>> = {}): TikGirdisi => ({
  esler: ['a', 'b'],
  durum: (id) => durum[id],
  webrtc: () => WEBRTC,
  alt: () => ({ p2p: 39.5 }),
  susturulanlar: new Set(),
  ad: (id) => (id === 'a' ? 'Ayşe' : 'Bora'),
  dokum: () => null,
});

describe('room measurement tick', () => {
  beforeEach(() => void vi.useFakeTimers());
  afterEach(() => void vi.useRealTimers());

  test('the latency line every 15th tick; findings logged when they change', () => {
    const satirlar: string[] = [];
    const t = new OdaTeshisTiki(bilgi, (s) => satirlar.push(s));
    for (let i = 0; i < 14; i++) t.tik(i * 2000, girdi({ a: UDP }));
    expect(satirlar.filter((s) => s.startsWith('>>> [gecikme] '))).toEqual([]);
    t.tik(28_000, girdi({ a: UDP }));
    const gecikme = satirlar.filter((s) => s.startsWith('>>> [gecikme] '));
    expect(gecikme).toHaveLength(1);
    // a is heard over UDP (with the WebRTC per-path round trips), b over WebRTC
    expect(gecikme[0]).toMatch(/^>>> \[gecikme\] a udp rtt 12\.0 .* \| b webrtc rtt 40\.0 .*gecis p2p/);
    for (let i = 15; i < 30; i++) t.tik(i * 2000, girdi({ a: UDP }));
    expect(satirlar.filter((s) => s.startsWith('>>> [gecikme] '))).toHaveLength(2);
    // one line per peer as it appeared, one when the clean note came; nothing more while nothing changed
    expect(satirlar.filter((s) => s.startsWith('>>> [teshis] '))).toEqual([
      '>>> [teshis] a (Ayşe) temiz',
      '>>> [teshis] b (Bora) temiz',
      '>>> [teshis] a (Ayşe) temiz: Sorun görünmüyor: gidiş-dönüş 12 ms, tampon ortalama 8 ms, UDP kesintisiz.',
      '>>> [teshis] b (Bora) temiz: Sorun görünmüyor: gidiş-dönüş 40 ms, tampon ortalama 20 ms.',
    ]);
    // a falls silent: its UDP state changes and is logged
    t.tik(62_000, girdi({ a: { ...UDP, sessizlik_ms: 4000 } }));
    expect(satirlar.filter((s) => s.startsWith('>>> [teshis] a ')).at(-1)).toMatch(/^>>> \[teshis\] a \(Ayşe\) \[udp sessiz 4 sn\] /);
  });

  test('a peer long silent over UDP is measured over WebRTC', () => {
    const { olcumler } = teshisGirdisi({ a: { ...UDP, sessizlik_ms: 2000 }, b: UDP }, () => WEBRTC);
    expect([olcumler.a.yol, olcumler.b.yol]).toEqual(['webrtc', 'udp']);
  });

  test.each([
    ['uploads every 600 s and once more at the end, by beacon', null, 2, 1],
    ['nothing goes up when switched off', '1', 0, 0],
  ])('%s', async (_, kapali, istekSayisi, isaretSayisi) => {
    const k = sahteKapi(() => ({ durum: 204 }));
    const isaretler: unknown[] = [];
    const g = new OzetGonderici(k, () => kapali === '1', (_a, v) => (isaretler.push(v), true));
    let simdi = 0;
    const t = new OdaTeshisTiki(bilgi, () => undefined, { gonderici: g, sunucuRtt: () => ({ ist: 9.5 }) }, () => simdi);
    for (let i = 0; i < 3; i++) t.tik((simdi = i * 2000), girdi());
    simdi = 599_000;
    await vi.advanceTimersByTimeAsync(599_000);
    expect(k.istekler).toHaveLength(0);
    simdi = 600_000;
    await vi.advanceTimersByTimeAsync(1_000);
    if (istekSayisi) {
      const [ilk] = k.istekler;
      expect(ilk.adres).toBe('https://kapi.ornek/olcum');
      expect(ilk.govde).toMatchObject({ jeton: 'kimlik-jetonu', kayit: { v: 1, ...bilgi, sureSn: 600, esSayisi: 2, sunucuRtt: { ist: 9.5 } } });
      expect(Object.keys((ilk.govde as { kayit: { esler: object } }).kayit.esler)).toEqual(['a', 'b']);
    }
    await vi.advanceTimersByTimeAsync(600_000);
    expect(k.istekler).toHaveLength(istekSayisi);
    expect(await t.bitir()).toBe(kapali !== '1');
    expect(isaretler).toHaveLength(isaretSayisi);
    // the visit is over: no further uploads
    await vi.advanceTimersByTimeAsync(1_200_000);
    expect(k.istekler).toHaveLength(istekSayisi);
  });

  test('without peers measured three times there is nothing to send', async () => {
    const k = sahteKapi(() => ({ durum: 204 }));
    const t = new OdaTeshisTiki(bilgi, () => undefined, { gonderici: new OzetGonderici(k, () => false, null), sunucuRtt: () => ({}) });
    t.tik(0, girdi());
    expect(await t.bitir()).toBe(false);
    expect(k.istekler).toHaveLength(0);
  });
});
