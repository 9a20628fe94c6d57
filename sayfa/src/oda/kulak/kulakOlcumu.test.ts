import { expect, test } from 'vitest';
import { olc, tonBul } from './kulakOlcumu';

const HIZ = 48_000;

// Notes as MIDI numbers, each `sure` seconds, `sent` cents off, a tone with two overtones.
function sarki(notalar: number[], sure: number, sent = 0, bosluk = 0.12): Float32Array {
  const parca = Math.round(sure * HIZ);
  const ara = Math.round(bosluk * HIZ);
  const x = new Float32Array(notalar.length * (parca + ara));
  notalar.forEach((m, k) => {
    const hz = 440 * 2 ** ((m - 69) / 12 + sent / 1200);
    for (let i = 0; i < parca; i++) {
      const t = i / HIZ;
      const zarf = Math.min(1, i / 480, (parca - i) / 480);
      x[k * (parca + ara) + i] =
        0.3 * zarf * (Math.sin(2 * Math.PI * hz * t) + 0.4 * Math.sin(4 * Math.PI * hz * t) + 0.2 * Math.sin(6 * Math.PI * hz * t));
    }
  });
  return x;
}

const DO_MAJOR = [60, 62, 64, 65, 67, 69, 71, 72];

test('a scale sung 20 cents flat: A4 near 435 Hz, offsets near 0 against it, C major, C4–C5', () => {
  const o = olc(sarki(DO_MAJOR, 0.5, -20), HIZ);
  expect(o.notaSayisi).toBe(8);
  expect(o.akort.a4).toBeGreaterThan(433.5);
  expect(o.akort.a4).toBeLessThan(436.5);
  expect(o.perde!.ortalamaMutlakSent).toBeLessThanOrEqual(3);
  expect(o.perde!.belirginOlmayanOran).toBeGreaterThan(0.9);
  expect(o.aralik).toEqual({ enPes: 'C4', enTiz: 'C5' });
  expect(o.ton).toBe('C Majör');
  expect(o.notalar.map((n) => n.ad)).toEqual(['C4', 'D4', 'E4', 'F4', 'G4', 'A4', 'B4', 'C5']);
  expect(o.uyarilar).toEqual([]);
});

test('silence and a short take', () => {
  const sessiz = olc(new Float32Array(HIZ * 2), HIZ);
  expect([sessiz.notaSayisi, sessiz.perde, sessiz.aralik, sessiz.akort.a4]).toEqual([0, null, null, 440]);
  expect(sessiz.uyarilar).toEqual(['kayit_kisa', 'az_nota']);
  expect(olc(sarki([69, 69], 0.6), HIZ).notalar.map((n) => n.ad)).toEqual(['A4']);
});

test('key profiles', () => {
  const la = new Array(12).fill(0);
  for (const [s, d] of [[9, 4], [0, 2], [4, 3], [11, 1], [2, 1], [5, 1], [7, 1]]) la[s] = d;
  expect(tonBul(la)).toBe('A Minör');
  expect(tonBul(new Array(12).fill(1))).toBeNull();
});
