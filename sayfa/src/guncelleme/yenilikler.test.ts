import { expect, test } from 'vitest';
import { gosterilecekYenilikler, surumKarsilastir, YENILIKLER } from './yenilikler';

test('the history: 214 releases newest first, 394 items', () => {
  expect(YENILIKLER).toHaveLength(214);
  expect(YENILIKLER[0]!.surum).toBe('2.6.629');
  expect(YENILIKLER.at(-1)!.surum).toBe('2.6.399');
  for (let i = 1; i < YENILIKLER.length; i++)
    expect(surumKarsilastir(YENILIKLER[i - 1]!.surum, YENILIKLER[i]!.surum)).toBeGreaterThan(0);
  expect(YENILIKLER.reduce((t, g) => t + g.maddeler.length, 0)).toBe(394);
  const tum = YENILIKLER.flatMap((g) => g.maddeler);
  expect(new Set(tum).size).toBe(tum.length);
  for (const v of ['2.6.400', '2.6.611', '2.6.617', '2.6.618']) expect(YENILIKLER.some((g) => g.surum === v)).toBe(false);
});

test.each([
  ['2.10.0', '2.9.9', 1],
  ['2.6', '2.6.0', 0],
  ['2.6.1000', '2.6.999', 1],
  ['2.6.x', '2.6.0', 0],
  ['2.6.-1', '2.6.0', -1],
])('surumKarsilastir(%s, %s) has the sign of %i', (a, b, s) => expect(Math.sign(surumKarsilastir(a, b))).toBe(s));

const surumler = (l: { surum: string }[]) => l.map((g) => g.surum);

test.each([
  ['2.6.620', '2.6.629', false, ['2.6.629', '2.6.628', '2.6.627']],
  ['2.6.628', '2.6.629', false, ['2.6.629']],
  ['2.6.629', '2.6.629', true, []],
  [null, '2.6.629', true, ['2.6.629']],
  [null, '2.6.629', false, []],
  ['2.6.629', '2.6.700', true, []],
  ['2.6.605', '2.6.611', false, ['2.6.610', '2.6.609', '2.6.608']],
  [null, '', true, []],
])('last seen %s, running %s, first %s', (son, mevcut, ilk, beklenen) =>
  expect(surumler(gosterilecekYenilikler(son, mevcut, ilk))).toEqual(beklenen),
);
