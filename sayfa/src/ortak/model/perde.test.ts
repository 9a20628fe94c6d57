import { describe, expect, test } from 'vitest';
import { akorttaMi, notaBul, perdeBul } from './perde';

const SR = 48_000;
// A sum of harmonics: [harmonic number, amplitude] pairs over a fundamental.
const sinyal = (hz: number, kismiler: [number, number][], n = 4_096, sr = SR) => {
  const x = new Float32Array(n);
  for (let i = 0; i < n; i++)
    for (const [k, a] of kismiler) x[i] += a * Math.sin((2 * Math.PI * hz * k * i) / sr + k);
  return x;
};
const ton = (hz: number, n = 4_096, sr = SR) => sinyal(hz, [[1, 0.5]], n, sr);
const kismi = (adet: number, genlik: (k: number) => number) =>
  Array.from({ length: adet }, (_, i) => [i + 1, genlik(i + 1)] as [number, number]);
// Fixed-seed LCG so the noisy frames are the same on every run.
const gurultu = (n: number, olcek = 1) => {
  let s = 12_345;
  return Float32Array.from({ length: n }, () => olcek * (((s = (s * 1_103_515_245 + 12_345) % 2 ** 31) / 2 ** 30) - 1));
};
const sentFarki = (a: number, b: number) => 1200 * Math.log2(a / b);

describe('pitch of synthetic tones', () => {
  // [what, fundamental, partials, sample rate, note, octave]
  test.each([
    ['sine A4', 440, [[1, 0.5]], SR, 'A', 4],
    ['sine A4 at 44.1 kHz', 440, [[1, 0.5]], 44_100, 'A', 4],
    ['sine C2', 65.41, [[1, 0.5]], SR, 'C', 2],
    ['sine B1 near the floor', 61.74, [[1, 0.5]], SR, 'B', 1],
    ['sine C4', 261.63, [[1, 0.5]], SR, 'C', 4],
    ['sine A6 near the top', 1_760, [[1, 0.5]], SR, 'A', 6],
    ['sawtooth A2 (all harmonics, 1/k)', 110, kismi(20, (k) => 0.5 / k), SR, 'A', 2],
    ['square E2 (odd harmonics only)', 82.41, kismi(19, (k) => (k % 2 ? 0.5 / k : 0)), SR, 'E', 2],
    ['second harmonic twice the fundamental, G3', 196, [[1, 0.2], [2, 0.4], [3, 0.1]], SR, 'G', 3],
    ['voice-like A3, strongest at the third harmonic', 220, [[1, 0.2], [2, 0.3], [3, 0.5], [4, 0.3], [5, 0.15], [6, 0.1]], SR, 'A', 3],
    ['bright D5 with eight harmonics', 587.33, kismi(8, () => 0.1), SR, 'D', 5],
  ] as [string, number, [number, number][], number, string, number][])('%s', (_, hz, kismiler, sr, nota, oktav) => {
    const f = perdeBul(sinyal(hz, kismiler, 4_096, sr), sr);
    expect(f).not.toBeNull();
    // Octave errors are 1200 cents off; the named octave catches them too.
    expect(Math.abs(sentFarki(f!, hz))).toBeLessThanOrEqual(1);
    expect(notaBul(f!)).toMatchObject({ nota, oktav });
  });

  test('A4 within a cent, also slightly off and under noise', () => {
    for (const hz of [440, 438.5, 441.7]) expect(Math.abs(sentFarki(perdeBul(ton(hz), SR)!, hz))).toBeLessThanOrEqual(1);
    const r = gurultu(4_096, 0.05);
    const f = perdeBul(ton(440).map((v, i) => v + r[i]), SR)!;
    expect(Math.abs(sentFarki(f, 440))).toBeLessThanOrEqual(1);
    const a4 = notaBul(perdeBul(ton(440), SR)!)!;
    expect(a4).toMatchObject({ nota: 'A', oktav: 4 });
    expect(akorttaMi(a4.sent)).toBe(true);
  });

  test.each([
    ['silence', new Float32Array(4_096)],
    ['a hum below the range (50 Hz)', ton(50)],
    ['noise', gurultu(4_096)],
    ['802 samples at 48 kHz', ton(440, 802)],
  ])('%s gives no pitch', (_, x) => {
    expect(perdeBul(x, SR)).toBeNull();
  });

  test('803 samples of A4 suffice', () => {
    expect(notaBul(perdeBul(ton(440, 803), SR)!)).toMatchObject({ nota: 'A', oktav: 4 });
  });
});

test('note naming', () => {
  expect(notaBul(440)).toMatchObject({ nota: 'A', oktav: 4, sent: 0, hz: 440 });
  expect(notaBul(2_000)).toMatchObject({ nota: 'B', oktav: 6 });
  expect([notaBul(2_000.5), notaBul(59.9), notaBul(NaN), notaBul(Infinity)]).toEqual([null, null, null, null]);
  expect(notaBul(466.16)).toMatchObject({ nota: 'A#', oktav: 4 });
  expect(Math.abs(notaBul(466.16)!.sent)).toBeLessThan(0.1);
  expect(notaBul(452)).toMatchObject({ nota: 'A', oktav: 4 });
  expect(notaBul(452)!.sent).toBeCloseTo(46.6, 0);
  // B3 +49 cents stays B3; +51 rounds up into the next octave's C.
  expect(notaBul(246.94 * 2 ** (49 / 1200))).toMatchObject({ nota: 'B', oktav: 3 });
  expect(notaBul(246.94 * 2 ** (51 / 1200))).toMatchObject({ nota: 'C', oktav: 4 });
  expect([akorttaMi(5), akorttaMi(-5), akorttaMi(5.01)]).toEqual([true, true, false]);
});
