import { expect, test } from 'vitest';
import { AKIS_CUBUK_SAYISI, AKIS_KAYITLARI, akisCubuklari, akisIlerlet, akisYorumu } from './kayitAkisi';

// floor(frac(sin(seed) × 10000) × 32) + 6, the fraction taken upward for negative sines
test.each([
  [0, 6], // sin 0 = 0
  [1, 28], // 8414.7098… → 0.7098 × 32 = 22.7
  [2, 37], // 9092.9742… → 31.2
  [4, 37], // −7568.0249… → 0.9750 × 32 = 31.2
])('seed %s gives a bar of %s px', (tohum, px) => expect(akisCubuklari(tohum, 1)).toEqual([px]));

test('45 bars, one seed step apart, all within 6..37 px', () => {
  const c = akisCubuklari(1);
  expect(c).toHaveLength(AKIS_CUBUK_SAYISI);
  expect(c.slice(0, 2)).toEqual([28, 37]);
  expect(c.slice(3, 4)).toEqual(akisCubuklari(4, 1));
  for (const p of AKIS_KAYITLARI) for (const h of akisCubuklari(p.tohum)) expect(h).toSatisfy((x: number) => Number.isInteger(x) && x >= 6 && x <= 37);
});

test.each([
  [0, 68, 1],
  [67, 68, 68],
  [68, 68, 68],
])('playing on from %s s of %s s gives %s s', (s, sure, sonra) => expect(akisIlerlet(s, sure)).toBe(sonra));

test.each([
  ['  güzel kayıt ', { yazar: 'Ayşe', metin: 'güzel kayıt', zaman: 'Şimdi' }],
  ['   ', null],
  ['', null],
])('comment %j', (metin, sonuc) => expect(akisYorumu('Ayşe', metin)).toEqual(sonuc));
