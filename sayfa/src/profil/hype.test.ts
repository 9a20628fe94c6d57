import { describe, expect, test } from 'vitest';
import {
  bugunkuPuan,
  cuzdanOku,
  efektAcikMi,
  efektBasligi,
  efektBul,
  efektSinifi,
  gunAnahtari,
  hataMetni,
  miktarBasligi,
  sayi,
  seviyeBul,
  sonrakiSeviye,
} from './hype';

test('numbers and wallets read defensively', () => {
  expect([sayi(3.9), sayi(-1), sayi(NaN), sayi(Infinity), sayi('5'), sayi(undefined), sayi(0)]).toEqual([3, 0, 0, 0, 0, 0, 0]);
  expect(cuzdanOku({ puan: 45.5, gun: 7, bugun: 2, verilen: -3 })).toEqual({ puan: 45, gun: '', bugun: 2, kazanc: 0, verilen: 0 });
  expect(cuzdanOku(null)).toEqual({ puan: 0, gun: '', bugun: 0, kazanc: 0, verilen: 0 });
});

test('the day key turns at 21:00 UTC; yesterday counts no points today', () => {
  const gece = Date.UTC(2026, 11, 11, 21);
  expect([gunAnahtari(gece - 1), gunAnahtari(gece)]).toEqual(['2026-12-11', '2026-12-12']);
  const c = cuzdanOku({ puan: 90, gun: '2026-12-11', bugun: 30 });
  expect([bugunkuPuan(c, gece - 1), bugunkuPuan(c, gece)]).toEqual([30, 0]);
});

describe('levels', () => {
  test.each([
    [0, 'Yeni', 'Kıvılcım', 10],
    [9, 'Yeni', 'Kıvılcım', 1],
    [10, 'Kıvılcım', 'Alev', 40],
    [60, 'Alev', 'Sahne Işığı', 90],
    [399, 'Sahne Işığı', 'Yıldız', 1],
    [999, 'Yıldız', 'Efsane', 1],
  ])('%d hype: %s, next %s in %d', (t, ad, sonraki, kalan) => {
    expect(seviyeBul(t).ad).toBe(ad);
    expect(sonrakiSeviye(t)).toMatchObject({ seviye: { ad: sonraki }, kalan });
  });
  test('1000 and above is the top', () => {
    expect([seviyeBul(1000).ad, seviyeBul(5000).seviye, sonrakiSeviye(1000)]).toEqual(['Efsane', 5, null]);
  });
});

test('effects open by level; unknown ids read as none', () => {
  expect([efektBul(undefined).id, efektBul(3).id, efektBul('kivilcim').id, efektBul('plak').id]).toEqual(['yok', 'yok', 'yok', 'plak']);
  // level 2 (60 hype): Alev open, Yıldız Tozu not
  expect([efektAcikMi(efektBul('alev'), 2), efektAcikMi(efektBul('yildiz'), 2)]).toEqual([true, false]);
  expect(efektBasligi(efektBul('yildiz'), 2)).toBe('Yıldız seviyesinde açılır (400 Hype)');
  expect(efektBasligi(efektBul('alev'), 2)).toBe('Fotoğrafın çevresinde dönen alev halkası.');
  // a stored "alev" draws no ring below level 2 nor where the level is unknown (0)
  expect([efektSinifi('alev', 1), efektSinifi('alev'), efektSinifi('alev', 2), efektSinifi('nabiz'), efektSinifi('yok', 5)]).toEqual([
    null,
    null,
    'pe-alev',
    'pe-nabiz',
    null,
  ]);
});

test('hype buttons with 45 points', () => {
  expect([1, 5, 10, 25].map((m) => miktarBasligi(m, 45))).toEqual(['10 puan', '50 puan gerekiyor', '100 puan gerekiyor', '250 puan gerekiyor']);
  expect(miktarBasligi(25, null)).toBe('250 puan');
});

test('gateway answers become messages', () => {
  expect(hataMetni('cift-tavan', 4)).toBe('Bugün bu kişiye en fazla 4 Hype daha verebilirsin.');
  expect(hataMetni('cift-tavan', 0)).toBe('Bugün bu kişiye verebileceğin Hype doldu.');
  expect(hataMetni('cift-tavan')).toBe('Bugün bu kişiye verebileceğin Hype doldu.');
  expect(hataMetni('kendine')).toBe('Kendine Hype veremezsin.');
  expect([hataMetni('baglanti'), hataMetni('oturum'), hataMetni(undefined)]).toEqual(
    Array(3).fill('Hype gönderilemedi. Bağlantını kontrol edip tekrar dene.'),
  );
});
