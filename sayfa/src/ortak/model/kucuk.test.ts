import { expect, test } from 'vitest';
import { SES_YOLU_ETIKETLERI, ekranAdi, guvenliWebAdresi, ilkVarolan, sayiRozeti, yuzdeCoz } from './kucuk';

test.each([
  [0, undefined, null],
  [-3, undefined, null],
  [NaN, undefined, null],
  [7, undefined, { metin: '7', etiket: '7 bildirim' }],
  [99, undefined, { metin: '99', etiket: '99 bildirim' }],
  [100, '100 okunmamış mesaj', { metin: '99+', etiket: '100 okunmamış mesaj' }],
  ['9+', '12 okunmamış mesaj', { metin: '9+', etiket: '12 okunmamış mesaj' }],
  ['!', undefined, { metin: '!', etiket: '! bildirim' }],
  ['', undefined, null],
])('count badge %s', (sayi, etiket, beklenen) => {
  expect(sayiRozeti(sayi, etiket)).toEqual(beklenen);
});

test.each([
  ['\\\\.\\DISPLAY2', 0, 'Ekran 2'],
  ['\\\\?\\display10', 4, 'Ekran 10'],
  ['\\\\.\\DISPLAY', 0, '\\\\.\\DISPLAY'],
  ['  HDMI-1  ', 0, 'HDMI-1'],
  ['   ', 2, 'Ekran 3'],
  [null, 0, 'Ekran 1'],
])('screen name of %j at %i', (ad, sira, beklenen) => {
  expect(ekranAdi(ad, sira)).toBe(beklenen);
});

test('audio-path labels', () => {
  expect(SES_YOLU_ETIKETLERI.asio).toBe('Ses Kartı (ASIO)');
  expect(SES_YOLU_ETIKETLERI.tarayici).toBe('Sistem Sesi');
});

test.each([
  ['https://quvana.app/a?b=1', 'https://quvana.app/a?b=1'],
  ['HTTP://x.y', 'HTTP://x.y'],
  ['javascript:alert(1)', ''],
  [' https://x.y', ''],
  ['ftp://x.y', ''],
  ['https://' + 'a'.repeat(592), 'https://' + 'a'.repeat(592)],
  ['https://' + 'a'.repeat(593), ''],
  [42, ''],
])('safe web address %#', (adres, beklenen) => {
  expect(guvenliWebAdresi(adres)).toBe(beklenen);
});

test('first present', () => {
  const harita = { a: 'harita', bos: '' };
  expect(ilkVarolan('verilen', harita, 'a', 'yedek')).toBe('verilen');
  expect(ilkVarolan(null, harita, 'a', 'yedek')).toBe('harita');
  expect(ilkVarolan('', harita, 'bos', 'yedek')).toBe('yedek');
  expect(ilkVarolan(undefined, harita, 'toString', 'yedek')).toBe('yedek');
  expect(ilkVarolan(undefined, null, 'a', 'yedek')).toBe('yedek');
  expect(ilkVarolan(0, { a: 5 }, 'a', 9)).toBe(0);
});

test.each([
  ['%C3%A7al%20bunu', 'çal bunu'],
  ['duz', 'duz'],
  ['%', null],
  ['%E0%A4%A', null],
  ['%C3', null],
])('percent-decoding %j', (ham, beklenen) => {
  expect(yuzdeCoz(ham)).toBe(beklenen);
});
