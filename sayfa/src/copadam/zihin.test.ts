import { expect, test } from 'vitest';
import { bostaRutini, enGucluIlgi, ilgiCekimi, ilgiEkle, ilgiRutini, yeniZihin, zihinAdimi, type Ilgi, type ZihinOrtami } from './zihin';

const ruh = { keyif: 0, enerji: 0.56, gerginlik: 0 };
const ilgi = (o: Partial<Ilgi> = {}): Ilgi => ({ id: 'i', tur: 'bildirim', x: 300, y: 500, aciliyet: 1, dogus: 0, ...o });
const ortam = (o: Partial<ZihinOrtami> = {}): ZihinOrtami => ({
  musait: true, figurX: 300, ruh: { ...ruh, ad: 'sakin' }, veri: { saat: 14 }, bostaSn: 0, ...o,
});
const sabit = (x: number) => () => x;

test.each([
  ['ses', 0.7, 0.5, 'korkma'],
  ['ses', 0.5, 0.5, 'haberci'],
  ['bildirim', 0.7, 0.54, 'korkma'],
  ['bildirim', 0.7, 0.55, 'merak'],
  ['mesaj', 0.9, 0.1, 'haberci'],
  ['muzik', 0, 0.99, 'kutlama'],
  ['bilinmeyen', 0, 0.9, 'merak'],
])('interest %s with tension %s and draw %s starts %s', (tur, gerginlik, x, ad) => {
  expect(ilgiRutini(tur, gerginlik, x)).toBe(ad);
});

test.each([
  ['yorgun', 0.5, 'dinlenme'],
  ['nese', 0.99, 'davulCalma'],
  ['kimse', 0.3, 'dinlenme'],
])('idle routine for %s at %s is %s', (r, x, ad) => expect(bostaRutini(r, x)).toBe(ad));

test('pull: base x urgency x mood x freshness x (1 - habituation); nothing from 12 s', () => {
  const d = { alisma: { bildirim: 0.5 }, dikkat: 1 };
  const gergin = { keyif: 0, enerji: 0.4, gerginlik: 0.5 };
  expect(ilgiCekimi(ilgi({ aciliyet: 2 }), 3000, gergin, d)).toBeCloseTo(0.8 * 1 * (0.72 + 0.2) * (0.85 + 0.2) * 0.75 * 0.5, 9);
  expect(ilgiCekimi(ilgi({ tur: 'mesaj' }), 0, gergin, d)).toBeCloseTo(0.7, 9);
  expect(ilgiCekimi(ilgi({ tur: 'imlec' }), 0, { keyif: 1, enerji: 0, gerginlik: 0 }, d)).toBeCloseTo(0.34 * 0.72, 9);
  expect(ilgiCekimi(ilgi(), 12_000, gergin, d)).toBe(0);
  // the winner: strongest at or above 0.22, the newer on a tie
  const l = [ilgi({ id: 'a', tur: 'mesaj', dogus: 0 }), ilgi({ id: 'b', tur: 'mesaj', dogus: 0 })];
  expect(enGucluIlgi(l, 0, ruh, { alisma: {}, dikkat: 1 })?.id).toBe('b');
  expect(enGucluIlgi([ilgi({ tur: 'imlec', aciliyet: 0.5 })], 0, ruh, { alisma: {}, dikkat: 1 })).toBeNull();
});

test('a strong interest is visited: a walk, the routine, attention spent; a tired mind only thinks', () => {
  const z = yeniZihin(0, sabit(0));
  ilgiEkle(z, ilgi({ id: 'x', yazi: 'Deneme', dogus: 1000 }));
  expect(ilgiEkle(z, ilgi({ id: 'x', dogus: 1000 }))).toBe(false);
  const k = zihinAdimi(z, 0.22, 1000, ortam(), sabit(0.9));
  expect(k[0]).toEqual({ tur: 'git', x: 300, y: 500 });
  expect(z.rutin?.ad).toBe('merak');
  expect(z.ilgi.dikkat).toBeCloseTo(0.58, 2);
  expect(z.ilgi.alisma.bildirim).toBeCloseTo(0.34, 9);

  const y = yeniZihin(0, sabit(0));
  y.ilgi.dikkat = 0.3;
  ilgiEkle(y, ilgi({ dogus: 0 }));
  expect(zihinAdimi(y, 0.22, 0, ortam(), sabit(0))).toEqual([{ tur: 'imlecTakip', acik: false }, { tur: 'emote', ad: 'dusunme' }]);
  expect(y.rutin).toBeNull();
});

test('the herald waits to be near (6 s at most), says the interest text, and the next idle routine comes 26..52 s after', () => {
  const z = yeniZihin(0, sabit(0));
  ilgiEkle(z, ilgi({ yazi: 'Yeni duyuru', x: 600 }));
  zihinAdimi(z, 0.22, 0, ortam(), sabit(0)); // haberci (draw 0)
  expect(z.rutin?.ad).toBe('haberci');
  let t = 0;
  const komutlar: unknown[] = [];
  for (let i = 0; i < 20; i++) komutlar.push(...zihinAdimi(z, 0.22, (t += 220), ortam({ figurX: 100 }), sabit(0)));
  expect(z.rutin?.adim).toBe(0); // still far away
  for (let i = 0; i < 10; i++) komutlar.push(...zihinAdimi(z, 0.22, (t += 220), ortam({ figurX: 100 }), sabit(0)));
  expect(z.rutin?.adim).toBeGreaterThan(0); // gave up waiting after 6 s
  for (let i = 0; i < 60 && z.rutin; i++) komutlar.push(...zihinAdimi(z, 0.22, (t += 220), ortam(), sabit(0.5)));
  expect(komutlar).toContainEqual({ tur: 'emote', ad: 'isaret' });
  expect(komutlar).toContainEqual({ tur: 'soyle', metin: 'Yeni duyuru' });
  expect(komutlar.at(-1)).toEqual({ tur: 'imlecTakip', acik: true });
  expect(z.sonrakiBosta - t).toBe(39_000);
});

test('a line with a follow-up: the balloon closes after 4.2 s and the follow-up comes 0.9 s later', () => {
  const z = yeniZihin(0, sabit(0));
  z.sonrakiBosta = 0;
  // nese picks "kutlama" with draw 0; a draw of 0.2 picks its second line
  const o = ortam({ ruh: { ...ruh, ad: 'nese' } });
  zihinAdimi(z, 0.22, 0, o, sabit(0));
  let t = 0;
  const soz: string[] = [];
  const kapat: number[] = [];
  const acilis: number[] = [];
  for (let i = 0; i < 60; i++) {
    t += 220;
    for (const k of zihinAdimi(z, 0.22, t, o, sabit(0.2))) {
      if (k.tur === 'soyle') soz.push(k.metin), acilis.push(t);
      if (k.tur === 'balonKapat') kapat.push(t);
    }
  }
  expect(soz).toEqual(['İşte bu!', 'Ben demiştim.']);
  expect(kapat).toHaveLength(2);
  expect(acilis[1] - kapat[0]).toBeGreaterThanOrEqual(900);
  expect(acilis[1] - kapat[0]).toBeLessThan(900 + 220);
  expect(kapat[0] - acilis[0]).toBeGreaterThan(4200);
});

test('idle routines without speech of their own say a line of a free context at once; a returning user is greeted', () => {
  const z = yeniZihin(0, sabit(0));
  z.sonrakiBosta = 0;
  const k = zihinAdimi(z, 0.22, 0, ortam({ ruh: { ...ruh, ad: 'huzur' } }), sabit(0));
  expect(z.rutin?.ad).toBe('dinlenme');
  expect(k.some((x) => x.tur === 'soyle')).toBe(true);

  const y = yeniZihin(0, sabit(0));
  zihinAdimi(y, 0.22, 0, ortam({ bostaSn: 130 }), sabit(0));
  expect(y.rutin).toBeNull();
  zihinAdimi(y, 0.22, 220, ortam({ bostaSn: 1 }), sabit(0));
  expect(y.rutin?.ad).toBe('selamlama');
  // nothing moves while the figure is not available, but the balloon still closes
  const n = yeniZihin(0, sabit(0));
  n.sonrakiBosta = 0;
  n.balonAcilis = 0;
  expect(zihinAdimi(n, 5, 5000, ortam({ musait: false }), sabit(0))).toEqual([{ tur: 'balonKapat' }]);
});
