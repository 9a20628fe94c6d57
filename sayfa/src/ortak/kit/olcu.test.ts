import { describe, expect, test } from 'vitest';
import { barBeatToSeconds, formatBarBeat, formatLongDuration, formatMinSec, secondsToBarBeat } from './olcu';

describe('bars and beats', () => {
  test('seconds to bar and beat and back', () => {
    expect(secondsToBarBeat(2.0, 120, 4)).toEqual({ bar: 2, beat: 1 });
    expect(secondsToBarBeat(0.75, 120)).toEqual({ bar: 1, beat: 2.5 });
    expect(secondsToBarBeat(1, 120, 4, 3)).toEqual({ bar: 1, beat: 1 }); // before the offset clamps to 0
    expect(barBeatToSeconds({ bar: 2, beat: 1 }, 120)).toBe(2);
    expect(barBeatToSeconds({ bar: 3, beat: 2.5 }, 60, 3, 1)).toBe(1 + 7.5);
  });

  test.each([
    [NaN, 120],
    [1, 0],
    [1, -5],
    [Infinity, 120],
  ])('invalid input %s at %s bpm gives null', (s, bpm) => {
    expect(secondsToBarBeat(s, bpm)).toBeNull();
    expect(barBeatToSeconds({ bar: s, beat: 1 }, bpm)).toBeNull();
  });

  test.each([
    [{ bar: 3, beat: 2.5 }, '3. ölçü, 2,5. vuruş'],
    [{ bar: 1, beat: 1.04 }, '1. ölçü, 1. vuruş'],
    [{ bar: 7, beat: 3.96 }, '7. ölçü, 4. vuruş'],
  ])('formatBarBeat %j', (k, metin) => expect(formatBarBeat(k)).toBe(metin));
});

describe('durations', () => {
  test.each([
    [0, '0:00'],
    [65.9, '1:05'],
    [-3, '0:00'],
    [NaN, '0:00'],
  ])('formatMinSec(%s)', (s, m) => expect(formatMinSec(s)).toBe(m));

  test.each([
    [90061, '1 gün 01:01:01'],
    [3599, '59:59'],
    [3600, '1:00:00'],
    [NaN, '00:00'],
  ])('formatLongDuration(%s)', (s, m) => expect(formatLongDuration(s)).toBe(m));
});
