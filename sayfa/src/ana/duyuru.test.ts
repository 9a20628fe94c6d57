import { expect, test } from 'vitest';
import { duyuruKapat, duyuruMetniGecerli, duyuruOku, duyuruSesli, duyuruYasi, gosterilecekDuyuru } from './duyuru';

test('announcement records: text cleaned and bounded, unknown kinds are info, empty text is none', () => {
  const d = duyuruOku('a', { metin: ' bir\r\n\r\n\r\n\r\niki ' + 'x'.repeat(400), baslik: '  Yeni \n  sürüm  ', tur: 'garip', at: 5 })!;
  expect(d.metin.startsWith('bir\n\niki')).toBe(true);
  expect(d.metin).toHaveLength(280);
  expect(d).toMatchObject({ baslik: 'Yeni sürüm', tur: 'bilgi', bitis: null, at: 5 });
  expect(duyuruOku('b', { metin: ' \r\n ' })).toBeNull();
  expect(duyuruOku('c', 'bozuk')).toBeNull();
  expect([duyuruMetniGecerli(' \n '), duyuruMetniGecerli(' a ')]).toEqual([false, true]);
  expect(duyuruOku('d', { metin: 'm', tur: 'duyuru', at: NaN, bitis: 'x' })).toMatchObject({ tur: 'bilgi', at: 0, bitis: null });
});

test.each([
  ['shown', {}, [], 1000, true],
  ['over at its end', { bitis: 1000 }, [], 1000, false],
  ['dismissed', {}, ['a'], 1000, false],
])('announcement %s', (_, ek, kapatilan, simdi, beklenen) => {
  const d = duyuruOku('a', { metin: 'm', ...ek })!;
  expect(gosterilecekDuyuru(d, simdi, kapatilan)).toBe(beklenen ? d : null);
});

test('sound only while at most 300 s old; the dismissed list keeps the newest 40', () => {
  expect(duyuruSesli({ at: 0 }, 300_000)).toBe(true);
  expect(duyuruSesli({ at: 0 }, 300_001)).toBe(false);
  let l: string[] = [];
  for (let i = 0; i < 45; i++) l = duyuruKapat(l, `d${i}`);
  expect(l).toHaveLength(40);
  expect(l[0]).toBe('d5');
  expect(duyuruKapat(l, 'd5')).toEqual(l);
});

test.each([
  [30_000, 'az önce'],
  [5 * 60_000, '5 dk önce'],
  [3 * 3_600_000, '3 sa önce'],
  [2 * 86_400_000, '2 gün önce'],
])('announcement age %d ms', (fark, beklenen) => {
  expect(duyuruYasi(0, fark)).toBe(beklenen);
});
