// @vitest-environment jsdom
import { beforeEach, expect, test } from 'vitest';
import {
  applyDisplayPreferences,
  azHareketAyarla,
  genisliktenYaziBoyutu,
  kayitliYaziBoyutu,
  telefonBenzeri,
  yaziBoyutuAyarla,
  yogunlukAyarla,
  YAZI_BOYUTU_ANAHTARI,
} from './gorunum';

beforeEach(() => localStorage.clear());

test.each([
  ['13.6', 14],
  ['30', 24],
  ['2', 11],
  ['small', 14],
  ['normal', 16],
  ['large', 18],
  ['huge', null],
  ['', null],
])('stored font scale %j reads %s', (deger, px) => {
  localStorage.setItem(YAZI_BOYUTU_ANAHTARI, deger);
  expect(kayitliYaziBoyutu()).toBe(px);
});

test.each([
  [1366, false, 16],
  [400, true, 17],
  [899, true, 17],
  [400, false, 13],
  [800, false, 14],
  [1000, false, 15],
  [2000, false, 18],
  [3000, false, 20],
  [1000, true, 15],
])('width %s (phone %s) gives %s px', (g, tel, px) => expect(genisliktenYaziBoyutu(g, tel)).toBe(px));

test('phone-like user agents', () => {
  expect(telefonBenzeri('Mozilla/5.0 (iPhone; CPU iPhone OS 17_0)', 5)).toBe(true);
  expect(telefonBenzeri('Mozilla/5.0 (Macintosh; Intel Mac OS X)', 5)).toBe(true);
  expect(telefonBenzeri('Mozilla/5.0 (Macintosh; Intel Mac OS X)', 0)).toBe(false);
  expect(telefonBenzeri('Mozilla/5.0 (X11; Linux x86_64)', 0)).toBe(false);
});

test('applying and setting preferences reaches the root element and storage', () => {
  localStorage.setItem(YAZI_BOYUTU_ANAHTARI, 'huge');
  Object.defineProperty(window, 'innerWidth', { value: 1366, configurable: true });
  applyDisplayPreferences();
  const kok = document.documentElement;
  expect(kok.style.fontSize).toBe('16px');
  expect(kok.dataset.density).toBe('comfortable');
  expect(kok.dataset.reduceMotion).toBe('false');

  expect(yaziBoyutuAyarla(30.2)).toBe(24);
  expect(kok.style.fontSize).toBe('24px');
  expect(localStorage.getItem(YAZI_BOYUTU_ANAHTARI)).toBe('24');
  yogunlukAyarla('compact');
  azHareketAyarla(true);
  expect([kok.dataset.density, kok.dataset.reduceMotion]).toEqual(['compact', 'true']);
  expect([localStorage.getItem('quvana_density'), localStorage.getItem('quvana_reduce_motion')]).toEqual([
    'compact',
    'true',
  ]);
});
