import { describe, expect, test } from 'vitest';
import { bakisYonu, derinlikAnahtari, ekranKonumu, kameraKaydirma, ortamRengi, yonVektoru, zoomAdimi, zoomYaklas } from './projeksiyon';
import { birlestir, sirala } from './kare';
import type { CizimParcasi } from './parcalar';

describe('projection and camera', () => {
  test('plan points and heights land on screen pixels', () => {
    expect(ekranKonumu(2, 3)).toEqual({ x: 64, y: 72 });
    expect(ekranKonumu(2, 3, 1.5)).toEqual({ x: 64, y: 36 });
    expect(derinlikAnahtari(9, 4, 2)).toBeCloseTo(4.002);
  });
  test('offsets are whole pixels centring the world point', () => {
    expect(kameraKaydirma(1000, 600, { x: 500, y: 300 }, 2)).toEqual({ dx: -250, dy: -150 });
    expect(kameraKaydirma(1001, 600, { x: 0.3, y: 0 }, 1)).toEqual({ dx: 500, dy: 300 });
  });
  test.each([
    [1, 'rgb(126,108,114)'],
    [0, 'rgb(20,17,28)'],
    [0.5, `rgb(${Math.round(126 * 0.58)},${Math.round(108 * 0.58)},${Math.round(114 * 0.58 + 5)})`],
  ])('ambient at house level %s', (s, renk) => expect(ortamRengi(s)).toBe(renk));
});

describe('zoom ladder', () => {
  test.each([
    [1.2, 1, 1, 5, 1.5],
    [6, 1, 1, 5, 5],
    [1, 1, -1, 6, 1],
    [0.5, 0.35, -1, 6, 0.35],
    [2, 7, 1, 8, 2],
    [0.36, 0.35, 1, 6, 0.45],
  ])('zoomAdimi(%s, %s, %s, %s) = %s', (s, az, yon, cok, b) => expect(zoomAdimi(s, az, yon, cok)).toBe(b));
  test('approach halves the way and snaps near the target', () => {
    expect(zoomYaklas(null, 2)).toBe(2);
    expect(zoomYaklas(1, 2)).toBe(1.5);
    expect(zoomYaklas(1.9, 2)).toBe(2);
  });
});

describe('walking input', () => {
  test('direction vectors are unit length and cancel', () => {
    expect(yonVektoru(false, false, false, false)).toEqual({ x: 0, y: 0 });
    expect(yonVektoru(true, true, false, false)).toEqual({ x: 0, y: 0 });
    const v = yonVektoru(true, false, false, true);
    expect(Math.hypot(v.x, v.y)).toBeCloseTo(1);
  });
  test.each([
    [{ x: 0, y: 0 }, 'arka', 'arka'],
    [{ x: 1, y: 1 }, 'on', 'sag'],
    [{ x: -0.2, y: 0.1 }, 'on', 'sol'],
    [{ x: 0.1, y: 0.9 }, 'sag', 'on'],
    [{ x: 0, y: -1 }, 'sag', 'arka'],
  ] as const)('facing of %j after %s', (v, onceki, b) => expect(bakisYonu(v, onceki)).toBe(b));
});

describe('depth order', () => {
  const p = (derinlik: number, ad: string): CizimParcasi => Object.assign({ derinlik, ciz: () => {} }, { ad });
  const ad = (x: CizimParcasi) => (x as unknown as { ad: string }).ad;
  test('equal depths keep their listed order, venue before caller', () => {
    const liste = [p(3, 'dekor'), p(1, 'satir'), p(3, 'raf'), p(3, 'yuruyen'), p(-1e6 + 2, 'pist')];
    expect(sirala(liste).map(ad)).toEqual(['pist', 'satir', 'dekor', 'raf', 'yuruyen']);
  });
  test('decor on a half-height stage draws after a walker standing just in front of the edge', () => {
    const sahneOnu = 5;
    const dekor = p(4.2 + 0.8 + 0.999, 'dekor');
    const yuruyen = p(sahneOnu + 0.9, 'yuruyen');
    const satir = p(sahneOnu, 'onSatir');
    expect(sirala([dekor, yuruyen, satir]).map(ad)).toEqual(['onSatir', 'yuruyen', 'dekor']);
  });
  test.each([
    ['ties between the lists', [1, 2, 2, 5], [2, 2, 3]],
    ['caller only', [], [4, 1, 4]],
    ['venue only', [3, 3, 0], []],
    ['caller all in front', [0, 1], [7, 8]],
    ['caller all behind', [5, 6], [-1e6, 1]],
  ])('the sorted venue list merged with the sorted callers draws as one sort would: %s', (_, venue, caller) => {
    const a = venue.map((d, i) => p(d, `v${i}`));
    const b = caller.map((d, i) => p(d, `c${i}`));
    const out: string[] = [];
    birlestir(sirala(a), sirala(b), (x) => out.push(ad(x)));
    expect(out).toEqual(sirala([...a, ...b]).map(ad));
  });
});
