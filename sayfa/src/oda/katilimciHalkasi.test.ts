import { describe, expect, test } from 'vitest';
import { halkaGecisleri, halkaHedefi, halkaOpakligi, halkaYaricapi, kareAraligi, kutuRozeti, seviyeIzle } from './katilimciHalkasi';

describe('ring target', () => {
  test.each([
    [0, 0], [-5, 0], [NaN, 0], ['40', 0], [undefined, 0],
    [25, 0.675], [50, Math.min(1, Math.sqrt(0.5) * 1.35)], [60, 1], [100, 1], [250, 1],
  ])('%s -> %s', (s, h) => expect(halkaHedefi(s)).toBeCloseTo(h, 10));
});

test('the drawn level rises fast, falls slowly and caps a long pause at 0.1 s', () => {
  const yukari = seviyeIzle(0, 1, 0.05);
  const asagi = 1 - seviyeIzle(1, 0, 0.05);
  expect(yukari).toBeCloseTo(1 - Math.exp(-0.9), 10);
  expect(asagi).toBeCloseTo(1 - Math.exp(-0.2), 10);
  expect(seviyeIzle(0, 1, 5)).toBeCloseTo(seviyeIzle(0, 1, 0.1), 10);
});

test('a silent ring stays near radius 48, a loud one swings about 11 px', () => {
  const sapma = (seviye: number) => Math.max(...Array.from({ length: 120 }, (_, i) => Math.abs(halkaYaricapi((i / 120) * 2 * Math.PI, 0.7, seviye) - 48)));
  expect(sapma(0)).toBeLessThanOrEqual(0.6);
  expect(sapma(1)).toBeGreaterThan(5);
  expect(sapma(1)).toBeLessThanOrEqual(11);
});

test.each([
  [0.5, { kirpiyor: true, baglaniyor: false, t: 0 }, 1],
  [0, { kirpiyor: false, baglaniyor: false, t: 0 }, 0.3],
  [0.2, { kirpiyor: false, baglaniyor: false, t: 0 }, 0.3 + 0.7 * 0.44],
  [1, { kirpiyor: false, baglaniyor: false, t: 0 }, 1],
  [1, { kirpiyor: false, baglaniyor: true, t: Math.PI / 8 }, 1],
  [1, { kirpiyor: false, baglaniyor: true, t: 0 }, 0.55],
])('opacity at level %s %j is %s', (s, o, b) => expect(halkaOpakligi(s, o)).toBeCloseTo(b, 10));

test.each([
  [0.5, false, 3],
  [0.5, true, 2],
  [0.01, false, 2],
])('level %s, light mode %s: %s stroke passes', (s, hafif, n) => expect(halkaGecisleri(s, hafif)).toHaveLength(n));

test.each([
  [0, 0, false, false, 66],
  [0, 0, true, false, 0],
  [0, 0.5, false, false, 0],
  [0.5, 0.5, false, true, 32],
  [0, 0, false, true, 66],
])('frame gap at level %s target %s connecting %s light %s: %s ms', (s, h, b, hafif, ms) => expect(kareAraligi(s, h, b, hafif)).toBe(ms));

test.each([
  [{ sagir: true, sessiz: true, bendeSessiz: true }, 'Kulaklığı kapalı'],
  [{ sagir: false, sessiz: true, bendeSessiz: true }, 'Mikrofonu kapalı'],
  [{ sagir: false, sessiz: false, bendeSessiz: true }, 'Sende susturuldu'],
  [{ sagir: false, sessiz: false, bendeSessiz: false }, null],
])('badge %j', (o, b) => expect(kutuRozeti(o)).toBe(b));
