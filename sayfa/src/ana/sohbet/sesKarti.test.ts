import { describe, expect, it } from 'vitest';
import { CUBUK_SAYISI, sesBilgisi, tepeCubuklari, tohumCubuklari } from './sesKarti';

describe('ses kartı çubukları', () => {
  it('tohumdan: sabit, 56 tane, 0.25–1 arası, farklı adlar farklı desen', () => {
    const a = tohumCubuklari('riff.wav');
    expect(a).toHaveLength(CUBUK_SAYISI);
    expect(tohumCubuklari('riff.wav')).toEqual(a);
    expect(tohumCubuklari('riff2.wav')).not.toEqual(a);
    for (const h of [...a, ...tohumCubuklari('')]) expect(h >= 0.25 && h < 1).toBe(true);
    // first bar of the empty seed: hash 12345 → (12345 >> 8) % 1000 = 48
    expect(tohumCubuklari('')[0]).toBeCloseTo(0.25 + 0.048 * 0.75);
  });
  it('tepelerden: her parçanın tepesi, 1 ile sınırlı, boş kayıt taban yükseklikte', () => {
    const x = new Float32Array(56 * 32);
    x[0] = 0.25; // part 0, sampled
    x[32] = -1; // part 1, sampled
    x[65] = 0.9; // part 2, not a 16th sample
    const c = tepeCubuklari(x);
    expect(c).toHaveLength(56);
    expect(c[0]).toBeCloseTo(0.48);
    expect(c[1]).toBe(1);
    expect(c[2]).toBeCloseTo(0.08);
    expect(tepeCubuklari(new Float32Array(10))).toEqual(Array(56).fill(0.08));
  });
  it.each([
    [5, 125, undefined, '0:05 / 2:05'],
    [0, NaN, 3 * 1024 * 1024 + 1024 * 512, '3.50 MB'],
    [0, Infinity, undefined, 'Ses Dosyası'],
    [0, 0, 0, 'Ses Dosyası'],
  ])('bilgi %s/%s/%s → %s', (s, d, b, beklenen) => {
    expect(sesBilgisi(s, d, b)).toBe(beklenen);
  });
});
