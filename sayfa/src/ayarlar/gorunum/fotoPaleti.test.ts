import { expect, test } from 'vitest';
import { fotoPaleti, YEDEK_PALET } from './fotoPaleti';
import { zeminFotografiGecerli } from '../../ortak/kit/tema';

const goruntu = (...parcalar: [number, number, number, number, number][]) =>
  parcalar.flatMap(([r, g, b, a, n]) => Array.from({ length: n }, () => [r, g, b, a]).flat());

test.each([
  ['fully grey', goruntu([128, 128, 128, 255, 50])],
  ['near black and near white', goruntu([5, 2, 2, 255, 20], [250, 252, 255, 255, 20])],
  ['coloured but transparent', goruntu([255, 0, 0, 100, 20])],
  ['empty', []],
])('%s gives the fallback palette', (_, p) => expect(fotoPaleti(p)).toEqual(YEDEK_PALET));

// Expected colours worked out with Python's colorsys.
test.each([
  ['red with a blue corner: dark red, a blend, dark blue; the accent from the red', goruntu([200, 30, 30, 255, 80], [30, 60, 200, 255, 20]),
    ['#480f0f', '#10250e', '#060918'], '0 85% 62%'],
  ['one hue only: the second colour falls back to the first', goruntu([40, 160, 60, 255, 30]), ['#14431c', '#102313', '#08170a'], '130 69% 62%'],
])('%s', (_, p, koyu, vurgu) => {
  const palet = fotoPaleti(p);
  expect(palet).toEqual({ koyu, vurgu });
  expect(zeminFotografiGecerli({ url: 'https://x.test/a.jpg', ...palet })).toBe(true);
});
