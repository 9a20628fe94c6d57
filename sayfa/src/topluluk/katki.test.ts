import { expect, test } from 'vitest';
import { KENDIME, fikirKaydi, sonHedef, sonrakiNo } from './katki';

test.each([
  [null, KENDIME],
  [KENDIME, KENDIME],
  ['c1', 'c1'],
  ['eski', KENDIME],
])('the recorder opens on %s', (k, h) => expect(sonHedef(k, ['c1', 'c2'])).toBe(h));

test('the next version number follows the highest', () => {
  expect(sonrakiNo([])).toBe(1);
  expect(sonrakiNo([{ no: 2 }, { no: 7 }, { no: 'x' }, {}])).toBe(8);
});

test('an idea kept privately or dropped into a book', () => {
  const g = { uid: 'u', ad: 'Ali', avatar: '', baslik: '  ', saniye: 12.6, analiz: { bpm: 90, bpmConfidence: 0.1, key: 'A Majör', keyConfidence: 0.7 } };
  expect(fikirKaydi({ ...g, hedef: KENDIME }, '/f/a.webm', 5)).toEqual({ id: 'fikir_5', baslik: 'Fikir kaydı', url: '/f/a.webm', sure: '0:12', etiket: 'A Majör', at: 5 });
  expect(fikirKaydi({ ...g, hedef: 'c1', baslik: 'Riff' }, '/f/a.webm', 5)).toEqual({
    baslik: 'Riff', katman: 'Fikir / Taslak', ekleyenId: 'u', ekleyenAd: 'Ali', url: '/f/a.webm', sure: '0:12', not: 'A Majör', at: 5,
  });
  expect(fikirKaydi({ ...g, hedef: 'c1', analiz: null }, 'x', 5)).not.toHaveProperty('not');
});
