import { expect, test } from 'vitest';
import { eskizCozumle, fikirEtiketi, gamNotalari, kroma, sureMetni, tempoBul, tonBul } from './eskiz';

const SR = 48_000;
const ton = (hz: number[], sn: number) => Float64Array.from({ length: Math.round(sn * SR) }, (_, i) => hz.reduce((s, f) => s + Math.sin((2 * Math.PI * f * i) / SR), 0) / hz.length);
// Short clicks on every beat.
const vurus = (bpm: number, sn: number) => {
  const x = new Float64Array(Math.round(sn * SR));
  const ara = (60 / bpm) * SR;
  for (let b = 0; b * ara < x.length; b++) for (let i = 0; i < 400 && b * ara + i < x.length; i++) x[Math.round(b * ara) + i] = Math.sin(i * 0.9) * Math.exp(-i / 80);
  return x;
};

test('a 1-second recording has no tempo; a steady beat gives its tempo', () => {
  expect(tempoBul(vurus(120, 1), SR).bpm).toBeNull();
  const t = tempoBul(vurus(100, 12), SR);
  expect(t.bpm).toBeGreaterThanOrEqual(99);
  expect(t.bpm).toBeLessThanOrEqual(101);
  expect(t.guven).toBeGreaterThan(0.35);
});

test('a pure 440 Hz tone is pitch class A; a major triad names its key; flat chroma none', () => {
  const c = kroma(ton([440], 1), SR);
  expect(c.indexOf(Math.max(...c))).toBe(9);
  expect(eskizCozumle(ton([261.63, 329.63, 392], 3), SR).key).toBe('C Majör');
  expect(tonBul(new Array(12).fill(0)).key).toBeNull();
  expect(tonBul(new Array(12).fill(1)).key).toBeNull();
});

test.each([
  ['A Minör', ['A', 'B', 'C', 'D', 'E', 'F', 'G']],
  ['C Majör', ['C', 'D', 'E', 'F', 'G', 'A', 'B']],
  ['F# minor', ['F#', 'G#', 'A', 'B', 'C#', 'D', 'E']],
  ['H Majör', []],
  ['', []],
])('scale of %s', (k, l) => expect(gamNotalari(k)).toEqual(l));

test('the tag keeps only clear values; durations print as m:ss', () => {
  expect(fikirEtiketi({ bpm: 92, bpmConfidence: 0.5, key: 'A Minör', keyConfidence: 0.8 })).toBe('A Minör · 92 BPM');
  expect(fikirEtiketi({ bpm: 92, bpmConfidence: 0.2, key: 'A Minör', keyConfidence: 0.8 })).toBe('A Minör');
  expect(fikirEtiketi({ bpm: null, bpmConfidence: 0, key: null, keyConfidence: 0 })).toBe('');
  expect([sureMetni(0), sureMetni(29.9), sureMetni(75), sureMetni(NaN)]).toEqual(['0:00', '0:29', '1:15', '0:00']);
});
