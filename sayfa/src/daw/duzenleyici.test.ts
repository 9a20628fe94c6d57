import { describe, expect, test } from 'vitest';
import {
  basmaBolgesi,
  BOS_GECMIS,
  cetvelCizgileri,
  donguAraligi,
  gecmiseEkle,
  geriAl,
  ileriAl,
  ilkProje,
  olcerDegeri,
  olcerGoster,
  sigdirmaZoomu,
  surukle,
  tekerlekZoomu,
  zamanCizgisiUzunlugu,
  zoomTabani,
  type Gecmis,
} from './duzenleyici';
import type { Proje, ProjeKlibi } from './model';

const klip: ProjeKlibi = { id: 'k', izId: 'a', baslangic: 1, uzunluk: 2, kaynakOfset: 0, kaynakId: 's', kaynakSuresi: 5, ad: 'k', kazanc: 1 };
const proje: Proje = {
  ad: 'p',
  bpm: 120,
  vurusSayisi: 4,
  izler: ['a', 'b'].map((id) => ({ id, ad: id, kazanc: 1, sessiz: false, yalniz: false, renk: '#fff' })),
  klipler: [klip],
};

describe('undo history', () => {
  test('after 101 edits 100 undos are possible, then redo walks forward again', () => {
    let g: Gecmis = BOS_GECMIS;
    let p = ilkProje();
    for (let i = 1; i <= 101; i++) {
      g = gecmiseEkle(g, p);
      p = { ...p, bpm: 100 + i };
    }
    let n = 0;
    for (let r = geriAl(g, p); r; r = geriAl(g, p)) {
      ({ gecmis: g, proje: p } = r);
      n++;
    }
    expect(n).toBe(100);
    expect(p.bpm).toBe(101);
    const r = ileriAl(g, p)!;
    expect(r.proje.bpm).toBe(102);
    // a new edit empties redo
    expect(gecmiseEkle(r.gecmis, r.proje).ileri).toEqual([]);
  });
});

describe('view', () => {
  test.each([
    [0, 1000, 80],
    [10, 0, 80],
    [10, 1000, 75],
    [1, 1000, 400],
    [100000, 1000, 0.25],
  ])('fit zoom for end %d, width %d is %d', (son, w, z) => expect(sigdirmaZoomu(son, w)).toBeCloseTo(z));

  test('the zoom floor never exceeds the starting zoom; the timeline is at least 32 s', () => {
    expect(zoomTabani(1, 1000)).toBe(80);
    expect(zoomTabani(100, 1000)).toBeCloseTo(7.5);
    expect([zamanCizgisiUzunlugu(0), zamanCizgisiUzunlugu(40)]).toEqual([32, 48]);
  });

  test.each([
    [80, -200, 300, 0],
    [80, 300, 120, 500],
    [400, -500, 10, 1234],
  ])('wheel zoom from %d by %d keeps the time under x=%d (scrolled %d) in place', (z, dy, x, kaydirma) => {
    const once = (x + kaydirma) / z;
    const r = tekerlekZoomu(z, dy, 16, x, kaydirma);
    expect(r.zoom).toBeCloseTo(Math.min(400, Math.max(16, z * Math.exp(-dy * 0.0015))));
    if (r.kaydirma > 0) expect((x + r.kaydirma) / r.zoom).toBeCloseTo(once);
  });

  test('ruler: bars strong with their number, grid steps between, every bar when a step is under 8 px', () => {
    const c = cetvelCizgileri(proje, 4, 80, 4);
    expect(c.slice(0, 5)).toEqual([
      { t: 0, guclu: true, olcu: 1 },
      { t: 0.5, guclu: false },
      { t: 1, guclu: false },
      { t: 1.5, guclu: false },
      { t: 2, guclu: true, olcu: 2 },
    ]);
    expect(cetvelCizgileri(proje, 16, 20, 4).every((x) => x.guclu)).toBe(true);
    expect(cetvelCizgileri(proje, 0, 80, 4).map((x) => x.t)).toEqual([0, 2, 4]);
  });
});

describe('clip gestures', () => {
  test.each([
    [2, 160, 'bas'],
    [80, 160, 'tasi'],
    [155, 160, 'son'],
    [4, 10, 'bas'],
    [8, 10, 'bas'],
    [15, 20, 'son'],
  ] as const)('a press at %d px of a %d px clip: %s', (x, w, h) => expect(basmaBolgesi(x, w)).toBe(h));

  test('with the grid off a moved clip lands exactly where released; with a grid it snaps', () => {
    const s = { hareket: 'tasi' as const, klip, tutma: 0.3 };
    expect(surukle(proje, s, 2.437, 'b', 0).klipler[0]).toMatchObject({ baslangic: 2.137, izId: 'b' });
    expect(surukle(proje, s, 2.437, undefined, 4).klipler[0]).toMatchObject({ baslangic: 2, izId: 'a' });
  });

  test('trims keep the source in place and start from the clip as pressed', () => {
    const bas = surukle(proje, { hareket: 'bas', klip, tutma: 0 }, 1.5, undefined, 0).klipler[0];
    expect(bas).toMatchObject({ baslangic: 1.5, uzunluk: 1.5, kaynakOfset: 0.5 });
    expect(surukle(proje, { hareket: 'son', klip, tutma: 0 }, 9, undefined, 0).klipler[0].uzunluk).toBe(5);
  });

  test('a click in the loop strip without moving gives no loop', () => {
    expect(donguAraligi(2, 2)).toBeNull();
    expect(donguAraligi(3, 1)).toEqual({ bas: 1, son: 3 });
  });
});

describe('mixer meters', () => {
  test.each([
    [0.5011872336, 0.9],
    [10 ** (-70 / 20), 0],
    [1.2, 1],
    [0, 0],
  ])('peak %d reads %d', (tepe, d) => expect(olcerDegeri(tepe)).toBeCloseTo(d));

  test('a meter rises at once and falls by at most 0.08 per frame', () => {
    expect([olcerGoster(0.2, 0.9), olcerGoster(0.9, 0), olcerGoster(0.9, 0.85)]).toEqual([0.9, expect.closeTo(0.82), 0.85]);
  });
});
