import { expect, test } from 'vitest';
import { gelistirmeEkrani } from './rota';

test.each([
  ['?ekran=cevrimici', { acik: true, sabit: null }, 'cevrimici'],
  ['?ekran=cevrimici', { acik: false, sabit: null }, null],
  ['', { acik: true, sabit: null }, null],
  ['', { acik: true, sabit: 'https-uyarisi' }, 'https-uyarisi'],
  ['?ekran=ana', { acik: true, sabit: 'cevrimici' }, 'ana'],
  ['?ekran=../x', { acik: true, sabit: null }, null],
  ['?ekran=<b>', { acik: true, sabit: null }, null],
])('%s with %j opens %s', (arama, ayar, beklenen) => {
  expect(gelistirmeEkrani(arama, ayar)).toBe(beklenen);
});

test('a framed page never takes the build screen, only what its own address names', () => {
  const ayar = { acik: true, sabit: 'tanitim-reklam' };
  expect(gelistirmeEkrani('?vitrin=oda', ayar, true)).toBeNull();
  expect(gelistirmeEkrani('?ekran=cevrimici', ayar, true)).toBe('cevrimici');
  expect(gelistirmeEkrani('?vitrin=oda', ayar, false)).toBe('tanitim-reklam');
});
