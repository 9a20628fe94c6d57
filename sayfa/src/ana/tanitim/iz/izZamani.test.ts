import { expect, test } from 'vitest';
import { baslangicZamani, girdi, git, hizSiniri, izZamaniKur, kareIlerle, TUS_ADIMLARI } from './izZamani';

test('holding ArrowDown never moves the target more than 1.8 s ahead', () => {
  const z = izZamaniKur(0, false);
  for (let i = 0; i < 8000; i++) {
    if (i % 2 === 0) girdi(z, TUS_ADIMLARI.ArrowDown);
    kareIlerle(z, 1 / 60, false);
    expect(z.hedef - z.simdi).toBeLessThanOrEqual(1.8 + 1e-9);
    expect(z.simdi).toBeGreaterThanOrEqual(z.onceki - 1e-12);
  }
  expect(z.simdi).toBeGreaterThan(100);
});

test('the story stops on the target, never past it, and keeps to the cap', () => {
  const z = izZamaniKur(30, false);
  girdi(z, 0.45);
  for (let i = 0; i < 600; i++) {
    kareIlerle(z, 1 / 60, false);
    expect(z.simdi).toBeLessThanOrEqual(30.45);
    expect((z.simdi - z.onceki) * 60).toBeLessThanOrEqual(hizSiniri(z.onceki) + 1e-9);
  }
  expect(z.simdi).toBe(30.45);
  expect(z.hiz).toBe(0);
});

test('caps, start time and jumps', () => {
  expect([hizSiniri(10), hizSiniri(30), hizSiniri(120)]).toEqual([1.5, 1.05, 0.95]);
  expect(hizSiniri(26.5)).toBe(1.5);
  expect([baslangicZamani(''), baslangicZamani('?t=60'), baslangicZamani('?t=abc'), baslangicZamani('?t=-3'), baslangicZamani('?t=999')]).toEqual([null, 60, 0, 0, 123]);
  const z = izZamaniKur(0, false);
  git(z, 200);
  expect([z.hedef, z.simdi, z.onceki, z.hiz]).toEqual([123, 123, 123, 0]);
});

test('render scale settles between 0.5 and its cap on a slow device and climbs back on a fast one', () => {
  const z = izZamaniKur(0, true);
  for (let i = 0; i < 2000; i++) kareIlerle(z, 0.05, true);
  expect(z.olcek).toBe(0.5);
  for (let i = 0; i < 2000; i++) kareIlerle(z, 0.008, true);
  expect(z.olcek).toBeCloseTo(0.75, 9);
});
