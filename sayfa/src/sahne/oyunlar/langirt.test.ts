import { describe, expect, test } from 'vitest';
import {
  KAZANMA_GOLU,
  SEVIYELER,
  bitti,
  evSahibiMesaji,
  figurY,
  langirtAdim,
  macTohumu,
  misafiriOku,
  topuTahminEt,
  yeniLangirt,
  type Kontrol,
} from './langirt';

const dur: Kontrol = { kontrol: 0.5, vur: false };
const vur: Kontrol = { kontrol: 0.5, vur: true };

function oyna(d: ReturnType<typeof yeniLangirt>, sure: number, biz = dur, bot: Kontrol | null = dur): string[] {
  const olaylar: string[] = [];
  for (let t = 0; t < sure; t += 1 / 60) olaylar.push(...langirtAdim(d, 1 / 60, biz, bot));
  return olaylar;
}

describe('table football', () => {
  test('kick-off waits 0.8 s, then serves at 18 units/s', () => {
    const d = yeniLangirt(1, 7);
    oyna(d, 0.75);
    expect(d.top.vx).toBe(0);
    oyna(d, 0.1);
    expect(Math.abs(d.top.vx)).toBeGreaterThan(15);
  });

  test('a kick within 0.3 s of the previous one does nothing', () => {
    const d = yeniLangirt(1, 7);
    const cubuk = d.cubuklar[0];
    langirtAdim(d, 1 / 60, vur, dur);
    expect(cubuk.vurus).toBeGreaterThan(0);
    oyna(d, 0.2);
    langirtAdim(d, 1 / 60, vur, dur);
    expect(cubuk.vurus).toBe(0);
    oyna(d, 0.1);
    langirtAdim(d, 1 / 60, vur, dur);
    expect(cubuk.vurus).toBeGreaterThan(0);
  });

  test('player rods follow the control within their limits', () => {
    const d = yeniLangirt(1, 7);
    oyna(d, 1, { kontrol: 1, vur: false });
    for (const c of d.cubuklar.filter((x) => x.taraf === 'biz')) expect(c.kay).toBeCloseTo(c.kayMax);
    // The outer figure of every rod can reach the wall zone but not beyond.
    expect(figurY(d.cubuklar[3], 4)).toBeCloseTo(64);
  });

  test('a kicking figure sends the ball at 115 towards the opponent', () => {
    const d = yeniLangirt(1, 7);
    d.bekle = 0;
    d.top = { x: 48.5, y: 34, vx: -5, vy: 0 };
    const olaylar = langirtAdim(d, 1 / 60, vur, dur);
    expect(olaylar.some((o) => o.startsWith('vurus'))).toBe(true);
    expect(d.top.vx).toBeCloseTo(115, 0);
  });

  test('a ball in the mouth scores for the other side and is served the scorer\'s way', () => {
    const d = yeniLangirt(1, 7);
    d.bekle = 0;
    d.top = { x: 117, y: 34, vx: 200, vy: 0 };
    d.cubuklar[7].kay = 13; // keeper out of the way
    d.cubuklar[7].hedef = 13;
    const olaylar = langirtAdim(d, 1 / 60, dur, { kontrol: 1, vur: false });
    expect(olaylar).toContain('gol:biz');
    expect(d.skor).toEqual({ biz: 1, bot: 0 });
    expect(d.servis).toBe('biz');
    expect(d.top).toMatchObject({ x: 60, y: 34 });
  });

  test('no goals after 5: the game stands still', () => {
    const d = yeniLangirt(1, 7);
    d.skor.biz = KAZANMA_GOLU;
    d.bekle = 0;
    d.top = { x: 119, y: 34, vx: 200, vy: 0 };
    expect(bitti(d)).toBe(true);
    expect(oyna(d, 1)).toEqual([]);
    expect(d.skor.biz).toBe(KAZANMA_GOLU);
    expect(d.top.x).toBe(119);
  });

  test('a ball resting against a figure is pushed back into play', () => {
    const d = yeniLangirt(1, 7);
    d.bekle = 0;
    d.top = { x: 44, y: 34, vx: 0, vy: 0 };
    oyna(d, 0.85);
    expect(Math.hypot(d.top.vx, d.top.vy)).toBe(0);
    oyna(d, 0.2);
    expect(Math.hypot(d.top.vx, d.top.vy)).toBeGreaterThan(6);
  });

  test('the computer blocks better as the level rises', () => {
    const fark = SEVIYELER.map((_, seviye) => {
      let toplam = 0;
      for (let tohum = 1; tohum <= 20; tohum++) {
        const d = yeniLangirt(seviye, tohum);
        d.bekle = 0;
        d.top = { x: 90, y: 10, vx: -1, vy: 0 };
        langirtAdim(d, 1 / 30, dur, null);
        oyna(d, 0.4, dur, null);
        const kaleci = d.cubuklar[2];
        toplam += Math.min(...[0, 1, 2].map((i) => Math.abs(figurY(kaleci, i) - d.top.y)));
      }
      return toplam / 20;
    });
    expect(fark[2]).toBeLessThan(fark[0]);
  });

  test('same seed, same match', () => {
    const a = yeniLangirt(2, 99);
    const b = yeniLangirt(2, 99);
    oyna(a, 5, dur, null);
    oyna(b, 5, dur, null);
    expect(a.top).toEqual(b.top);
    expect(a.skor).toEqual(b.skor);
  });

  test('match seeds differ between matches whose ids have the same length', () => {
    expect(macTohumu('kx1.abcdef-kx2.ghijkl')).not.toBe(macTohumu('kx3.abcdef-kx4.ghijkl'));
  });

  test('the guest\'s kick is honoured once per counter step', () => {
    const yuk = { m: 'M', o: 0.25, vs: 3 };
    const ilk = misafiriOku(yuk, 'M', 2);
    expect(ilk.kontrol).toEqual({ kontrol: 0.25, vur: true });
    const ikinci = misafiriOku(yuk, 'M', ilk.sonSayac);
    expect(ikinci.kontrol.vur).toBe(false);
    expect(misafiriOku({ m: 'eski', o: 0.9, vs: 9 }, 'M', 3)).toEqual({ kontrol: { kontrol: 0.5, vur: false }, sonSayac: 3 });
  });

  test('host message rounds to 0.1 and flags kicking rods', () => {
    const d = yeniLangirt(1, 7);
    d.top = { x: 10.26, y: 20.04, vx: -3.33, vy: 1 };
    langirtAdim(d, 1 / 60, vur, dur);
    const m = evSahibiMesaji(d, 'M', 4);
    expect(m.t[0]).toBe(Math.round(d.top.x * 10) / 10);
    expect(m.v).toBe(0b101011); // the four "biz" rods
    expect(m.k).toEqual([0, 0]);
  });

  test.each([
    [[60, 34, 100, 0], 1, 85, 34], // at most 0.25 s ahead
    [[110, 34, 100, 0], 0.2, 120, 34], // clamped inside the field
    [[60, 60, 0, 80], 0.2, 60, 60], // reflected at the side wall: 76 → 60
  ])('guest extrapolation of %o after %s s', (t, gecen, x, y) => {
    expect(topuTahminEt(t, gecen)).toEqual({ x, y });
  });
});
