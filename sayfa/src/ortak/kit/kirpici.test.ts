import { expect, test } from 'vitest';
import { ortuYakinligi, surguKonumu, surguYakinligi, tekerYakinligi, yakinlikSinirla } from './kirpici';

test.each([
  [640, 1280, 0.5],
  [320, 160, 2],
  [2000, 1000, 0.32],
])('cover zoom of %ix%i is %f', (g, y, z) => expect(ortuYakinligi(g, y)).toBeCloseTo(z));

test.each([
  [0.32, 100, 0.5], // below the range: the first change lands in it
  [0.5, 100, 0.5],
  [1, -500, 1.5],
  [3.9, -500, 4],
])('wheel from %f by %i gives %f', (z, d, b) => expect(tekerYakinligi(z, d)).toBeCloseTo(b));

test('the slider maps 0..100 onto 0.5..4 and back', () => {
  expect(surguYakinligi(0)).toBe(0.5);
  expect(surguYakinligi(100)).toBe(4);
  expect(surguKonumu(2.25)).toBeCloseTo(50);
  expect(surguKonumu(surguYakinligi(37.5))).toBeCloseTo(37.5);
  expect(yakinlikSinirla(9)).toBe(4);
});
