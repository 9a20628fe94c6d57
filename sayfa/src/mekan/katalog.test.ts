import { describe, expect, test } from 'vitest';
import { aynaMi, dekorIsiklari, dekorKaresi, dekorKatalogu, dekorTurleri, donukBoyut, donukNokta, isikHexleri } from './katalog';
import { katalogGruplari } from './katalogTablosu';
import { tohumluRastgele } from './rastgele';
import { metinGenisligi, metinPikselleri } from './yazi';

describe('catalogue', () => {
  test('96 kinds, no group reuses a name, every entry sane', () => {
    expect(dekorTurleri).toHaveLength(96);
    expect(katalogGruplari.reduce((n, g) => n + Object.keys(g).length, 0)).toBe(96);
    for (const [ad, k] of Object.entries(dekorKatalogu)) {
      expect(k.en > 0 && k.derin > 0 && k.yuk > 0, ad).toBe(true);
      for (const o of k.oturma ?? []) expect(o.x >= 0 && o.x <= k.en + 1, ad).toBe(true);
      for (const l of k.isik ?? []) expect(l.renk, ad).toMatch(/^#[0-9a-f]{6}$/);
    }
  });

  test.each([
    ['bank', 0, { en: 52, derin: 12, yuk: 22 }],
    ['bank', 1, { en: 16, derin: 39, yuk: 22 }],
    ['bank', 3, { en: 16, derin: 39, yuk: 22 }],
    ['bank', 2, { en: 52, derin: 12, yuk: 22 }],
    ['mikrofon', 1, { en: 11, derin: 9, yuk: 44 }],
    ['yanginSondurucu', 1, { en: 8, derin: 6, yuk: 18 }],
    ['diskoTopu', 1, { en: 5, derin: 11, yuk: 100 }],
  ])('donukBoyut(%s, %i)', (tur, yon, beklenen) => expect(donukBoyut(tur, yon)).toEqual(beklenen));

  test('footprints in tiles, mirror flags and rotated points', () => {
    expect(dekorKaresi('bilardo')).toEqual({ w: 3, d: 46 / 24 });
    expect(dekorKaresi('bank', 1)).toEqual({ w: 0.5, d: 39 / 24 });
    expect([aynaMi(false, 0), aynaMi(true, 0), aynaMi(false, 1), aynaMi(false, 2), aynaMi(true, 2), aynaMi(false, 3), aynaMi(true, 3)]).toEqual([
      false, true, false, true, false, true, false,
    ]);
    expect(donukNokta('amfi', 0, 25, 20)).toEqual({ x: 25, y: 20 });
    // amfi 30 x 14 x 26 seen from the side: 19 x 23 x 26, grids 32 x 42 and 21 x 51.
    expect(donukNokta('amfi', 1, 25, 20)).toEqual({ x: Math.round((25 * 21) / 32), y: Math.round((20 * 51) / 42) });
  });

  test('light points: the table, the computed ones, rotated ones', () => {
    expect(dekorIsiklari('amfi')).toEqual([{ x: 25, y: 20, r: 8, renk: '#ff6a3a', guc: 0.6 }]);
    expect(dekorIsiklari('lambader')).toEqual([{ x: 9, y: 18, r: 80, renk: '#ffcf8a', guc: 1 }]);
    expect(dekorIsiklari('sehpa').map((l) => [l.x, l.y])).toEqual([[10, 13], [35, 13]]);
    expect(dekorIsiklari('klavye')[0]).toMatchObject({ x: 30, y: 20 });
    expect(dekorIsiklari('djMasasi')).toHaveLength(2);
    expect(dekorIsiklari('koltuk')).toEqual([]);
    const yan = dekorIsiklari('sokakLambasi', 1)[0];
    expect(yan).toMatchObject({ r: 110, renk: '#ffcf8a', ...donukNokta('sokakLambasi', 1, 11, 8) });
  });

  test('the glow colours are exported as six-digit hex without #', () => {
    expect([...isikHexleri].sort()).toEqual(
      ['ffe6a6', 'fff6d8', '7ef0b8', 'ff6a3a', 'ff4fd8', '4fd8ff', 'ffd84f', 'f4f8ff', 'ff3a3a', 'b06aff', 'c0e8ff'].sort(),
    );
  });
});

describe('pixel font', () => {
  test.each([['', 0], ['BAR', 17], ['A', 5], ['çalış', 29]])('width of %j is %i', (m, w) => expect(metinGenisligi(m)).toBe(w));

  test('Turkish upper case and letters built on base glyphs', () => {
    expect(metinPikselleri('ç')).toEqual(metinPikselleri('Ç'));
    expect(metinPikselleri('i')).toEqual(metinPikselleri('İ'));
    expect(metinPikselleri('ı')).toEqual(metinPikselleri('I'));
    const c = metinPikselleri('Ç');
    expect(c.filter(([, y]) => y === 8)).toHaveLength(2);
    expect(c).toEqual(expect.arrayContaining([...metinPikselleri('C'), [2, 7], [1, 8], [2, 8]]));
    expect(metinPikselleri('Ğ').filter(([, y]) => y < 0)).toEqual([[1, -2], [3, -2], [2, -1]]);
    expect(metinPikselleri('İ')).toEqual([...metinPikselleri('I'), [2, -2]]);
  });

  test('unknown characters are blank cells; the slant shifts upper rows right', () => {
    expect(metinPikselleri('€')).toEqual([]);
    expect(metinPikselleri('A€A').map(([x]) => x).filter((x) => x >= 6 && x < 12)).toEqual([]);
    const duz = metinPikselleri('I');
    const egik = metinPikselleri('I', true);
    egik.forEach(([x, y], i) => expect([x - duz[i][0], y]).toEqual([Math.floor((6 - y) / 3), duz[i][1]]));
  });
});

describe('seeded generator', () => {
  const ilk = (tohum: number, n = 8) => {
    const r = tohumluRastgele(tohum);
    return Array.from({ length: n }, r);
  };

  test('the same sequence on every run, in [0, 1)', () => {
    expect(ilk(7)).toEqual(ilk(7));
    expect(ilk(7)).not.toEqual(ilk(8));
    for (const v of ilk(7, 1000)) expect(v >= 0 && v < 1).toBe(true);
  });

  test('the state follows the integer rule: seed times 2654435761 modulo 2^32, then xorshift', () => {
    let s = Number((7n * 2654435761n) % 4294967296n);
    s ^= s << 13;
    s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5;
    s >>>= 0;
    expect(ilk(7, 1)[0]).toBe((s % 10000) / 10000);
  });

  test('a seed of 0 (or a multiple of 2^32) does not stick at 0', () => {
    for (const t of [0, 2 ** 32, -0, NaN]) {
      const v = ilk(t, 20);
      expect(new Set(v).size, String(t)).toBeGreaterThan(10);
    }
  });

  test('fractional seeds round half away from zero; large seeds keep full precision', () => {
    expect(ilk(6.5)).toEqual(ilk(7));
    expect(ilk(6.4)).toEqual(ilk(6));
    expect(ilk(-2.5)).toEqual(ilk(-3));
    expect(ilk(2 ** 32 + 7)).toEqual(ilk(7));
    expect(ilk(2 ** 40 + 5)).toEqual(ilk(5));
  });
});
