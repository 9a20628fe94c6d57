import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ZincirYoneticisi, type MotorZinciri, type ZincirMotoru } from './zincir';
import type { ZincirKatilimcisi } from '../oda/konserPlani';

const kisi = (id: string, o: Partial<ZincirKatilimcisi> = {}): ZincirKatilimcisi => ({ id, accountId: `u-${id}`, dinleyici: false, isMuted: false, zincir: null, ...o });

function kur(motorDurumu: Partial<MotorZinciri> | null = {}) {
  const gonderilen: [string, unknown][] = [];
  const durum = { v: motorDurumu };
  // the engine reports the source it was given unless the case says otherwise
  let verilen: unknown = null;
  const motor: ZincirMotoru = {
    connected: true,
    istek: vi.fn(async (ad: string, arg: unknown) => {
      gonderilen.push([ad, arg]);
      if (ad === 'zincir_kaynak') verilen = (arg as { kaynak: unknown }).kaynak;
      if (ad === 'zincir_durum' && durum.v === null) throw new Error('Motor yanit vermedi: zincir_durum');
      return { type: 'zincir_durum', durum: { acik: false, kaynak: verilen, kaynakBagli: false, karisiyor: false, ...durum.v } };
    }) as ZincirMotoru['istek'],
  };
  const depo = new Map<string, string>();
  const duyur = vi.fn();
  const y = new ZincirYoneticisi({ motor, duyur, depo: { oku: (k) => depo.get(k) ?? null, yaz: (k, v) => (v == null ? depo.delete(k) : depo.set(k, v)) } });
  const sadece = (ad: string) => gonderilen.filter(([a]) => a === ad).map(([, v]) => v);
  return { y, gonderilen, durum, duyur, depo, sadece, motor };
}

const bekle = () => vi.advanceTimersByTimeAsync(0);

describe('sing-over chain', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('entering engine mode sends the stored settings; the chosen account becomes the engine source', async () => {
    const t = kur();
    t.depo.set('quvana_zincir_ayar', JSON.stringify({ seviye: 1.5, senkron: 20 }));
    t.y.sec('u-b');
    await bekle();
    expect(t.gonderilen).toEqual([]);
    t.y.guncelle({ motorKipi: true, panelAcik: false, kisiler: [kisi('a'), kisi('b')] });
    await bekle();
    expect(t.sadece('zincir_ayar')).toEqual([{ seviye: 1.5, senkron_ms: 20 }]);
    expect(t.sadece('zincir_kaynak')).toEqual([{ kaynak: 'b' }]);
    expect(t.y.durum.kaynak).toBe('b');
    // a listener or an account that is not here gives no source
    t.y.guncelle({ motorKipi: true, panelAcik: false, kisiler: [kisi('a'), kisi('b', { dinleyici: true })] });
    await bekle();
    expect(t.sadece('zincir_kaynak')).toEqual([{ kaynak: 'b' }, { kaynak: null }]);
    expect(t.y.durum.secili).toBe('u-b');
  });

  it('a player who leaves keeps the choice and the chain is rebuilt when they come back', async () => {
    const t = kur();
    t.y.sec('u-b');
    t.y.guncelle({ motorKipi: true, panelAcik: true, kisiler: [kisi('b')] });
    t.y.guncelle({ motorKipi: true, panelAcik: true, kisiler: [] });
    t.y.guncelle({ motorKipi: true, panelAcik: true, kisiler: [kisi('b')] });
    await bekle();
    expect(t.sadece('zincir_kaynak')).toEqual([{ kaynak: 'b' }, { kaynak: null }, { kaynak: 'b' }]);
  });

  it('announces the source once the engine carries it, none at once without a source, none after 6 s otherwise', async () => {
    const t = kur({ acik: true, kaynakBagli: false });
    t.y.guncelle({ motorKipi: true, panelAcik: true, kisiler: [kisi('b')] });
    await bekle();
    expect(t.duyur.mock.calls).toEqual([[null]]);
    t.y.sec('u-b');
    await vi.advanceTimersByTimeAsync(3000);
    expect(t.duyur.mock.calls).toEqual([[null]]);
    // the chain connects: announced at the next reading
    t.durum.v = { acik: true, kaynakBagli: true, karisiyor: true };
    await vi.advanceTimersByTimeAsync(1500);
    expect(t.duyur.mock.calls).toEqual([[null], ['b']]);
    // the player's audio stops reaching the engine: withdrawn only after 6 s
    t.durum.v = { acik: true, kaynakBagli: false };
    await vi.advanceTimersByTimeAsync(1500 + 5999);
    expect(t.duyur.mock.calls).toEqual([[null], ['b']]);
    await vi.advanceTimersByTimeAsync(1);
    expect(t.duyur.mock.calls).toEqual([[null], ['b'], [null]]);
    t.durum.v = { acik: true, kaynakBagli: true };
    await vi.advanceTimersByTimeAsync(1500);
    // choice cleared: none at once
    t.y.sec(null);
    expect(t.duyur.mock.calls).toEqual([[null], ['b'], [null], ['b'], [null]]);
    t.y.kapat();
  });

  it('a chain that connects within 6 s is announced and never withdrawn by the wait', async () => {
    const t = kur({ acik: true, kaynakBagli: false });
    t.y.sec('u-b');
    t.y.guncelle({ motorKipi: true, panelAcik: false, kisiler: [kisi('b')] });
    await vi.advanceTimersByTimeAsync(3000);
    t.durum.v = { acik: true, kaynakBagli: true };
    await vi.advanceTimersByTimeAsync(1500);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(t.duyur.mock.calls).toEqual([[null], ['b']]);
    t.y.kapat();
  });

  it('polls every 1500 ms while the panel is open or a source is set; re-sends when the engine has another source', async () => {
    const t = kur({ acik: true, kaynak: 'x', kaynakBagli: true });
    t.y.guncelle({ motorKipi: true, panelAcik: false, kisiler: [kisi('b')] });
    await vi.advanceTimersByTimeAsync(3000);
    expect(t.sadece('zincir_durum')).toEqual([]);
    t.y.sec('u-b');
    await bekle();
    expect(t.sadece('zincir_durum')).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(3000);
    expect(t.sadece('zincir_durum')).toHaveLength(3);
    // every reading saw 'x': source and settings sent again each time
    expect(t.sadece('zincir_kaynak')).toEqual([{ kaynak: 'b' }, { kaynak: 'b' }, { kaynak: 'b' }, { kaynak: 'b' }]);
    expect(t.sadece('zincir_ayar')).toHaveLength(1 + 3);
    // no answer clears the state shown
    t.durum.v = null;
    await vi.advanceTimersByTimeAsync(1500);
    expect(t.y.durum.motor).toBeNull();
    // leaving engine mode sends no source and stops the polling
    t.y.guncelle({ motorKipi: false, panelAcik: true, kisiler: [kisi('b')] });
    await bekle();
    expect(t.sadece('zincir_kaynak').at(-1)).toEqual({ kaynak: null });
    const n = t.sadece('zincir_durum').length;
    await vi.advanceTimersByTimeAsync(6000);
    expect(t.sadece('zincir_durum')).toHaveLength(n);
    t.y.kapat();
  });

  it('sliders store the setting and send only the changed value; reset forgets and clears', async () => {
    const t = kur();
    t.y.seviyeAyarla(0.5);
    t.y.senkronAyarla(-35);
    await bekle();
    expect(t.gonderilen).toEqual([['zincir_ayar', { seviye: 0.5 }], ['zincir_ayar', { senkron_ms: -35 }]]);
    expect(JSON.parse(t.depo.get('quvana_zincir_ayar')!)).toEqual({ seviye: 0.5, senkron: -35 });
    t.y.sec('u-b');
    t.y.guncelle({ motorKipi: true, panelAcik: false, kisiler: [kisi('b')] });
    t.y.sifirla();
    await bekle();
    expect(t.y.durum.secili).toBeNull();
    expect(t.sadece('zincir_kaynak').at(-1)).toEqual({ kaynak: null });
    expect(t.duyur).toHaveBeenLastCalledWith(null);
    t.y.kapat();
  });

  it('a refused source shows its text', async () => {
    const t = kur();
    (t.motor.istek as ReturnType<typeof vi.fn>).mockImplementation(async (ad: string) => {
      if (ad === 'zincir_kaynak') throw 'Ses motoru bagli degil';
      return { type: 'zincir_durum', durum: {} };
    });
    t.y.sec('u-b');
    t.y.guncelle({ motorKipi: true, panelAcik: false, kisiler: [kisi('b')] });
    await bekle();
    expect(t.y.durum.hata).toBe('Ses motoru bagli degil');
    t.y.kapat();
  });
});
