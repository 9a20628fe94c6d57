// The effect desk's rules: the pedals cover the chain's fields, knobs sit where the board puts
// them, and a knob's travel maps to its field linearly or evenly in octaves.
import { describe, expect, test } from 'vitest';
import { EFEKT_VARSAYILAN, efektDegeriDuzelt, efektParametresi } from '../../ses/efektZinciri';
import {
  dugmeAcisi, dugmeDegeri, dugmeKonumu, dugmeTarifi, efektBolgeleri, lambaParlakligi, PEDALLAR, suruklemeBaslat, suruklenenDeger, TAHTA,
} from './efektMasasi';

describe('pedals and geometry', () => {
  test('every switch and knob is a field of the effect chain with a range', () => {
    for (const p of PEDALLAR) {
      expect(efektParametresi(p.acik)?.aralik).toBeUndefined();
      for (const d of p.dugmeler) expect(efektParametresi(d.alan)?.aralik).toBeDefined();
    }
  });

  test('the six pedals fill the board between its margins; one knob is centred, more sit in two columns', () => {
    const b = efektBolgeleri();
    const anahtarlar = b.filter((x) => x.tur === 'anahtar');
    expect(anahtarlar.map((x) => x.x)).toEqual([16, 78, 140, 202, 264, 326]);
    expect(anahtarlar[5]).toMatchObject({ y: 120, w: 48, h: 24 });
    expect(anahtarlar[5].x - 4 + 56 + 12).toBe(TAHTA.w);
    const komp = b.filter((x) => x.tur === 'dugme' && x.pedal === 1).map(({ x, y, w, h }) => [x, y, w, h]);
    expect(komp).toEqual([[82, 44, 19, 25], [109, 44, 19, 25], [82, 72, 19, 25], [109, 72, 19, 25]]);
    expect(b.find((x) => x.tur === 'dugme' && x.pedal === 0)).toMatchObject({ x: 12 + 19, y: 44 });
  });
});

describe('knob travel', () => {
  test.each([
    ['dly_ton_hz', 1000, 0],
    ['dly_ton_hz', 4000, 0.5],
    ['dly_ton_hz', 16000, 1],
    ['lowcut_hz', 200, 0.5],
    ['gate_esik_db', -20, 0.75],
    ['komp_oran', 99, 1],
  ])('%s at %d sits at %d', (alan, v, u) => {
    expect(dugmeKonumu(alan, v)).toBeCloseTo(u, 9);
    if (u > 0 && u < 1) expect(dugmeDegeri(alan, u)).toBeCloseTo(v, 6);
  });

  test('the pointer turns from -135° to +135°', () => expect([0, 0.5, 1].map(dugmeAcisi)).toEqual([-135, 0, 135]));

  test('dragging 110 pixels is the whole travel, with Shift a quarter of it; the low cut moves in hertz', () => {
    const ayar = { ...EFEKT_VARSAYILAN, dly_mix: 0, lowcut_hz: 100 };
    expect(suruklenenDeger(suruklemeBaslat('dly_mix', 100, ayar), -10, false)).toBe(100);
    expect(suruklenenDeger(suruklemeBaslat('dly_mix', 100, ayar), -10, true)).toBeCloseTo(25, 9);
    expect(suruklenenDeger(suruklemeBaslat('dly_mix', 100, ayar), 300, false)).toBe(0);
    expect(suruklenenDeger(suruklemeBaslat('lowcut_hz', 100, ayar), -10, true)).toBeCloseTo(200, 9);
  });

  test('a frequency knob moves evenly in octaves: equal fine drags give equal ratios', () => {
    const ayar = { ...EFEKT_VARSAYILAN, dly_ton_hz: 2000 };
    const bir = suruklenenDeger(suruklemeBaslat('dly_ton_hz', 0, ayar), -110, true);
    expect(bir).toBeCloseTo(4000, 6);
    const iki = suruklenenDeger(suruklemeBaslat('dly_ton_hz', 0, { ...ayar, dly_ton_hz: bir }), -110, true);
    expect(iki).toBeCloseTo(8000, 6);
    // what is stored keeps the field's step
    expect(efektDegeriDuzelt('dly_ton_hz', suruklenenDeger(suruklemeBaslat('dly_ton_hz', 0, ayar), -20, true))).toBe(2250);
  });
});

test('the selected knob is described with its pedal, label and formatted value', () => {
  const ayar = { ...EFEKT_VARSAYILAN, dly_ton_hz: 6000, gate_esik_db: -42 };
  expect(dugmeTarifi(3, 2, ayar)).toBe('Delay · TON: 6.0k Hz');
  expect(dugmeTarifi(0, 0, ayar)).toBe('Gate · ESIK: -42 dB');
  expect(dugmeTarifi(2, 3, { ...ayar, lowcut_hz: 0 })).toBe('EQ · LOWCUT: Kapalı');
});

test('a pedal’s status light pulses between 0.7 and 1', () => {
  const l = [...Array(200)].map((_, i) => lambaParlakligi(i * 20, 2));
  expect(Math.min(...l)).toBeGreaterThanOrEqual(0.7);
  expect(Math.max(...l)).toBeLessThanOrEqual(1);
  expect(lambaParlakligi(0, 0)).toBeCloseTo(0.85, 9);
});
