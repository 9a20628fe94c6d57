import { expect, test } from 'vitest';
import { tohumluRastgele } from './rastgele';

test('seeded values: the first draw of seed 1 is 16807, a seed of 0 counts as 1, values stay in [0, 1)', () => {
  expect(tohumluRastgele(1)()).toBe(16806 / 2147483646);
  const [a, b] = [tohumluRastgele(0), tohumluRastgele(1)];
  const dizi = Array.from({ length: 1000 }, () => a());
  expect(dizi).toEqual(Array.from({ length: 1000 }, () => b()));
  expect(Math.min(...dizi)).toBeGreaterThanOrEqual(0);
  expect(Math.max(...dizi)).toBeLessThan(1);
});
