import { expect, test } from 'vitest';
import { duyuruGosterilir, duyuruKaydi, duyuruSesli, duyuruYasi, kapatilanaEkle } from './duyuru';

test('announcement records: text cleaned and bounded, unknown kinds are info, empty text is none', () => {
  const d = duyuruKaydi('a', { metin: ' bir\r\n\r\n\r\n\r\niki ' + 'x'.repeat(400), baslik: '  Yeni \n  sürüm  ', tur: 'garip', at: 5 })!;
  expect(d.metin.startsWith('bir\n\niki')).toBe(true);
  expect(d.metin).toHaveLength(280);
  expect(d).toMatchObject({ baslik: 'Yeni sürüm', tur: 'bilgi', bitis: null, at: 5 });
  expect(duyuruKaydi('b', { metin: ' \r\n ' })).toBeNull();
});

test.each([
  ['shown', {}, [], 1000, true],
  ['over at its end', { bitis: 1000 }, [], 1000, false],
  ['dismissed', {}, ['a'], 1000, false],
])('announcement %s', (_, ek, kapatilan, simdi, beklenen) => {
  const d = duyuruKaydi('a', { metin: 'm', ...ek })!;
  expect(duyuruGosterilir(d, kapatilan, simdi)).toBe(beklenen);
});

test('sound only while at most 300 s old; the dismissed list keeps the newest 40', () => {
  expect(duyuruSesli({ at: 0 }, 300_000)).toBe(true);
  expect(duyuruSesli({ at: 0 }, 300_001)).toBe(false);
  let l: string[] = [];
  for (let i = 0; i < 45; i++) l = kapatilanaEkle(l, `d${i}`);
  expect(l).toHaveLength(40);
  expect(l[0]).toBe('d5');
  expect(kapatilanaEkle(l, 'd5').at(-1)).toBe('d5');
});

test.each([
  [30_000, 'az önce'],
  [5 * 60_000, '5 dk önce'],
  [3 * 3_600_000, '3 sa önce'],
  [2 * 86_400_000, '2 gün önce'],
])('announcement age %d ms', (fark, beklenen) => {
  expect(duyuruYasi(0, fark)).toBe(beklenen);
});
