import { describe, expect, test } from 'vitest';
import {
  BAS_NOKTASI,
  YARICAP,
  adim,
  beyaziGeriKoy,
  guc,
  hepsiDurgun,
  ilerlet,
  kalanToplar,
  konumlariOku,
  konumlariYaz,
  nisanCizgisi,
  vur,
  yeniDizilis,
  type Top,
} from './bilardoFizik';

const top = (n: number, x: number, y: number, vx = 0, vy = 0): Top => ({ n, x, y, vx, vy, cepte: false });

function dinlenene(toplar: Top[]): void {
  for (let i = 0; i < 120 * 60 && !hepsiDurgun(toplar); i++) adim(toplar);
}

describe('billiards physics', () => {
  test('the rack: cue on the head spot, 15 balls with 1 at the apex and 8 in the middle', () => {
    const t = yeniDizilis();
    expect(t).toHaveLength(16);
    expect(t[0]).toMatchObject({ n: 0, ...BAS_NOKTASI });
    expect(t[1]).toMatchObject({ n: 1, x: 182.88, y: 63.5 });
    expect(t[5]).toMatchObject({ n: 8, y: 63.5 });
    expect(new Set(t.map((b) => b.n)).size).toBe(16);
  });

  test.each([
    [0, false],
    [0.029, false],
    [0.03, true],
  ])('power %s shoots: %s', (g, vurdu) => {
    const t = yeniDizilis();
    expect(vur(t, 0, g)).toBe(vurdu);
    expect(hepsiDurgun(t)).toBe(!vurdu);
  });

  test('power rises to 1 in 1.3 s and falls back', () => {
    expect([0, 650, 1300, 1950, 2600].map(guc)).toEqual([0, 0.5, 1, 0.5, 0]);
  });

  test('a ball slows and stops; a slow one stops at once', () => {
    const t = [top(0, 50, 60, 100, 0)];
    dinlenene(t);
    // v² / 2a = 100² / 68 ≈ 147 units, less the rest below the stop speed.
    expect(t[0].x).toBeGreaterThan(180);
    expect(t[0].x).toBeLessThan(200);
    const yavas = [top(0, 50, 60, 1.2, 0)];
    adim(yavas);
    expect(yavas[0]).toMatchObject({ x: 50, vx: 0 });
  });

  test('a straight hit passes most of the speed on', () => {
    const t = [top(0, 100, 60, 200, 0), top(1, 110, 60)];
    let carpisma = 0;
    for (let i = 0; i < 20; i++) carpisma = Math.max(carpisma, adim(t).carpisma);
    expect(carpisma).toBeGreaterThan(150);
    expect(t[1].vx).toBeGreaterThan(150);
    expect(Math.abs(t[0].vx)).toBeLessThan(10);
  });

  test('a cushion reflects at 0.78 and keeps the ball on the table', () => {
    const t = [top(0, 250, 60, 300, 0)];
    const s = adim(t);
    expect(s.bant).toBeGreaterThan(290);
    expect(t[0].vx).toBeLessThan(0);
    expect(t[0].x).toBeLessThanOrEqual(254 - YARICAP);
  });

  test('a fast ball does not pass through another', () => {
    const t = [top(0, 50, 60, 620, 0), top(1, 60, 60)];
    adim(t);
    adim(t);
    expect(t[1].vx).toBeGreaterThan(0);
    expect(t[0].x).toBeLessThan(t[1].x);
  });

  test('a ball rolling into a corner is pocketed and reported', () => {
    const t = [top(3, 20, 20, -200, -200)];
    const pocket: number[] = [];
    for (let i = 0; i < 60; i++) pocket.push(...adim(t).cebeGiren);
    expect(pocket).toEqual([3]);
    expect(t[0].cepte).toBe(true);
  });

  test('the accumulator caps a long frame at 0.1 s and stops once everything rests', () => {
    const t = [top(0, 50, 60, 300, 0)];
    ilerlet(t, 0, 5);
    // 12 steps of 1/120 s at most: 300 × 0.1 = 30 units.
    expect(t[0].x).toBeLessThan(81);
    const durgun = yeniDizilis();
    expect(ilerlet(durgun, 0, 0.05).birikim).toBe(0);
  });

  test('the break scatters the rack and everything comes to rest', () => {
    const t = yeniDizilis();
    vur(t, 0, 1);
    dinlenene(t);
    expect(hepsiDurgun(t)).toBe(true);
    for (const b of t.filter((x) => !x.cepte)) {
      expect(b.x).toBeGreaterThanOrEqual(YARICAP - 1e-9);
      expect(b.x).toBeLessThanOrEqual(254 - YARICAP + 1e-9);
    }
  });

  test('a pocketed cue ball goes back on the head line, left of any ball in the way', () => {
    const t = [{ ...top(0, 0, 0), cepte: true }, top(1, BAS_NOKTASI.x, BAS_NOKTASI.y)];
    beyaziGeriKoy(t);
    expect(t[0].cepte).toBe(false);
    expect(t[0].y).toBe(BAS_NOKTASI.y);
    expect(BAS_NOKTASI.x - t[0].x).toBeGreaterThanOrEqual(2.2 * YARICAP - YARICAP);
    expect(Math.hypot(t[0].x - t[1].x, t[0].y - t[1].y)).toBeGreaterThanOrEqual(2.2 * YARICAP);
  });

  test('positions text round trip; missing numbers are pocketed', () => {
    const t = yeniDizilis();
    t[3].cepte = true;
    const okunan = konumlariOku(konumlariYaz(t))!;
    expect(okunan).toHaveLength(16);
    expect(okunan[t[3].n].cepte).toBe(true);
    expect(kalanToplar(okunan)).toBe(14);
    expect(okunan[1].x).toBe(182.9);
  });

  test.each([
    ['1:10:10', null], // no cue ball
    [5, null],
  ])('unreadable positions %s', (metin, beklenen) => expect(konumlariOku(metin)).toBe(beklenen));

  test('bad entries are skipped', () => {
    const t = konumlariOku('0:1:2;16:1:1;x:1:1;3:a:1;4:1.5:2:9;2:5:6')!;
    expect(t.filter((b) => !b.cepte).map((b) => b.n)).toEqual([0, 2]);
  });

  test('the aim guide stops where the cue ball would touch the first ball, else at the rail', () => {
    const t = [top(0, 50, 60), top(1, 80, 60), top(2, 70, 60 + YARICAP)];
    const n = nisanCizgisi(t, 0)!;
    // Ball 2 is off the line by one radius: contact at 70 − √(4r² − r²).
    expect(n.hedef?.n).toBe(2);
    expect(n.x).toBeCloseTo(70 - Math.sqrt(3) * YARICAP);
    expect(n.hedef!.yon).toBeCloseTo(Math.PI / 6);
    const bos = nisanCizgisi([top(0, 50, 60)], Math.PI)!;
    expect(bos.x).toBeCloseTo(YARICAP);
    expect(bos.y).toBeCloseTo(60);
    expect(bos.hedef).toBeNull();
    expect(nisanCizgisi(t, Math.PI)?.hedef).toBeNull();
  });
});
