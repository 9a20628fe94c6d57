import { expect, test } from 'vitest';
import { basHarf, kartEkle, kartKapat, kartKaldir, yeniKapananlar, yiginYuksekligi, type BildirimKarti, type YiginGirdisi } from './yigin';

const kart = (id: string): BildirimKarti => ({ id, tur: 'dm', baslik: id, govde: '', siyahBeyaz: false, sureSn: 6, zaman: 0 });

test.each([
  [-1, 0],
  [0, 0],
  [1, 126],
  [3, 314],
  [4, 408],
])('height for %i cards is %i', (n, h) => expect(yiginYuksekligi(n)).toBe(h));

test('a fourth open card closes the oldest open one', () => {
  let g: YiginGirdisi[] = [];
  for (const id of ['a', 'b', 'c']) g = kartEkle(g, kart(id));
  const once = g;
  g = kartEkle(g, kart('d'));
  expect(g.map((x) => [x.kart.id, x.kapaniyor])).toEqual([['a', true], ['b', false], ['c', false], ['d', false]]);
  expect(yeniKapananlar(once, g)).toEqual(['a']);
  // The closing entry is not counted as open: the next push closes b.
  const g2 = kartEkle(g, kart('e'));
  expect(yeniKapananlar(g, g2)).toEqual(['b']);
  expect(g2).toHaveLength(5);
});

test('closing twice has no further effect; removal drops the entry', () => {
  const g = kartEkle([], kart('a'));
  const k = kartKapat(g, 'a');
  expect(k?.[0].kapaniyor).toBe(true);
  expect(kartKapat(k!, 'a')).toBeNull();
  expect(kartKapat(k!, 'yok')).toBeNull();
  expect(kartKaldir(k!, 'a')).toEqual([]);
});

test.each([
  ['ışıl', 'I'],
  ['iclal', 'İ'],
  ['  öykü', 'Ö'],
  ['', '?'],
  ['   ', '?'],
  ['🎸 grup', '🎸'],
])('first letter of %j is %j', (b, h) => expect(basHarf(b)).toBe(h));
