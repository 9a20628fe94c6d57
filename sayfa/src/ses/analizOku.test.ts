import { describe, expect, it } from 'vitest';
import { enGucluTini } from './analizOku';

// A steady signal of the given amplitude whose spectrum has all its power in one bin.
function analiz(genlik: number, kutu: number): AnalyserNode {
  return {
    fftSize: 64,
    frequencyBinCount: 32,
    getFloatTimeDomainData: (v: Float32Array) => v.fill(genlik),
    getFloatFrequencyData: (v: Float32Array) => {
      v.fill(-200);
      v[kutu] = 0;
    },
  } as unknown as AnalyserNode;
}

describe('enGucluTini', () => {
  // 48 kHz over 64 points: 750 Hz a bin
  it.each([
    ['no candidates', [], null],
    ['all below -50 dB', [analiz(0.001, 2), analiz(0.002, 4)], null],
    ['the louder of two', [analiz(0.1, 2), analiz(0.5, 4)], 3000],
    ['the louder first', [analiz(0.5, 4), analiz(0.1, 2)], 3000],
    ['a quiet one beside a loud one', [analiz(0.001, 4), analiz(0.05, 2)], 1500],
  ] as const)('%s', (_ad, adaylar, beklenen) => {
    expect(enGucluTini([...adaylar], 48000)).toBe(beklenen);
  });
});
