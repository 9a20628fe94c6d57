import { describe, expect, test } from 'vitest';
import {
  adimSayisi, alanBul, alanYuksekligi, bolumBul, dekorTabani, kapiAgzinda, komsuBolumler, noktaYuksekligi, sahnedeMi, serbestBolumler,
  yurunebilirMi, yuru,
} from './geometri';
import type { Alan, DekorYeri, Kapi, Mekan } from './model';
import { bolum, kapi, merdiven } from './mekanlar/yapi';

// Two rooms side by side joined by a ticket door, a table in the west room, a stage, a
// balcony with its stairs and a blocking counter.
function deneme(dekor: DekorYeri[] = [], alanlar: Alan[] = []): Mekan {
  return {
    id: 'deneme', ad: 'Deneme', kapasite: 10, dogus: { x: 2, y: 2 },
    bolumler: [
      bolum('bati', 'giris', 'Batı', 'beton', 0, 0, 10, 10, { dekor }),
      bolum('dogu', 'konser', 'Doğu', 'ahsap', 10, 0, 10, 10, {
        alanlar: [
          { tur: 'sahne', x: 12, y: 0, w: 4, h: 2, yukseklik: 0.4, engel: false },
          { tur: 'balkon', x: 17, y: 0, w: 3, h: 4, yukseklik: 2, engel: false },
          merdiven(17, 4, 3, 4, 2, 'kuzey'),
          { tur: 'barTezgahi', x: 12, y: 6, w: 3, h: 1, yukseklik: 1, engel: true },
          ...alanlar,
        ],
      }),
    ],
    kapilar: [kapi('bati', 'dogu', 'x', 10, 4, 6, 'bilet')],
  };
}

describe('sections and areas', () => {
  const m = deneme();
  test.each([
    [{ x: 10, y: 5 }, 'dogu'], // west edge belongs to the section
    [{ x: 9.999, y: 5 }, 'bati'],
    [{ x: 0, y: 0 }, 'bati'], // north-west corner
    [{ x: 20, y: 5 }, null], // east edge is outside
    [{ x: 5, y: 10 }, null], // south edge is outside
    [{ x: -0.01, y: 5 }, null],
  ])('bolumBul %j -> %s', (p, id) => expect(bolumBul(m, p)?.id ?? null).toBe(id));

  test.each([
    [{ x: 12, y: 0 }, 'sahne'], // areas include both bounds
    [{ x: 16, y: 2 }, 'sahne'],
    [{ x: 16.01, y: 2 }, null],
    [{ x: 13, y: 6.5 }, 'barTezgahi'],
    [{ x: 18, y: 6 }, 'merdiven'],
    [{ x: 18, y: 4 }, 'balkon'], // the balcony comes first in the list
  ])('alanBul %j -> %s', (p, tur) => expect(alanBul(m, p)?.tur ?? null).toBe(tur));

  test('an area kind filter and the stage test', () => {
    expect(alanBul(m, { x: 18, y: 4 }, 'merdiven')?.tur).toBe('merdiven');
    expect(alanBul(m, { x: 13, y: 1 }, 'balkon')).toBeNull();
    expect(sahnedeMi(m, { x: 13, y: 1 })).toBe(true);
    expect(sahnedeMi(m, { x: 13, y: 3 })).toBe(false);
  });

  test('floor heights: stairs rise linearly, a blocking area is ground', () => {
    const s = m.bolumler[1].alanlar[2];
    expect([8, 7, 6, 5, 4].map((y) => alanYuksekligi(s, { x: 18, y }))).toEqual([0, 0.5, 1, 1.5, 2]);
    expect(alanYuksekligi(s, { x: 18, y: 20 })).toBe(0); // clamped
    expect(noktaYuksekligi(m, { x: 13, y: 6.5 })).toBe(0); // the counter's height is 1
    expect(noktaYuksekligi(m, { x: 13, y: 1 })).toBe(0.4);
    expect(noktaYuksekligi(m, { x: 18, y: 2 })).toBe(2);
    expect(noktaYuksekligi(m, { x: 50, y: 50 })).toBe(0);
    const dogu = (yukari: Alan['yukari']) => alanYuksekligi(merdiven(0, 0, 4, 2, 1, yukari, 0.5), { x: 1, y: 0.5 });
    expect([dogu('dogu'), dogu('bati'), dogu('guney')]).toEqual([0.625, 0.875, 0.625]);
  });
});

describe('walking', () => {
  const biletsiz = (k: Kapi) => k.denetim !== 'bilet';

  test.each([
    [{ x: 0.2, y: 5 }, false], // 0.2 inside the west wall
    [{ x: 0.3, y: 5 }, true],
    [{ x: 9.8, y: 5 }, true], // in the door's mouth
    [{ x: 9.8, y: 4.2 }, false], // the door's end is shortened by 0.3
    [{ x: 10.2, y: 5 }, true],
    [{ x: 9.8, y: 2 }, false], // by the wall, no door
    [{ x: 30, y: 5 }, false], // outside every section
  ])('%j walkable: %s', (p, beklenen) => expect(yurunebilirMi(deneme(), p)).toBe(beklenen));

  test('a filter refusing ticket doors stops the walker at the door', () => {
    const m = deneme();
    expect(yurunebilirMi(m, { x: 9.8, y: 5 }, biletsiz)).toBe(false);
    const v = yuru(m, { x: 8, y: 5 }, { x: 12, y: 5 }, biletsiz);
    expect(v.x).toBeLessThanOrEqual(9.7 + 1e-9);
    expect(v.x).toBeGreaterThan(9.5);
    expect(yuru(m, { x: 8, y: 5 }, { x: 12, y: 5 })).toEqual({ x: 12, y: 5 });
    expect(kapiAgzinda(m.kapilar[0], { x: 10.3, y: 5 })).toBe(true);
    expect(kapiAgzinda(m.kapilar[0], { x: 10.31, y: 5 })).toBe(false);
    expect(kapiAgzinda(m.kapilar[0], { x: 10, y: 5.8 }, 0.2)).toBe(true);
  });

  test('a diagonal move into a table slides along its grown footprint', () => {
    const m = deneme([{ tur: 'yuvarlakMasa', x: 5, y: 5 }]); // 28 x 14 px: grown 4.7..6.175 x 4.7..5.883
    const v = yuru(m, { x: 5.4, y: 4 }, { x: 6.4, y: 6 });
    expect(v.x).toBeCloseTo(6.4, 9);
    expect(v.y).toBeGreaterThan(4.7);
    expect(v.y).toBeLessThan(6);
    expect(yurunebilirMi(m, { x: 5.5, y: 4.69 })).toBe(true);
    expect(yurunebilirMi(m, { x: 5.5, y: 4.7 })).toBe(false);
    const dik = yuru(m, { x: 5.5, y: 4 }, { x: 5.5, y: 7 });
    expect(dik.x).toBe(5.5);
    expect(dik.y).toBeLessThan(4.7);
  });

  test('a move of 10 tiles takes 67 steps of 0.15 and arrives', () => {
    expect(adimSayisi(10)).toBe(67);
    expect(adimSayisi(0.15)).toBe(1);
    expect(adimSayisi(0.3)).toBe(2);
    const v = yuru(deneme(), { x: 0.5, y: 1 }, { x: 0.5, y: 9 });
    expect(v).toEqual({ x: 0.5, y: 9 });
    expect(yuru(deneme(), { x: 3, y: 3 }, { x: 3, y: 3 })).toEqual({ x: 3, y: 3 });
  });

  test('the balcony is reached only along its stairs; low stages are stepped onto', () => {
    const m = deneme();
    expect(yuru(m, { x: 16.6, y: 2 }, { x: 18, y: 2 }).x).toBeLessThan(17); // ground to height 2
    expect(yuru(m, { x: 18, y: 9 }, { x: 18, y: 2 })).toEqual({ x: 18, y: 2 }); // up the stairs
    expect(yuru(m, { x: 14, y: 3 }, { x: 14, y: 1 })).toEqual({ x: 14, y: 1 }); // onto the 0.4 stage
  });

  test('collision footprints of mirrored and rotated pieces', () => {
    expect(dekorTabani({ tur: 'davul', x: 1, y: 1 })).toEqual({ x: 1 + 12 / 32, y: 1 + 4 / 24, w: 52 / 32, h: 22 / 24 });
    expect(dekorTabani({ tur: 'davul', x: 1, y: 1, ayna: true })).toEqual({ x: 1 + 12 / 32, y: 1 + 4 / 24, w: 52 / 32, h: 22 / 24 });
    expect(dekorTabani({ tur: 'kaya', x: 0, y: 0, ayna: true }).x).toBe(3 / 32);
    expect(dekorTabani({ tur: 'palmAgaci', x: 0, y: 0, ayna: true }).x).toBe(18 / 32);
    expect(dekorTabani({ tur: 'kuyrukluPiyano', x: 0, y: 0, ayna: true }).x).toBe(4 / 32);
    expect(dekorTabani({ tur: 'kuyrukluPiyano', x: 0, y: 0, yon: 1 })).toEqual({ x: 0, y: 0, w: 61 / 32, h: 69 / 24 });
  });

  test('door graph: neighbours and the free sections', () => {
    const m = deneme();
    expect(komsuBolumler(m, 'bati')).toEqual(['dogu']);
    expect([...serbestBolumler(m)]).toEqual(['bati']);
    expect([...serbestBolumler({ ...m, dogus: { x: -5, y: 0 } })]).toEqual([]);
  });
});
