import { expect, test } from 'vitest';
import { tepe, yuksekGeciren, type Biquad } from './biquad';

// Magnitude of a biquad at a frequency, in dB.
function genlik(k: Biquad, f: number): number {
  const w = (2 * Math.PI * f) / 48000;
  const h = (c0: number, c1: number, c2: number) =>
    Math.hypot(c0 + c1 * Math.cos(w) + c2 * Math.cos(2 * w), c1 * Math.sin(w) + c2 * Math.sin(2 * w));
  return 20 * Math.log10(h(k.b0, k.b1, k.b2) / h(k.a0, k.a1, k.a2));
}

test('peaking filter reaches its gain at the centre and is flat far away', () => {
  const k = tepe(1000, 1, 6);
  expect(genlik(k, 1000)).toBeCloseTo(6, 6);
  expect(Math.abs(genlik(k, 20))).toBeLessThan(0.05);
  expect(tepe(1000, 1, 0)).toMatchObject({ b0: expect.any(Number) });
  const duz = tepe(500, 2, 0);
  expect(duz.b0).toBeCloseTo(duz.a0, 12);
});

test('high-pass cuts below its corner and passes above', () => {
  const k = yuksekGeciren(100, Math.SQRT1_2);
  expect(genlik(k, 100)).toBeCloseTo(-3.01, 1);
  expect(genlik(k, 10)).toBeLessThan(-35);
  expect(Math.abs(genlik(k, 5000))).toBeLessThan(0.01);
  expect(k.b0).toBeCloseTo(k.b2, 12);
  expect(k.b1).toBeCloseTo(-2 * k.b0, 12);
});
