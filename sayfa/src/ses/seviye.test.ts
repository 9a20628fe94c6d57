import { describe, expect, test } from 'vitest';
import {
  applyGainToLevels,
  byteLevel,
  formatDb,
  kirpildiMi,
  measureLevels,
  meterScale,
  newPeakHold,
  parlakKesim,
  spectralCentroid,
  toneClass,
  updatePeakHold,
} from './seviye';

describe('levels and meters', () => {
  test.each<[string, number[], number, number]>([
    ['nothing', [], -90, -90],
    ['non-finite samples skipped', [NaN, Infinity], -90, -90],
    ['full-scale square', [1, -1, 1, -1], 0, 0],
    ['half, one NaN', [0.5, NaN, -0.5], -6.02, -6.02],
    ['silence floors at -90', [0, 0], -90, -90],
  ])('measureLevels: %s', (_ad, o, rms, tepe) => {
    const s = measureLevels(o);
    expect(s.rms).toBeCloseTo(rms, 1);
    expect(s.tepe).toBeCloseTo(tepe, 1);
  });

  test.each<[number, number, number]>([
    [0.5, -20, -26.02],
    [0, -20, -90],
    [-1, -20, -90],
    [1e-6, -20, -90],
  ])('applyGainToLevels gain %s to %s dB', (k, db, b) => expect(applyGainToLevels({ rms: db, tepe: db }, k).rms).toBeCloseTo(b, 1));

  test.each<[number, number]>([
    [NaN, 0], [-80, 0], [-70, 0], [-65, 1.25], [-60, 2.5], [-55, 5], [-50, 7.5], [-45, 11.25],
    [-40, 15], [-35, 22.5], [-30, 30], [-25, 40], [-20, 50], [-10, 75], [-0.001, 99.9975], [0, 100], [6, 100],
  ])('meterScale(%s) = %s', (db, b) => expect(meterScale(db)).toBeCloseTo(b, 4));

  test.each<[number, number | undefined, string]>([
    [-90, undefined, '-∞'], [-120, undefined, '-∞'], [NaN, undefined, '-∞'], [3.14, undefined, '+3.1'],
    [-6.02, 2, '-6.02'], [-0.01, 1, '0.0'], [-0, 1, '0.0'], [0, 0, '0'],
  ])('formatDb(%s, %s) = %s', (db, b, m) => expect(formatDb(db, b)).toBe(m));

  test('peak hold: holds 1.2 s, then falls 20 dB a second, never under the signal; clipping stays', () => {
    let d = updatePeakHold(newPeakHold(), -0.2, 1000);
    expect(d).toEqual({ db: -0.2, tutulan: -0.2, zaman: 1000, kirpti: true });
    d = updatePeakHold(d, -40, 2000);
    expect(d.db).toBeCloseTo(-0.2);
    d = updatePeakHold(d, -40, 2700);
    expect(d.db).toBeCloseTo(-10.2);
    d = updatePeakHold(d, -40, 9000);
    expect(d.db).toBe(-40);
    expect(d.kirpti).toBe(true);
    expect(updatePeakHold(newPeakHold(), -0.31, 0).kirpti).toBe(false);
  });

  test('spectral centroid: bins outside 60 Hz..12 kHz or under -120 dB do not count; tone classes', () => {
    // 48 kHz, FFT 4096: bin k is k × 11.72 Hz
    const s = new Float32Array(2048).fill(-200);
    s[2] = 0; // 23 Hz: left out
    s[43] = -20; // 504 Hz
    s[1100] = 0; // 12.9 kHz: left out
    expect(spectralCentroid(s, 48000, 4096)).toBeCloseTo((43 * 48000) / 4096, 3);
    expect(spectralCentroid(new Float32Array(2048).fill(-130), 48000, 4096)).toBeNull();
    expect([toneClass(500), toneClass(2000), toneClass(4000), toneClass(null)]).toEqual(['sicak', null, 'parlak', null]);
  });

  test.each<[number[], number]>([[[], 0], [[0, 0], 0], [[51, 51], 50], [[255], 100], [[102, 102], 100]])(
    'byteLevel(%j) = %s',
    (b, s) => expect(byteLevel(b)).toBe(s),
  );

  test.each<[number[], boolean]>([[[0.99, -0.985, 0.2, 0.99], true], [[0.99, -0.99], false], [[0.98, 0.98, 0.98], false]])(
    'clip test %j → %s',
    (o, b) => expect(kirpildiMi(o)).toBe(b),
  );

  test.each<[unknown, number]>([[1, 24000], [0.995, 24000], [0, 700], [0.5, 700 * Math.sqrt(18000 / 700)], ['x', 24000], [-3, 700]])(
    'brightness %s → cutoff %s Hz',
    (p, hz) => expect(parlakKesim(p, 48000)).toBeCloseTo(hz, 3),
  );
});
