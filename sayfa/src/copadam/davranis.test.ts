import { describe, expect, test } from 'vitest';
import { davranisKur, duyguUygula, emoteBaslat, emoteBitir } from './davranis';
import { hareketDurumu } from './durum';
import { emoteAdlari, emotePozu, emoteler, rastgeleEmote } from './emoteler';
import { notrPoz } from './figur';
import { alismaHesapla, gunuIlerlet, hafizaCoz, hafizaSay, tanismaGunuHesapla } from './hafiza';
import { ruhAdi, ruhEtkileri, ruhOlaylari } from './ruh';
import { ritimAdimi, vurusAraligi, yeniRitim } from './ritim';
import { tohumluRastgele } from './zamanlama';

describe('mood', () => {
  test.each([
    [0.5, 0.6, 0.2, 'nese'],
    [0, 0.5, 0.2, 'merak'],
    [0, 0.5, 0.7, 'tedirgin'],
    [-0.3, 0.7, 0.7, 'kizgin'],
    [-0.3, 0.2, 0.2, 'huzun'],
    [0.1, 0.2, 0.2, 'yorgun'],
    [0, 0.35, 0.2, 'sikilmis'],
    [0.3, 0.35, 0.2, 'huzur'],
    [0.3, 0.5, 0.2, 'sakin'],
  ])('keyif %f, energy %f, tension %f is %s', (keyif, enerji, gerginlik, ad) => {
    expect(ruhAdi({ keyif, enerji, gerginlik })).toBe(ad);
  });

  test('effects stay in their ranges at the corners of the mood space', () => {
    for (const keyif of [-1, 1]) for (const enerji of [0, 1]) for (const gerginlik of [0, 1]) {
      const e = ruhEtkileri({ keyif, enerji, gerginlik });
      expect(e.hizCarpani).toBeGreaterThanOrEqual(0.6);
      expect(e.hizCarpani).toBeLessThanOrEqual(1.4);
      expect(e.omuzCokmesi).toBeLessThanOrEqual(1);
      expect(e.emoteSikligi).toBeGreaterThanOrEqual(0.05);
    }
  });

  test('45 grabs and pushes make the habituation 1 - 1/e, and a grab then moves the mood less', () => {
    let h = hafizaCoz(null, new Date(2026, 0, 10));
    for (let i = 0; i < 30; i++) h = hafizaSay(h, 'tutulma');
    for (let i = 0; i < 15; i++) h = hafizaSay(h, 'itilme');
    const a = alismaHesapla(h);
    expect(a).toBeCloseTo(1 - 1 / Math.E, 12);
    const b = davranisKur(tohumluRastgele(3));
    b.ruh = { keyif: 0, enerji: 0.5, gerginlik: 0.3 };
    b.alisma = a;
    const siddetler: number[] = [];
    b.duyguOlayi = (_, s) => siddetler.push(s);
    duyguUygula(b, 'tutuldu');
    const k = 1 - 0.55 * a;
    expect(siddetler).toEqual([k]);
    expect(b.ruh.gerginlik).toBeCloseTo(0.3 + ruhOlaylari.tutuldu[2] * k, 12);
    expect(b.ani).toEqual({ tur: 'saskinlik', guc: 0.9 * k });
    // events not about the body are not dampened
    duyguUygula(b, 'muzik', 2);
    expect(siddetler.at(-1)).toBe(2);
  });

  test('unknown events change nothing but are still reported', () => {
    const b = davranisKur(tohumluRastgele(3));
    const once = { ...b.ruh };
    const olaylar: string[] = [];
    b.duyguOlayi = (o) => olaylar.push(o);
    duyguUygula(b, 'bilinmeyen');
    expect(b.ruh).toEqual(once);
    expect(olaylar).toEqual(['bilinmeyen']);
  });
});

describe('rhythm', () => {
  test.each([
    [150, 800],
    [60, 500],
    [100, 600],
    [220, 545.4545454545455],
    [39, null],
    [221, null],
  ])('%i bpm beats every %s ms', (bpm, ms) => {
    expect(vurusAraligi({ bpm, baslangic: 0, seviye: 1, duyuluyor: true })).toBe(ms);
  });

  test('unheard music is ignored and the strength fades', () => {
    expect(vurusAraligi({ bpm: 120, baslangic: 0, seviye: 1, duyuluyor: false })).toBeNull();
    const r = yeniRitim();
    for (let i = 0; i < 60; i++) ritimAdimi(r, { bpm: 150, baslangic: 0, seviye: 1, duyuluyor: true }, 1000 + i * 16, 1 / 60);
    expect(r.guc).toBe(1);
    expect(r.vurusNo).toBe(2);
    for (let i = 0; i < 30; i++) ritimAdimi(r, null, 2000, 1 / 60);
    expect(r.guc).toBeCloseTo(0.4, 9);
  });
});

describe('gestures', () => {
  test('there are thirty, and with every weight zero the draw is "sallanma"', () => {
    expect(emoteAdlari).toHaveLength(30);
    expect(rastgeleEmote({ keyif: 0, enerji: 0.5, gerginlik: 0 }, () => 0, () => 0.5)).toBe('sallanma');
    // only on request: never drawn
    const r = tohumluRastgele(9);
    const cekilen = new Set(Array.from({ length: 2000 }, () => rastgeleEmote({ keyif: 0.3, enerji: 0.6, gerginlik: 0.3 }, () => 1, r)));
    expect(cekilen.has('yumruk')).toBe(false);
    expect(cekilen.has('kenardaOturma')).toBe(false);
    expect(cekilen.size).toBeGreaterThan(15);
  });

  test('every gesture moves the body and keeps it within its limits', () => {
    for (const ad of emoteAdlari) {
      const e = { ad, zarf: 1, zarfHedefi: 1, tekrar: 3, el: 1, siddet: 1.15, d: [0.5, 0.5, 0.5, 0.5] as [number, number, number, number] };
      const p = emotePozu(notrPoz(), e, 0.45, 0.5, 1.3);
      expect(p, ad).not.toEqual(notrPoz());
      expect(p.kok.x).toBeGreaterThanOrEqual(24);
      expect(p.kok.y).toBeLessThanOrEqual(ad === 'kenardaOturma' ? 170 : 150);
      expect(p.govdeBoy).toBeLessThanOrEqual(1.2);
    }
  });

  test('a gesture ends with its event, scaled by how much of it was done', () => {
    const d = hareketDurumu(tohumluRastgele(4));
    const b = davranisKur(tohumluRastgele(4));
    const olaylar: [string, number][] = [];
    b.duyguOlayi = (o, s) => olaylar.push([o, s]);
    expect(emoteBaslat(b, d, 'zafer')).toBe(true);
    expect(d.durum).toBe('emote');
    b.emoteGecen = b.emoteSure / 2;
    emoteBitir(b);
    expect(olaylar).toEqual([['basari', emoteler.zafer.son![1] / 2]]);
    expect(emoteBaslat(b, d, 'yok')).toBe(false);
  });
});

describe('habituation memory', () => {
  test('broken or missing fields take their defaults', () => {
    const gun = new Date(2026, 4, 3);
    expect(hafizaCoz('{', gun)).toEqual({ ilkGun: '2026-05-03', sonGun: '2026-05-03', gunSayisi: 1, tutulma: 0, itilme: 0 });
    expect(hafizaCoz('{"ilkGun":"2026-02-30x","gunSayisi":-4,"tutulma":12.7,"itilme":"3"}', gun)).toEqual({
      ilkGun: '2026-05-03',
      sonGun: '2026-05-03',
      gunSayisi: 1,
      tutulma: 12,
      itilme: 0,
    });
  });

  test('a new day counts once and reports the gap', () => {
    const h = hafizaCoz('{"ilkGun":"2026-04-01","sonGun":"2026-04-28","gunSayisi":9}', new Date(2026, 4, 3));
    const a = gunuIlerlet(h, new Date(2026, 4, 3, 9));
    expect(a).toMatchObject({ yeniGun: true, aradanGun: 5 });
    expect(a.hafiza.gunSayisi).toBe(10);
    expect(gunuIlerlet(a.hafiza, new Date(2026, 4, 3, 23)).yeniGun).toBe(false);
    expect(tanismaGunuHesapla(h, new Date(2026, 4, 3))).toBe(32);
  });
});
