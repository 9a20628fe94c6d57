import { expect, test } from 'vitest';
import { ekranSec, sinirsizMi } from './kokSecim';

test.each([
  ['', { tur: 'ana' }],
  ['?kart=ali.veli&daw', { tur: 'kart', ad: 'ali.veli' }],
  ['?kart=ab&daw', { tur: 'daw', oda: false, testSesi: false }],
  ['?kart=Ali', { tur: 'ana' }],
  ['?konser=abc_12-x.y&iz', { tur: 'konser', davet: 'abc_12-x.y' }],
  ['?konser=' + 'a'.repeat(513) + '&iz', { tur: 'iz' }],
  ['?konser=a%20b&fener', { tur: 'fener' }],
  ['?iz&fener', { tur: 'iz' }],
  ['?reklam', { tur: 'reklam' }],
  ['?vitrin=ana', { tur: 'vitrin_ana' }],
  ['?vitrin=ayarlar', { tur: 'vitrin_ayarlar' }],
  ['?vitrin=oda', { tur: 'vitrin_oda' }],
  ['?vitrin=baska&tur', { tur: 'tur' }],
  ['?karakter', { tur: 'karakter' }],
  ['?atolye', { tur: 'atolye' }],
  ['?dekor', { tur: 'dekor' }],
  ['?copadam=galeri', { tur: 'copadam' }],
  ['?mekan', { tur: 'mekan' }],
  ['?pixelroom', { tur: 'pixelroom' }],
  ['?mobilkabuk', { tur: 'mobilkabuk' }],
  ['?mobiloda', { tur: 'mobiloda' }],
  ['?daw&oda&ses', { tur: 'daw', oda: true, testSesi: true }],
  ['?bilinmeyen=1', { tur: 'ana' }],
])('%s selects %j', (arama, beklenen) => {
  expect(ekranSec(arama)).toEqual(beklenen);
});

test('only the pixel room preview is drawn without the error boundary', () => {
  expect(sinirsizMi({ tur: 'pixelroom' })).toBe(true);
  expect(sinirsizMi({ tur: 'mekan' })).toBe(false);
  expect(sinirsizMi({ tur: 'ana' })).toBe(false);
});
