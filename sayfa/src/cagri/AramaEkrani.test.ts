import { expect, test } from 'vitest';
import { aramaSuresi, videoKutusuBoyutu } from './AramaEkrani';

test.each([[0, '00:00'], [65.9, '01:05'], [3599, '59:59'], [3600, '1:00:00'], [3725, '1:02:05'], [-3, '00:00']])('%s s reads %s', (sn, m) => {
  expect(aramaSuresi(sn)).toBe(m);
});

test.each([
  // n tiles, viewport height -> width, max width (px)
  [1, 1000, '100%', (1000 - 384) * (16 / 9)],
  [2, 1000, 'calc(50% - 0.5rem)', (1000 - 384) * (16 / 9)],
  [3, 1000, 'calc(50% - 0.5rem)', ((1000 - 384) / 2) * (16 / 9)],
  [4, 600, 'calc(50% - 0.5rem)', 260],
])('%i tiles at %i px high', (n, h, genislik, enCok) => {
  const b = videoKutusuBoyutu(n, h);
  expect(b.genislik).toBe(genislik);
  expect(b.enCokPx).toBeCloseTo(enCok, 6);
});
