import { describe, expect, test } from 'vitest';
import { foldText, foldedContains, searchFields, searchFieldsChanged, sortByName, uniqueSorted } from './metin';

describe('foldText', () => {
  test.each([
    ['  İSTANBUL \t  Şarkı  ', 'istanbul sarki'],
    ['IĞDIR ÇÖL Âşık Îmâ Ûmit', 'igdir col asik ima umit'],
    ['ılık Ilık', 'ilik ilik'],
    ['', ''],
  ])('%j -> %j', (girdi, beklenen) => {
    expect(foldText(girdi)).toBe(beklenen);
  });

  test('nothing gives the empty text', () => {
    expect(foldText(null)).toBe('');
    expect(foldText(undefined)).toBe('');
  });
});

describe('searchFields', () => {
  test('a one-letter user name is dropped and the words follow the whole name', () => {
    expect(searchFields('Ali Veli Can', 'a')).toEqual({
      searchName: 'ali veli can',
      searchTokens: ['ali veli can', 'ali', 'veli', 'can'],
    });
  });

  test('user name first, duplicates once, short words dropped', () => {
    expect(searchFields('Şule Ş', 'sule')).toEqual({ searchName: 'sule s', searchTokens: ['sule', 'sule s'] });
  });

  test('an empty name searches by the user name', () => {
    expect(searchFields('  ', 'Gökhan_34')).toEqual({ searchName: 'gokhan_34', searchTokens: ['gokhan_34'] });
  });

  test('at most ten tokens', () => {
    const ad = 'aa bb cc dd ee ff gg hh ii jj kk ll';
    const { searchTokens } = searchFields(ad, 'kullanici');
    expect(searchTokens).toHaveLength(10);
    expect(searchTokens.slice(0, 3)).toEqual(['kullanici', ad, 'aa']);
  });

  test('changed when anything stored is missing or differs', () => {
    const yeni = searchFields('Ali Veli', 'ali');
    expect(searchFieldsChanged(yeni, yeni)).toBe(false);
    expect(searchFieldsChanged({ ...yeni, searchTokens: [...yeni.searchTokens] }, yeni)).toBe(false);
    expect(searchFieldsChanged(null, yeni)).toBe(true);
    expect(searchFieldsChanged({ searchTokens: yeni.searchTokens }, yeni)).toBe(true);
    expect(searchFieldsChanged({ searchName: yeni.searchName, searchTokens: 'ali' }, yeni)).toBe(true);
    expect(searchFieldsChanged({ searchName: 'ali', searchTokens: yeni.searchTokens }, yeni)).toBe(true);
    expect(searchFieldsChanged({ searchName: yeni.searchName, searchTokens: ['ali', 'ali veli', 'veli', 'x'] }, yeni)).toBe(true);
    expect(searchFieldsChanged({ searchName: yeni.searchName, searchTokens: ['ali veli', 'ali', 'veli'] }, yeni)).toBe(true);
  });
});

test('foldedContains ignores case and Turkish letters, never matches an empty query', () => {
  expect(foldedContains('Çağrı Öztürk', 'cagri oz')).toBe(true);
  expect(foldedContains('Çağrı Öztürk', 'ÖZTÜRK')).toBe(true);
  expect(foldedContains('Çağrı', 'x')).toBe(false);
  expect(foldedContains('Çağrı', '   ')).toBe(false);
  expect(foldedContains(null, 'a')).toBe(false);
});

describe('name ordering', () => {
  // Shared with the browser suite, which checks that Chromium's collation agrees.
  test('Turkish letters, numbers, case and punctuation', () => {
    const adlar = ['Zeynep', 'çağrı', 'Cem', 'ılgaz', 'İpek', 'irem', 'Oda 10', 'Oda 2', 'Ömer', 'ozan', 'Şule', 'sena', 'Ümit', 'umut'];
    expect(sortByName(adlar, (a) => a, (a) => a)).toEqual([
      'Cem', 'çağrı', 'ılgaz', 'İpek', 'irem', 'Oda 2', 'Oda 10', 'ozan', 'Ömer', 'sena', 'Şule', 'umut', 'Ümit', 'Zeynep',
    ]);
  });

  test('empty names last, ties by key in code-unit order, input untouched', () => {
    const liste = [
      { ad: '', id: 'e1' },
      { ad: 'ali', id: 'b' },
      { ad: '  ', id: 'e0' },
      { ad: 'Ali', id: 'a' },
      { ad: 'a.li', id: 'B' },
    ];
    const kopya = structuredClone(liste);
    expect(sortByName(liste, (x) => x.ad, (x) => x.id).map((x) => x.id)).toEqual(['B', 'a', 'b', 'e0', 'e1']);
    expect(liste).toEqual(kopya);
  });

  test('uniqueSorted keeps each value once', () => {
    expect(uniqueSorted(['Gitar', 'bağlama', 'Bas', 'Gitar', 'çello'])).toEqual(['bağlama', 'Bas', 'çello', 'Gitar']);
  });
});
