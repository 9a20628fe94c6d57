import { expect, test } from 'vitest';
import { ogretmenAdi } from './OgretmenWeb';

test.each([
  ['  Ayşe \u200b  Yılmaz ', { displayName: 'ayse', email: 'a@b.c' }, 'Ayşe Yılmaz'],
  ['   ', { displayName: 'Ayşe Hoca', email: 'a@b.c' }, 'Ayşe Hoca'],
  [undefined, { displayName: null, email: 'ayse.yilmaz@ornek.com' }, 'ayse.yilmaz'],
  [42, { displayName: ' ', email: null }, 'Öğretmen'],
  [undefined, { displayName: null, email: '@ornek.com' }, 'Öğretmen'],
])('profile %j, account %j -> %s', (tamAd, hesap, beklenen) => expect(ogretmenAdi(tamAd, hesap)).toBe(beklenen));
