import { expect, test } from 'vitest';
import { ATLAS, DEKORLAR, rafla } from './dekorAtlasi';

test('the fourteen props fit the atlas in shelves, tallest first, none overlapping', () => {
  const l = DEKORLAR.map((d) => ({ ad: d.ad, w: Math.round(d.en * d.yogunluk), h: Math.round(d.boy * d.yogunluk) }));
  const r = rafla(l);
  expect(r).toHaveLength(14);
  expect(r[0]).toMatchObject({ ad: 'lamba', x: 2, y: 2 });
  for (const a of r) {
    expect(a.x + a.w).toBeLessThanOrEqual(ATLAS - 2);
    expect(a.y + a.h).toBeLessThanOrEqual(ATLAS - 2);
    for (const b of r)
      if (a !== b) expect(a.x + a.w + 4 <= b.x || b.x + b.w + 4 <= a.x || a.y + a.h + 4 <= b.y || b.y + b.h + 4 <= a.y, `${a.ad}/${b.ad}`).toBe(true);
  }
});

test('a row that would pass the edge wraps; running past the bottom is an error', () => {
  expect(rafla([{ ad: 'a', w: 61, h: 30 }, { ad: 'b', w: 61, h: 20 }], 128).map((r) => [r.x, r.y])).toEqual([[2, 2], [2, 36]]);
  expect(() => rafla([{ ad: 'a', w: 61, h: 70 }, { ad: 'b', w: 61, h: 70 }], 128)).toThrow('dekor atlasi doldu');
});
