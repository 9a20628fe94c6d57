import { expect, test, vi } from 'vitest';
import { rozetKur, rozetMetni, rozetSayisi } from './rozet';

test.each([
  [3, 3],
  [2.9, 2],
  [-4, 0],
  [NaN, 0],
  ['5', 0],
  [Infinity, 0],
])('count of %j is %i', (g, n) => expect(rozetSayisi(g)).toBe(n));

test.each([
  [1, '1'],
  [9, '9'],
  [10, '9+'],
  [12, '9+'],
])('%i reads %j', (n, m) => expect(rozetMetni(n)).toBe(m));

test('draws only a changed count, clears at 0 and retries after a failure', async () => {
  const ciz = vi.fn(async (_m: string | null) => {});
  const uyar = vi.fn();
  const rozet = rozetKur(ciz, uyar);
  await rozet(12);
  await rozet(12);
  await rozet(0);
  expect(ciz.mock.calls).toEqual([['9+'], [null]]);
  ciz.mockRejectedValueOnce(new Error('yok'));
  await rozet(2);
  await rozet(2);
  expect(uyar).toHaveBeenCalledTimes(1);
  expect(ciz.mock.calls.slice(2)).toEqual([['2'], ['2']]);
});

test('without a drawer nothing happens', async () => {
  await expect(rozetKur(null)(5)).resolves.toBeUndefined();
});
