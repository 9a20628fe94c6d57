import { expect, test } from 'vitest';
import { IzlenenEkranlar } from './izlenenEkranlar';

test('watching per context; listeners hear only union changes; a sharer who stops leaves every set', () => {
  const k = new IzlenenEkranlar();
  const birlesimler: string[][] = [];
  k.abone((b) => birlesimler.push([...b].sort()));
  expect(k.izliyorMu('ozel-arama', 'p1')).toBe(false);
  k.izle('ozel-arama', 'p1');
  k.izle('oda', 'p1'); // union unchanged
  k.izle('ozel-arama', 'p1'); // already watched
  k.izle('oda', 'p2');
  expect(k.izliyorMu('oda', 'p1')).toBe(true);
  expect(k.izliyorMu('ozel-arama', 'p2')).toBe(false);
  k.birak('ozel-arama', 'p1'); // still watched in the room
  k.paylasanlariAyikla(new Set(['p1']));
  expect(k.izliyorMu('oda', 'p2')).toBe(false);
  k.birak('oda', 'p1');
  expect(birlesimler).toEqual([['p1'], ['p1', 'p2'], ['p1'], []]);
  expect(k.birlesim.size).toBe(0);
});
