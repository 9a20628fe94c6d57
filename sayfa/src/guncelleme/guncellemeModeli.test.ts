import { describe, expect, test } from 'vitest';
import {
  bekleyeniOku,
  eylemEtiketi,
  kalanSaniye,
  surumBuyuk,
  surumParcala,
  zorunluOlayiOku,
  zorunluSurumBul,
} from './guncellemeModeli';

const yirmi = Array.from({ length: 20 }, (_, i) => `not ${i + 1}`);

describe('bekleyeniOku', () => {
  test.each([
    [{ surum: '2.6.630', notlar: ['a', 'b'], elle: false }, { surum: '2.6.630', notlar: ['a', 'b'], elle: false }],
    [{ surum: '2.6.630-beta', notlar: [] }, null],
    [{ surum: 2630 }, null],
    [null, null],
    [[{ surum: '2.6.630' }], null],
    [{ surum: '2.6.630', notlar: yirmi }, { surum: '2.6.630', notlar: yirmi.slice(0, 12), elle: false }],
    [{ surum: '2.6.630', notlar: ['  ', 'a', '', 3, ' b '] }, { surum: '2.6.630', notlar: ['a', ' b '], elle: false }],
    [{ surum: '2.6.630', notlar: 'tek', elle: 'true' }, { surum: '2.6.630', notlar: [], elle: false }],
    [{ surum: '2.6.630', elle: true }, { surum: '2.6.630', notlar: [], elle: true }],
  ])('%j', (g, b) => expect(bekleyeniOku(g)).toEqual(b));
});

test.each([
  ['2.6.1000', '2.6.999', true],
  ['2.6.999', '2.6.1000', false],
  ['2.6', '2.6.0', false],
  ['2.6.0', '2.6', false],
  ['2.7.0', '2.6.999', true],
  ['2.6.629', '2.6.629', false],
  ['x.6.630', '0.6.629', true],
])('surumBuyuk(%s, %s) = %s', (a, b, s) => expect(surumBuyuk(a, b)).toBe(s));

test.each([
  ['2.6', [2, 6, 0]],
  [' 2 . 6 . 7 . 9', [2, 6, 7]],
  ['-1.a.3', [0, 0, 3]],
])('surumParcala(%s)', (m, p) => expect(surumParcala(m)).toEqual(p));

describe('zorunluSurumBul', () => {
  test.each([
    [{ surum: '2.6.640', zorunlu: '2.6.629' }, null, null],
    [{ surum: '2.6.640', zorunlu: '2.6.630' }, null, '2.6.630'],
    [{ surum: '2.6.629', zorunlu: '2.6.630' }, null, null],
    [{ surum: ' 2.6.640 ', zorunlu: ' 2.6.630 ' }, null, '2.6.630'],
    [{ surum: '2.6.640', zorunlu: '2.6.630' }, '2.6.630', null],
    [{ surum: '2.6.640', zorunlu: 2630 }, null, null],
    [{ surum: '2.6.640', zorunlu: '2.6.630-rc' }, null, null],
    ['paket', null, null],
  ])('%j (yenilenen %s) -> %s', (p, y, s) => expect(zorunluSurumBul(p, '2.6.629', y)).toBe(s));
});

test.each([
  [{ surum: '2.6.640', saniye: 1200 }, { surum: '2.6.640', saniye: 600, elle: false }],
  [{ surum: '2.6.640', saniye: '30' }, { surum: '2.6.640', saniye: 30, elle: false }],
  [{ surum: '2.6.640', saniye: -5 }, { surum: '2.6.640', saniye: 0, elle: false }],
  [{ surum: '2.6.640', saniye: 12.6, elle: true }, { surum: '2.6.640', saniye: 13, elle: true }],
  [{ surum: '2.6.640', saniye: Number.NaN }, { surum: '2.6.640', saniye: 30, elle: false }],
  [{ saniye: 3 }, null],
])('zorunluOlayiOku(%j)', (g, b) => expect(zorunluOlayiOku(g)).toEqual(b));

test.each([
  [false, false, 'X11; Linux', 'Güncelle'],
  [true, false, 'X11; Linux', 'İndir'],
  [false, true, 'X11; Linux', 'İndiriliyor…'],
  [false, true, 'Mozilla (windows NT 10)', 'Başlatılıyor…'],
])('eylemEtiketi elle=%s mesgul=%s %s', (elle, mesgul, ua, e) =>
  expect(eylemEtiketi({ surum: '2.6.630', notlar: [], elle }, mesgul, ua)).toBe(e),
);

test.each([
  [30_000, 0, 30],
  [30_000, 29_001, 1],
  [30_000, 30_000, 0],
  [30_000, 45_000, 0],
])('kalanSaniye(%i, %i) = %i', (b, s, k) => expect(kalanSaniye(b, s)).toBe(k));
