import { expect, test } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import { enCokEsya, esyaEkle, esyaKaldir, esyaTasi, kiyafetDegistir, koseCoz, koseOku, koseYaz } from './kose';

test('reading: the first 14 valid items, unknown and malformed dropped, ids made unique, defaults and clamps', () => {
  const yirmi = Array.from({ length: 20 }, (_, i) => ({ id: `a${i}`, ad: 'saksi', x: i / 20, y: 0.5 }));
  expect(koseCoz({ esyalar: yirmi }).esyalar.map((e) => e.id)).toEqual(yirmi.slice(0, 14).map((e) => e.id));
  const k = koseCoz({
    esyalar: [{ id: 'x', ad: 'lamba', x: 3 }, { id: 'x', ad: 'hali', y: -1 }, { ad: 'uzayGemisi' }, 'metin', { ad: 'raf', x: 'a' }],
    kiyafet: { bas: 'atki', boyun: 'atki', ayak: 'ayakkabi' },
  });
  expect(k.esyalar.map((e) => [e.ad, e.x, e.y])).toEqual([['lamba', 1, 1], ['hali', 0.5, 0], ['raf', 0.5, 1]]);
  expect(new Set(k.esyalar.map((e) => e.id)).size).toBe(3);
  expect(k.esyalar[0].id).toBe('x');
  expect(k.kiyafet).toEqual({ boyun: 'atki', ayak: 'ayakkabi' });
  expect(koseOku(bellekDeposu({ quvana_karakter_kose: '{' }))).toEqual({ esyalar: [], kiyafet: {} });
});

test('items are added up to the limit, moved (a non-number keeps the old place) and removed', () => {
  let k = koseCoz({});
  k = esyaEkle(k, 'saksi', 0.2, 0.9);
  expect(esyaEkle(k, 'yok', 0.5, 0.5)).toBe(k);
  const id = k.esyalar[0].id;
  k = esyaTasi(k, id, NaN, 0.4);
  expect(k.esyalar[0]).toMatchObject({ x: 0.2, y: 0.4 });
  for (let i = 0; i < 20; i++) k = esyaEkle(k, 'lamba', 0.5, 1);
  expect(k.esyalar).toHaveLength(enCokEsya);
  expect(esyaKaldir(k, id).esyalar).toHaveLength(enCokEsya - 1);
  const depo = bellekDeposu();
  koseYaz(k, depo);
  expect(koseOku(depo)).toEqual(k);
});

test('"Bere" replaces "Şapka"; pressing "Bere" again leaves the head bare', () => {
  let k = kiyafetDegistir(koseCoz({}), 'sapka');
  k = kiyafetDegistir(k, 'bere');
  expect(k.kiyafet.bas).toBe('bere');
  k = kiyafetDegistir(k, 'bere');
  expect(k.kiyafet.bas).toBeNull();
});
