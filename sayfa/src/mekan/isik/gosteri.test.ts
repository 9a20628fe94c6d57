import { beforeEach, describe, expect, test } from 'vitest';
import { isikOku, isikYaz, varsayilanIsik, type IsikDurumu } from './durum';
import { flasAcikMi, gosteriIsiklari, isikHareketi, isikRengi, isikSiddeti, lambaAcikMi, lazerler, pyroZarfi, sahneIsiklari, tetikleriGuncelle, tetikleriSifirla, tetikZamanlari } from './gosteri';
import { konfetiParcasi } from './gosteriCiz';
import { titreme } from './alev';
import { mekanBul } from '../mekanlar';
import { konserSahnesi, lambaSayisi } from './sahne';

const D = (o: Partial<IsikDurumu> = {}): IsikDurumu => ({ ...varsayilanIsik, ...o });
// At 120 beats per minute one beat is 500 ms.
const vurusAn = (b: number) => b * 500;

describe('light state text', () => {
  test('the default state is seven numbers and reads back', () => {
    expect(isikYaz(D())).toBe('1.0.100.1.0.0.100');
    expect(isikOku('1.0.100.1.0.0.100')).toEqual(D());
  });
  test('non-default further fields travel, values are clamped on reading', () => {
    const d = D({ lazer: 2, sis: 40, renk: 6, flas: true });
    expect(isikOku(isikYaz(d))).toEqual(d);
    expect(isikOku('1.9.300.2.1.1.-5')).toMatchObject({ renk: 6, guc: 100, sov: false, flas: true, salon: 0 });
  });
  test.each([[null], ['2.0.100.1.0.0.100'], ['1.0.100'], ['1.x.100.1.0.0.100'], ['1'.padEnd(161, '.')]])('%j reads as defaults', (t) =>
    expect(isikOku(t)).toEqual(D()));
});

describe('chases', () => {
  const n = 4;
  const seviyeler = (kovala: number, b: number) => [0, 1, 2, 3].map((k) => isikSiddeti(D({ kovala }), k, n, vurusAn(b)));
  test.each([
    [0, 2.3, [1, 1, 1, 1]],
    [1, 0, [1, 0.08, 0.08, 0.08]],
    [1, 5.5, [0.08, 1, 0.08, 0.08]],
    [3, 0, [0.08, 1, 1, 0.08]],
    [3, 1, [1, 0.08, 0.08, 1]],
    [6, 1, [0.08, 1, 0.08, 1]],
  ])('mode %s at beat %s', (k, b, beklenen) => expect(seviyeler(k, b)).toEqual(beklenen));
  test('pulse falls from full to low over one beat; wave is between 0 and 1', () => {
    expect(isikSiddeti(D({ kovala: 5 }), 0, n, vurusAn(3))).toBeCloseTo(1);
    expect(isikSiddeti(D({ kovala: 5 }), 0, n, vurusAn(3.5))).toBeCloseTo(0.08 + 0.92 * 0.25);
    for (let t = 0; t < 4000; t += 137) for (let k = 0; k < n; k++) expect(Math.abs(isikSiddeti(D({ kovala: 2 }), k, n, t) - 0.5)).toBeLessThanOrEqual(0.5);
  });
  test('the lamp mask enables lamps by bit, repeating every eight', () => {
    expect([0, 1, 2, 8, 9].map((k) => lambaAcikMi(D({ maske: 0b101 }), k))).toEqual([true, false, true, true, false]);
  });
});

describe('colour mixes', () => {
  test.each([
    [0, [[255, 70, 60], [255, 70, 60], [255, 70, 60], [255, 70, 60]]],
    [1, [[255, 70, 60], [80, 140, 255], [255, 70, 60], [80, 140, 255]]],
    [2, [[255, 70, 60], [255, 70, 60], [80, 140, 255], [80, 140, 255]]],
  ])('mode %s', (karisim, beklenen) => {
    const d = D({ renk: 1, renk2: 2, karisim });
    expect([0, 1, 2, 3].map((k) => [...isikRengi(d, k, 4, 0)])).toEqual(beklenen);
  });
  test('the chase mix puts colour B on the beat lamp; rainbow steps through its list', () => {
    const d = D({ renk: 1, renk2: 2, karisim: 4 });
    expect([...isikRengi(d, 2, 4, vurusAn(6))]).toEqual([80, 140, 255]);
    expect([...isikRengi(D({ renk: 6 }), 0, 4, 1600)]).toEqual([255, 190, 60]);
  });
});

describe('movement, strobe, lasers', () => {
  test('movement stays within its amplitude', () => {
    for (let desen = 0; desen <= 5; desen++)
      for (let t = 0; t < 5000; t += 333) {
        const h = isikHareketi(D({ desen }), 1, 4, t, 2, 4);
        expect(Math.abs(h.dx)).toBeLessThanOrEqual(1.3 * 2 + 1e-9);
      }
  });
  test('the strobe flashes for 90 ms of each period only when on', () => {
    const d = D({ flas: true, flasHiz: 50 });
    expect([0, 89, 90, 499, 500, 589].map((t) => flasAcikMi(d, t))).toEqual([true, true, false, false, true, true]);
    expect(flasAcikMi(D(), 0)).toBe(false);
    expect(flasAcikMi(null, 0)).toBe(false);
  });
  test.each([[0, 0], [1, 7], [2, 3], [3, 8]])('laser mode %s has %s beams', (lazer, n) => expect(lazerler(D({ lazer }), 1000)).toHaveLength(n));
  test('crossing lasers come in mirrored pairs from both sides', () => {
    const l = lazerler(D({ lazer: 3 }), 1234);
    expect(l[0].kaynak).toBe(-1);
    expect(l[1].kaynak).toBe(1);
    expect(l[1].aci).toBeCloseTo(-l[0].aci);
  });
  test('flicker stays near one', () => {
    for (let t = 0; t < 10; t += 0.07) expect(Math.abs(titreme(t) - 0.9)).toBeLessThanOrEqual(0.15 + 1e-9);
  });
});

describe('lamps on the concert stage', () => {
  const salon = mekanBul('salon')!;
  test('one beam per enabled lamp, none at zero level or without a state', () => {
    const n = lambaSayisi(konserSahnesi(salon)!.sahne);
    expect(sahneIsiklari(salon, 0, D()).huzme).toHaveLength(n);
    expect(sahneIsiklari(salon, 0, D({ maske: 1 })).huzme).toHaveLength(1);
    expect(sahneIsiklari(salon, 0, D({ guc: 0 })).huzme).toHaveLength(0);
    expect(sahneIsiklari(salon, 0, null).huzme).toHaveLength(0);
  });
  test('a gobo halves the landing light', () => {
    const a = sahneIsiklari(salon, 0, D()).isik[0];
    const b = sahneIsiklari(salon, 0, D({ gobo: 1 })).isik[0];
    expect(b.guc).toBeCloseTo(a.guc / 2);
  });
});

describe('pyro and confetti triggers', () => {
  beforeEach(tetikleriSifirla);
  test('a first value only becomes known; a change fires once at that frame', () => {
    tetikleriGuncelle(D({ pyro: 4 }), 1000);
    expect(tetikZamanlari().pyro).toBe(-Infinity);
    tetikleriGuncelle(D({ pyro: 5 }), 2000);
    tetikleriGuncelle(D({ pyro: 5 }), 2100);
    expect(tetikZamanlari()).toEqual({ pyro: 2000, konfeti: -Infinity });
  });
  test('without a state the counters are forgotten, so a newcomer never replays a burst', () => {
    tetikleriGuncelle(D({ konfeti: 1 }), 0);
    tetikleriGuncelle(null, 100);
    tetikleriGuncelle(D({ konfeti: 2 }), 200);
    expect(tetikZamanlari().konfeti).toBe(-Infinity);
  });
  test.each([[-1, 0], [0, 0], [70, 0.5], [140, 1], [1399, 0], [1400, 0]])('pyro envelope at %s ms', (a, e) => expect(pyroZarfi(a)).toBeCloseTo(e, 2));
  test('pyro adds four lights while it burns', () => {
    const salon = mekanBul('salon')!;
    tetikleriGuncelle(D({ pyro: 0, maske: 0 }), 0);
    tetikleriGuncelle(D({ pyro: 1, maske: 0 }), 10);
    expect(gosteriIsiklari(salon, 300, D({ pyro: 1, maske: 0 })).filter((l) => l.renk === '#ff9a40')).toHaveLength(4);
    expect(gosteriIsiklari(salon, 2000, D({ pyro: 1, maske: 0 }))).toHaveLength(0);
  });
  test('confetti rises, then falls no further than its floor', () => {
    const p = konfetiParcasi(3, 0.3);
    expect(p.y).toBeLessThan(0);
    expect(konfetiParcasi(3, 4.7).y).toBeLessThanOrEqual(150);
    expect(konfetiParcasi(0, 1).x).toBeGreaterThan(0);
    expect(konfetiParcasi(1, 1).x).toBeLessThan(0);
  });
});
