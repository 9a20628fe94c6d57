// @vitest-environment jsdom
import { afterEach, describe, expect, test, vi } from 'vitest';
import tablo from '../../../testdata/ses/efektler.json';
import { bellekDeposu } from '../ortak/depo';
import {
  EFEKT_GRUPLARI,
  EFEKT_PARAMETRELERI,
  EFEKT_VARSAYILAN,
  efektDegeriDuzelt,
  efektDegeriYazi,
  efektFarki,
  efektleriOku,
  efektleriYaz,
  eskidenTabloya,
  tablodanEskiye,
} from './efektZinciri';
import { efektEsitleyiciKur, eskiGuncellemeleri } from './efektEsitleyici';

describe('the table', () => {
  test('has the engine table’s 30 keys in its order, with its ranges and defaults', () => {
    expect(EFEKT_PARAMETRELERI.map((p) => p.ad)).toEqual(tablo.satirlar.map((s) => s.anahtar));
    expect(EFEKT_PARAMETRELERI).toHaveLength(30);
    for (const s of tablo.satirlar) {
      const p = EFEKT_PARAMETRELERI.find((x) => x.ad === s.anahtar)!;
      if (s.anahtar_mi) expect(p.aralik).toBeUndefined();
      else expect(p.aralik).toMatchObject({ alt: s.min, ust: s.max });
    }
    expect(EFEKT_GRUPLARI.map((g) => g.acik).every((a) => EFEKT_VARSAYILAN[a] === false)).toBe(true);
    expect(EFEKT_PARAMETRELERI.find((p) => p.ad === 'lowcut_hz')?.grup).toBe('eq');
    expect(EFEKT_VARSAYILAN).toMatchObject({ komp_oran: 4, eq_orta_q: 0.7, rev_genislik: 100, gate_esik_db: -50 });
  });

  test.each([
    ['eq_orta_q', 0.33, 0.35],
    ['dly_ms', 1502, 1500],
    ['dly_ms', 17, 20],
    ['komp_oran', 25, 20],
    ['komp_oran', '3.14', 3.1],
    ['lim_tavan_db', -0.05, 0],
    ['komp_atak_ms', 0.75, 1],
    ['gate_esik_db', 'x', null],
    ['gate_esik_db', null, null],
    ['gate_esik_db', Infinity, null],
    // a stored empty or blank text is no value (the default stays), not 0 dB
    ['gate_esik_db', '', null],
    ['gate_esik_db', '   ', null],
    ['lim_tavan_db', '', null],
    ['gate_esik_db', ' -40 ', -40],
    ['lim_tavan_db', false, null],
    ['lim_tavan_db', [], null],
    ['gate_esik_db', undefined, null],
    ['gate_acik', 1, true],
    ['gate_acik', 0, false],
    ['gate_acik', false, false],
    ['gate_acik', 'acik', true],
    ['gate_acik', '', false],
    ['foo', 1, null],
  ])('efektDegeriDuzelt(%s, %j) = %j', (ad, deger, beklenen) => {
    expect(efektDegeriDuzelt(ad, deger)).toBe(beklenen);
  });

  test.each([
    ['lowcut_hz', 12, 'Kapalı'],
    ['lowcut_hz', 80, '80 Hz'],
    ['eq_tiz_hz', 12000, '12.0k Hz'],
    ['dly_ton_hz', 6000, '6.0k Hz'],
    ['komp_oran', 4, '4:1'],
    ['komp_oran', 2.5, '2.5:1'],
    ['eq_orta_q', 0.7, '0.7'],
    ['komp_atak_ms', 10, '10 ms'],
    ['komp_esik_db', -18, '-18 dB'],
    ['komp_esik_db', -17.5, '-17.5 dB'],
    ['dly_mix', 25, '25 %'],
    ['gate_acik', true, 'Açık'],
    ['rev_acik', false, 'Kapalı'],
    ['foo', 1, ''],
    ['dly_ms', undefined, ''],
    ['dly_ms', null, ''],
    ['dly_ms', 'x', ''],
    ['dly_ms', '250', '250 ms'],
    ['lowcut_hz', 20, '20 Hz'],
    ['lowcut_hz', 19.9, 'Kapalı'],
    ['eq_tiz_hz', 1000, '1.0k Hz'],
    ['eq_tiz_hz', 999, '999 Hz'],
    ['dly_ms', 1000, '1000 ms'],
    ['eq_orta_q', 10, '10'],
    ['eq_orta_q', 9.95, '9.9'],
    ['komp_esik_db', -9.5, '-9.5 dB'],
    ['komp_esik_db', -10.5, '-10.5 dB'],
    ['komp_oran', 12.25, '12.3:1'],
    ['gate_acik', 1, '1'],
  ])('efektDegeriYazi(%s, %j) = %j', (ad, deger, beklenen) => {
    expect(efektDegeriYazi(ad, deger)).toBe(beklenen);
  });

  test('the difference keeps only what moved by more than a step', () => {
    expect(efektFarki(EFEKT_VARSAYILAN, { dly_ms: 353, komp_oran: 4.05, gate_acik: true, rev_mix: 'x', foo: 2 })).toEqual({
      gate_acik: true,
    });
    expect(efektFarki(EFEKT_VARSAYILAN, { dly_ms: 360 })).toEqual({ dly_ms: 360 });
    // one step is what the older shape's rounding can move a value (no echo); a switch against a numeric value is a change
    expect(efektFarki({ ...EFEKT_VARSAYILAN, dly_ms: 350 }, { dly_ms: 355 })).toEqual({});
    expect(efektFarki({ ...EFEKT_VARSAYILAN, gate_acik: 1 as unknown as boolean }, { gate_acik: true })).toEqual({ gate_acik: true });
    expect(efektFarki({ dly_ms: true } as never, { dly_ms: 350 })).toEqual({ dly_ms: 350 });
  });
});

describe('storage', () => {
  afterEach(() => vi.restoreAllMocks());

  test('an empty store reads exactly the defaults, every effect off', () => {
    expect(efektleriOku(bellekDeposu())).toEqual(EFEKT_VARSAYILAN);
  });

  test('a stored set is normalised over the defaults', () => {
    const depo = bellekDeposu({ quvana_efekt_v1: JSON.stringify({ komp_oran: 25, gate_esik_db: 'x', lim_tavan_db: '', komp_esik_db: ' ', foo: 1 }) });
    expect(efektleriOku(depo)).toEqual({ ...EFEKT_VARSAYILAN, komp_oran: 20 });
  });

  test('only older keys: they are carried over, and written back only with the first change', () => {
    const depo = bellekDeposu({
      quvana_delay_settings: JSON.stringify({ time: 0.5, feedback: 0.4 }),
      quvana_reverb_settings: '{bozuk',
      quvana_noisegate_settings: JSON.stringify({ enabled: true, threshold: -40, reduction: 0.8 }),
    });
    const set = efektleriOku(depo);
    expect(set).toMatchObject({ dly_ms: 500, dly_geri_besleme: 40, dly_ton_hz: 6000, gate_acik: true, gate_esik_db: -40 });
    expect(depo.oku('quvana_efekt_v1')).toBeNull();
    const olay = vi.fn();
    window.addEventListener('quvana-efekt-degisti', olay);
    efektleriYaz(depo, { rev_acik: true });
    window.removeEventListener('quvana-efekt-degisti', olay);
    expect(olay).toHaveBeenCalledTimes(1);
    expect(JSON.parse(depo.oku('quvana_efekt_v1')!)).toMatchObject({ dly_ms: 500, rev_acik: true });
    expect(Object.keys(JSON.parse(depo.oku('quvana_efekt_v1')!))).toHaveLength(30);
  });

  test('older and table shapes convert both ways', () => {
    expect(eskidenTabloya({ reverb: { enabled: true, mix: 0.3, genislik: 0.8 }, komp: 'evet' as never, gate: { enabled: false, threshold: 'x' as never } })).toEqual({
      rev_acik: true, rev_mix: 30, rev_genislik: 80, gate_acik: false, gate_esik_db: 'x',
    });
    const t = eskidenTabloya({ komp: true, delay: { ton: 0.5 }, reverb: { decay: 0.4 * 20, ton: 0.25, genislik: 0.5 } });
    expect(t.komp_acik).toBe(true);
    expect(t.dly_ton_hz).toBeCloseTo(4000, 9);
    expect(t.rev_boyut).toBeCloseTo(100, 9);
    expect(t.rev_sonum).toBe(75);
    expect(t).not.toHaveProperty('dly_ms');
    const e = tablodanEskiye({ dly_ton_hz: 4000, rev_boyut: 0, rev_sonum: 75 });
    expect(e.delay.ton).toBeCloseTo(0.5, 9);
    expect(e.reverb.decay).toBeCloseTo(0.4, 9);
    expect(e.reverb.ton).toBe(0.25);
    expect(e.reverb.genislik).toBe(1);
    expect(e.gate).toEqual({ enabled: false, threshold: -50 });
    expect(e.komp).toBe(false);
  });

  test('a delay time moved in the table releases the tempo lock; a change under 1.5 ms keeps it', () => {
    const eski = { delay: { enabled: true, time: 0.375, feedback: 0.35, mix: 0.25, ton: 0.6462406251802891, senkron: '1/8.' } };
    const kucuk = eskiGuncellemeleri(eski, { ...EFEKT_VARSAYILAN, dly_acik: true, dly_ms: 375, dly_mix: 30 });
    expect(kucuk.delay).toMatchObject({ mix: 0.3, senkron: '1/8.' });
    const buyuk = eskiGuncellemeleri(eski, { ...EFEKT_VARSAYILAN, dly_acik: true, dly_ms: 400 });
    expect(buyuk.delay).toMatchObject({ time: 0.4, senkron: null });
    // nothing moved: nothing to update (no echo)
    const ayni = eskiGuncellemeleri(eski, { ...EFEKT_VARSAYILAN, dly_acik: true, dly_ms: 375 });
    expect(ayni.delay).toBeUndefined();
    expect(eskiGuncellemeleri({ gate: { enabled: false, threshold: -50, reduction: 0.5 } }, EFEKT_VARSAYILAN).gate).toBeUndefined();
    expect(eskiGuncellemeleri({ gate: { enabled: false, threshold: -50, reduction: 0.5 } }, { ...EFEKT_VARSAYILAN, gate_esik_db: -30 }).gate).toEqual({
      enabled: false,
      threshold: -30,
      reduction: 0.5,
    });
  });
});

describe('engine sync', () => {
  afterEach(() => vi.useRealTimers());

  function ortam(bagli = true) {
    const istekler: { ad: string; arg: { alanlar: Record<string, unknown> } }[] = [];
    const motor = {
      connected: bagli,
      istek: vi.fn(async (ad: string, arg: { alanlar: Record<string, unknown> }) => {
        istekler.push({ ad, arg });
        return { type: 'efekt_durum', alanlar: arg.alanlar };
      }),
    };
    const kopru = { invoke: vi.fn(async () => null) };
    return { motor, kopru, istekler, depo: bellekDeposu() };
  }

  test('ten changes within 40 ms go out as one efekt_ayarla with all 30 keys', async () => {
    vi.useFakeTimers();
    const o = ortam();
    const bitir = efektEsitleyiciKur({ ...o, motor: o.motor as never, telefonVar: () => false });
    await vi.advanceTimersByTimeAsync(50); // the push at mount
    o.istekler.length = 0;
    for (let i = 0; i < 10; i++) {
      efektleriYaz(o.depo, { dly_ms: 100 + 10 * i });
      await vi.advanceTimersByTimeAsync(3);
    }
    await vi.advanceTimersByTimeAsync(40);
    expect(o.istekler).toHaveLength(1);
    expect(o.istekler[0].ad).toBe('efekt_ayarla');
    expect(Object.keys(o.istekler[0].arg.alanlar)).toEqual(EFEKT_PARAMETRELERI.map((p) => p.ad));
    expect(o.istekler[0].arg.alanlar.dly_ms).toBe(190);
    expect(o.kopru.invoke).not.toHaveBeenCalled();
    bitir();
  });

  test('the phone core gets the same set; an engine that comes back gets it again', async () => {
    vi.useFakeTimers();
    const o = ortam(false);
    const bitir = efektEsitleyiciKur({ ...o, motor: o.motor as never, telefonVar: () => true });
    await vi.advanceTimersByTimeAsync(50);
    expect(o.kopru.invoke).toHaveBeenCalledWith('mobil_ses', { istek: { type: 'efekt_ayarla', alanlar: EFEKT_VARSAYILAN } });
    expect(o.istekler).toHaveLength(0);
    o.motor.connected = true;
    await vi.advanceTimersByTimeAsync(1050);
    expect(o.istekler).toHaveLength(1);
    bitir();
    efektleriYaz(o.depo, { rev_acik: true });
    await vi.advanceTimersByTimeAsync(2000);
    expect(o.istekler).toHaveLength(1);
  });

  test('a failing engine is only logged', async () => {
    vi.useFakeTimers();
    const o = ortam();
    o.motor.istek.mockRejectedValueOnce('Motor yanit vermedi: efekt_ayarla');
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const bitir = efektEsitleyiciKur({ ...o, motor: o.motor as never, telefonVar: () => false });
    await vi.advanceTimersByTimeAsync(50);
    expect(uyari).toHaveBeenCalledWith('>>> [efekt] motora yazilamadi:', 'Motor yanit vermedi: efekt_ayarla');
    bitir();
    uyari.mockRestore();
  });
});
