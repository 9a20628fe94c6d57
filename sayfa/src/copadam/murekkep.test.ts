import { describe, expect, test } from 'vitest';
import { ekYollar } from './ekler';
import { esyaKatalogu, esyaYollari } from './esyalar';
import { figurSinirlari, iskeletKur, notrPoz, pozKaristir, pozuAynala, zeminCizgisi, type Poz } from './figur';
import { figurYollari, gurultu, titrekCokgen } from './murekkep';
import { tohumluRastgele } from './zamanlama';

// Computed by `python3 sayfa/src/copadam/donmus_diziler.py`, which does not share code with these.
describe('frozen sequences', () => {
  test.each([
    [11, 0, -0.19385192031],
    [31, 7, 0.877426834311],
    [61, 123, 0.92777082976],
    [100000, 99999, -0.749216658529],
    [1, 1, 0.093294245657],
  ])('ink noise (%i, %i)', (tohum, kare, beklenen) => expect(gurultu(tohum, kare)).toBeCloseTo(beklenen, 11));

  test.each([
    [1, [0.70369, 0.34689, 0.35461, 0.99695, 0.89233, 0.95504, 0.35482, 0.5621]],
    [424242, [0.7389, 0.61241, 0.64179, 0.75976, 0.52383, 0.77984, 0.05244, 0.58684]],
    [0, [0.70369, 0.34689, 0.35461]],
  ])('xorshift from seed %i', (tohum, beklenen) => {
    const r = tohumluRastgele(tohum);
    expect(beklenen.map(() => r())).toEqual(beklenen);
  });
});

const egik: Poz = {
  ...notrPoz(),
  kok: { x: 48, y: 120 },
  govdeEgim: 0.3,
  boyunEgim: -0.2,
  basDonus: 0.4,
  kolUst: [-1.2, 2.1],
  kolUstBoy: [0.9, 1.1],
  kolAlt: [0.5, -0.7],
  bacakUst: [0.6, -0.2],
  bacakAltBoy: [1.2, 0.8],
};

describe('body', () => {
  test.each([['neutral', notrPoz()], ['bent', egik]])('mirroring the %s pose twice gives it back', (_, p) => {
    expect(pozuAynala(pozuAynala(p))).toEqual(p);
  });

  test('the mirrored neutral pose has its hip at 60 and mirrored joints', () => {
    const p = pozuAynala(notrPoz());
    expect(p.kok.x).toBe(60);
    const a = iskeletKur(egik);
    const b = iskeletKur(pozuAynala(egik));
    expect(b.el[0].x).toBeCloseTo(120 - a.el[1].x, 9);
    expect(b.ayak[1].y).toBeCloseTo(a.ayak[0].y, 9);
  });

  test('the neutral figure stands on the ground line with the head above the torso', () => {
    const s = iskeletKur(notrPoz());
    for (const a of s.ayak) expect(Math.abs(a.y - zeminCizgisi)).toBeLessThan(0.5);
    expect(s.govde.x).toBeCloseTo(60, 9);
    expect(s.govde.y).toBeCloseTo(60, 9);
    expect(s.bas.y).toBeCloseTo(38, 9);
    expect(s.boyunUcu.y).toBeCloseTo(38 + 16 - 1, 9);
    const sinir = figurSinirlari(s);
    expect([sinir.ust, sinir.sol, sinir.sag].map((v) => +v.toFixed(9))).toEqual([22, 45, 75]);
    expect(sinir.alt).toBeCloseTo(Math.max(s.ayak[0].y, s.ayak[1].y), 9);
  });

  test('blending goes from one pose to the other', () => {
    const yarim = pozKaristir(notrPoz(), egik, 0.5);
    expect(yarim.kok).toEqual({ x: 54, y: 116 });
    expect(yarim.kolUst[1]).toBeCloseTo((0.38 + 2.1) / 2, 9);
    const tam = pozKaristir(notrPoz(), egik, 1);
    for (const k of ['kolUst', 'kolAlt', 'bacakUst', 'bacakAltBoy'] as const) for (const i of [0, 1]) expect(tam[k][i]).toBeCloseTo(egik[k][i], 12);
    expect(tam.basDonus).toBeCloseTo(egik.basDonus, 12);
  });
});

describe('ink', () => {
  const s = iskeletKur(egik);
  test('the same seed and frame give the same text; another frame wobbles', () => {
    expect(figurYollari(s, 5)).toEqual(figurYollari(iskeletKur(egik), 5));
    expect(figurYollari(s, 6).izler).not.toEqual(figurYollari(s, 5).izler);
    const y = figurYollari(s, 0);
    expect(y.izler).toHaveLength(10);
    expect(y.noktalar.map((n) => n.r)).toEqual([2.7, 2.7, 2.5, 2.5, 3.2, 2.5]);
    for (const d of [...y.izler, y.bas]) expect(d).toMatch(/^M-?\d+\.\d\d -?\d+\.\d\d[QC]/);
  });

  test('a polygon of fewer than two points draws nothing', () => {
    expect(titrekCokgen([{ x: 1, y: 1 }], 1, 0)).toBe('');
  });

  test('clothing outside its slot and instruments that cannot be carried draw nothing', () => {
    expect(ekYollar(s, { kiyafet: { boyun: 'bere' } }, 0)).toEqual([]);
    expect(ekYollar(s, { kiyafet: { bas: 'bere' } }, 0)).toHaveLength(2);
    for (const calgi of ['davul', 'mikrofon']) {
      expect(ekYollar(s, { calgi, tasima: 'sirtta' }, 0)).toEqual([]);
      expect(ekYollar(s, { calgi, tasima: 'elde' }, 0).length).toBeGreaterThan(1);
    }
    expect(ekYollar(s, { calgi: 'gitar', tasima: 'sirtta' }, 0).every((p) => p.arka)).toBe(true);
    expect(ekYollar(s, { calgi: 'gitar', tasima: 'elde' }, 0).some((p) => p.arka)).toBe(false);
  });

  test('worn pieces come after the instrument, feet then neck then head', () => {
    const p = ekYollar(s, { calgi: 'piyano', tasima: 'elde', kiyafet: { bas: 'sapka', boyun: 'kurdele', ayak: 'ayakkabi' } }, 0);
    // keyboard and five keys, two shoes, bow of three, hat of two
    expect(p.map((x) => x.dolu)).toEqual([false, true, true, true, true, true, true, true, true, true, true, true, false]);
  });

  test('every corner item draws, unknown ones draw nothing', () => {
    for (const e of esyaKatalogu) expect(esyaYollari(e.ad, 0).length, e.ad).toBeGreaterThan(0);
    expect(esyaYollari('toString', 0)).toEqual([]);
  });
});
