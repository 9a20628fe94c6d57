import { describe, expect, test } from 'vitest';
import {
  VURUS,
  bas,
  bitisZamani,
  carpan,
  derece,
  dogruluk,
  kabinListesi,
  kabinYuku,
  kacanlariIsle,
  tabloUret,
  yeniNotaOyunu,
  type NotaDurumu,
} from './notaYagmuru';

const ilkNota = (d: NotaDurumu) => d.notalar[0];

describe('note rain chart', () => {
  test('two charts from one seed are identical, another seed differs', () => {
    expect(tabloUret()).toEqual(tabloUret());
    expect(tabloUret(7)).not.toEqual(tabloUret());
  });

  test('shape: count-in empty, sections as written, sorted, no lane twice at one time', () => {
    const t = tabloUret();
    expect(t[0].t).toBeCloseTo(4 * VURUS);
    // Section 0: even whole beats 0..14 only; section 1: every whole beat 16..39.
    const vurusu = (t0: number) => Math.round((t0 / VURUS - 4) * 2) / 2;
    expect(t.filter((n) => vurusu(n.t) < 16).map((n) => Math.round(vurusu(n.t)))).toEqual([0, 2, 4, 6, 8, 10, 12, 14]);
    expect(t.filter((n) => vurusu(n.t) >= 16 && vurusu(n.t) < 40)).toHaveLength(24);
    expect(t.some((n) => vurusu(n.t) >= 40 && Math.abs((vurusu(n.t) % 1) - 0.5) < 1e-6)).toBe(true);
    expect(Math.max(...t.map((n) => vurusu(n.t)))).toBeLessThanOrEqual(91.5 + 1e-9);
    for (let i = 1; i < t.length; i++) {
      expect(t[i].t > t[i - 1].t || (t[i].t === t[i - 1].t && t[i].serit > t[i - 1].serit)).toBe(true);
    }
    // Pitches come from the chord of the beat: beat 0 is bar 0 (A minor lanes).
    expect([440, 523.25, 659.25, 880]).toContain(t[0].hz);
  });
});

describe('note rain judging', () => {
  test.each([
    [0, 'kusursuz', 300],
    [0.049, 'kusursuz', 300],
    [-0.08, 'iyi', 100],
    [0.109, 'iyi', 100],
  ])('a press %s s off the note is %s', (fark, sonuc, skor) => {
    const d = yeniNotaOyunu();
    const n = ilkNota(d);
    expect(bas(d, n.serit, n.t - fark)).toMatchObject({ tur: 'vurus', sonuc });
    expect(d.skor).toBe(skor);
    expect(d.kombo).toBe(1);
  });

  test('0.2 s early breaks the combo without judging; 0.3 s early does nothing', () => {
    const d = yeniNotaOyunu();
    const n = ilkNota(d);
    d.kombo = 7;
    expect(bas(d, n.serit, n.t - 0.3)).toEqual({ tur: 'bos' });
    expect(d.kombo).toBe(7);
    expect(bas(d, n.serit, n.t - 0.2)).toEqual({ tur: 'erken' });
    expect(d.kombo).toBe(0);
    expect(n.sonuc).toBeNull();
  });

  test('the tenth hit scores double; the multiplier stops at 4', () => {
    expect([0, 9, 10, 19, 20, 30, 40, 100].map(carpan)).toEqual([1, 1, 2, 2, 3, 4, 4, 4]);
    const d = yeniNotaOyunu();
    for (const n of d.notalar.slice(0, 10)) bas(d, n.serit, n.t);
    expect(d.skor).toBe(9 * 300 + 600);
    expect(d.enKombo).toBe(10);
  });

  test('missed notes become "kacti" and break the combo', () => {
    const d = yeniNotaOyunu();
    const [a, b] = d.notalar;
    bas(d, a.serit, a.t);
    expect(kacanlariIsle(d, b.t + 0.1)).toEqual([]);
    expect(kacanlariIsle(d, b.t + 0.12)).toEqual([b]);
    expect(d.kombo).toBe(0);
    expect(d.sayac).toEqual({ kusursuz: 1, iyi: 0, kacti: 1 });
  });

  test('every note "iyi": accuracy 0.5, grade C', () => {
    const d = yeniNotaOyunu();
    for (const n of d.notalar) bas(d, n.serit, n.t - 0.08);
    expect(d.sayac.iyi).toBe(d.notalar.length);
    expect(dogruluk(d)).toBe(0.5);
    expect(derece(dogruluk(d))).toBe('C');
    expect(kabinYuku(d, 'bitti')).toMatchObject({ d: 'bitti', h: 'C' });
    expect(kabinYuku(d, 'oynuyor').h).toBeUndefined();
  });

  test.each([
    [1, 'S'],
    [0.95, 'S'],
    [0.9, 'A'],
    [0.7, 'B'],
    [0.49, 'D'],
  ])('accuracy %s is grade %s', (a, h) => expect(derece(a)).toBe(h));

  test('the game ends half a second after 100 beats or the last note', () => {
    expect(bitisZamani(tabloUret())).toBeCloseTo(100 * VURUS + 0.5);
  });

  test('leaderboard: by score then Turkish name order, only from two entries', () => {
    const liste = kabinListesi([
      { ad: 'Zeynep', yuk: { sk: 500, d: 'bitti', h: 'A' } },
      { ad: 'Çağla', yuk: { sk: 500, d: 'oynuyor' } },
      { ad: 'Deniz', yuk: { sk: 900, d: 'bitti', h: 'S' } },
      { ad: 'Boş', yuk: {} },
    ]);
    expect(liste.map((g) => `${g.sira}. ${g.ad}`)).toEqual(['1. Deniz', '2. Çağla', '3. Zeynep']);
    expect(kabinListesi([{ ad: 'Tek', yuk: { sk: 1 } }])).toEqual([]);
  });
});
