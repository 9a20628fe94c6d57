import { expect, test } from 'vitest';
import { onizlemeSec } from './MekanOnizleme';
import { oyunSecimi } from './OyunOnizleme';

test.each([
  ['mekan&hayalet&isik=1.0.100.1.0.0.60&genel=arena', { tur: 'hayalet' }],
  ['mekan&mikser&isik=1.0.100.1.0.0.60', { tur: 'yok', anahtar: 'mikser' }],
  ['mekan&isik=1.0.100.1.0.0.60&genel=arena&oyun=arcade', { tur: 'isik', id: 'arena' }],
  ['mekan&isik=1.0.100.1.0.0.60', { tur: 'isik', id: 'salon' }],
  ['mekan&oyun=bilardo2&puan=1', { tur: 'oyun', oyun: 'bilardo2' }],
  ['mekan&genel=kulup&puan=1', { tur: 'yok', anahtar: 'puan' }],
  ['mekan&genel=kulup&salon', { tur: 'genel', id: 'kulup' }],
  ['mekan&salon', { tur: 'yok', anahtar: 'salon' }],
  ['mekan', { tur: 'yok', anahtar: 'oda' }],
])('%s: the first key that applies wins', (arama, secim) => {
  expect(onizlemeSec(new URLSearchParams(arama))).toEqual(secim);
});

test.each([
  ['bilardo2', { oyun: 'bilardo', ikili: true }],
  ['langirt', { oyun: 'langirt', ikili: false }],
  ['arcade', { oyun: 'arcade', ikili: false }],
  ['arcade2', null],
  ['satranc', null],
])('oyun=%s', (deger, secim) => {
  expect(oyunSecimi(deger)).toEqual(secim);
});
