import { describe, expect, test } from 'vitest';
import { gecikmeYayini, jitterEkle, kendiGecikmesi, KirpmaIsaretleri, seviyelerDegisti, tamponDegisir, tamponHedefi, tamponKipi, tepedenSeviye, yerelSeviyeDegisti } from './odaOlcumleri';

describe('automatic buffer target', () => {
  test.each([
    ['fewer than 5 samples', [10, 10, 10, 10], null],
    ['calm network: the 20 ms floor', [1, 2, 1, 2, 1], 20],
    ['p99 of five is the largest', [5, 5, 5, 5, 30], 70],
    ['rounded', [12.3, 12.3, 12.3, 12.3, 12.3], 35],
    ['rough network: the 120 ms ceiling', [80, 90, 100, 70, 60], 120],
  ])('%s', (_ad, o, beklenen) => expect(tamponHedefi(o)).toBe(beklenen));

  test('p99 index is round((n - 1) * 0.99) of the sorted samples', () => {
    // 30 samples: index 29 (the largest); 20: index 19
    const o = Array.from({ length: 30 }, (_, i) => i);
    expect(tamponHedefi(o)).toBe(68);
    expect(tamponHedefi(o.slice(0, 20).reverse())).toBe(48);
  });

  test('the window keeps the last 30 samples and drops nonsense', () => {
    let o: number[] = [];
    for (let i = 0; i < 40; i++) o = jitterEkle(o, i);
    o = jitterEkle(jitterEkle(o, NaN), -1);
    expect(o).toHaveLength(30);
    expect(o[0]).toBe(10);
  });

  test.each([
    [40, undefined, true],
    [47, 40, false],
    [48, 40, true],
    [32, 40, true],
    [33, 40, false],
  ])('target %d after %s: applied %s', (h, son, b) => expect(tamponDegisir(h, son)).toBe(b));

  test.each([
    [null, null, { tur: 'otomatik' }],
    ['auto', '1', { tur: 'otomatik' }],
    ['auto', '0', { tur: 'kapali' }],
    ['60', '0', { tur: 'elle', ms: 60 }],
    ['500', null, { tur: 'elle', ms: 200 }],
  ])('stored %s / %s', (h, o, b) => expect(tamponKipi(h, o)).toEqual(b));
});

describe('levels', () => {
  test.each([
    [0, 0],
    [-1, 0],
    [10 ** (-60 / 20), 0],
    [10 ** (-48 / 20), 0],
    [10 ** (-24 / 20), 50],
    [1, 100],
    [4, 100],
  ])('peak %f is level %d', (t, s) => expect(tepedenSeviye(t)).toBe(s));

  test.each([
    [50, 52, false],
    [50, 53, true],
    [2, 0, true],
    [0, 0, false],
  ])('own level %d -> %d moves: %s', (a, b, d) => expect(yerelSeviyeDegisti(a, b)).toBe(d));

  test('the peer map changes on a 3-point move, a new or a lost peer that was audible', () => {
    expect(seviyelerDegisti({ a: 10 }, { a: 12 })).toBe(false);
    expect(seviyelerDegisti({ a: 10 }, { a: 13 })).toBe(true);
    expect(seviyelerDegisti({ a: 10 }, {})).toBe(true);
    expect(seviyelerDegisti({}, { b: 1 })).toBe(false);
  });

  test('clip marks last 900 ms', () => {
    const k = new KirpmaIsaretleri();
    k.isaretle('ben', 1000);
    k.isaretle('p1', 1500);
    expect(k.aktif(1899)).toEqual(['ben', 'p1']);
    expect(k.aktif(1900)).toEqual(['p1']);
    expect(k.aktif(2400)).toEqual([]);
  });
});

test.each([
  [{ ms: 12.345, tur: 'tahmin' as const }, 10, { giris_ms: 12.3, giris_tur: 'tahmin', paket_ms: 10 }],
  [{ ms: 900, tur: 'ayar' as const }, 20, { giris_ms: 500, giris_tur: 'ayar', paket_ms: 20 }],
  [null, 5, { giris_ms: null, giris_tur: null, paket_ms: 5 }],
  [{ ms: NaN, tur: 'olcum' as const }, 10, { giris_ms: null, giris_tur: null, paket_ms: 10 }],
])('own latency parts from input %o, packet %d ms', (g, p, b) => expect(gecikmeYayini(g, p)).toEqual(b));

describe('own input and output delays', () => {
  test.each([
    ['engine: its reported buffers', { yol: 'motor', girisMs: 4, cikisMs: 8, olculenMs: null }, { giris: { ms: 4, tur: 'ayar' }, cikis: { ms: 8, tur: 'ayar' } }],
    ['engine: a stored round trip split like its parts', { yol: 'motor', girisMs: 4, cikisMs: 8, olculenMs: 30 }, { giris: { ms: 10, tur: 'olcum' }, cikis: { ms: 20, tur: 'olcum' } }],
    ['engine without parts: the round trip halved', { yol: 'motor', girisMs: null, cikisMs: 0, olculenMs: 30 }, { giris: { ms: 15, tur: 'olcum' }, cikis: { ms: 15, tur: 'olcum' } }],
    ['engine: a stored value beyond 1 s is not used', { yol: 'motor', girisMs: 4, cikisMs: 8, olculenMs: 1200 }, { giris: { ms: 4, tur: 'ayar' }, cikis: { ms: 8, tur: 'ayar' } }],
    ['companion path: guessed', { yol: 'motor', girisMs: 4, cikisMs: null, olculenMs: null, tahmini: true }, { giris: { ms: 4, tur: 'tahmin' }, cikis: null }],
    ['browser: 256 samples and 10 ms added to the output', { yol: 'tarayici', girisMs: 12, cikisMs: 20, hiz: 48000 }, { giris: { ms: 12, tur: 'tahmin' }, cikis: { ms: 20 + 256 / 48 + 10, tur: 'tahmin' } }],
    ['browser without a known output', { yol: 'tarayici', girisMs: null, cikisMs: null, hiz: 0 }, { giris: null, cikis: { ms: 256 / 48 + 10, tur: 'tahmin' } }],
  ] as const)('%s', (_ad, k, b) => expect(kendiGecikmesi(k as Parameters<typeof kendiGecikmesi>[0])).toEqual(b));
});
