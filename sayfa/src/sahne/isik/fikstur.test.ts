import { describe, expect, it } from 'vitest';
import { varsayilanIsik } from '../etkinlik';
import { faderDegeri, konsolOlcegi, lamba } from './fikstur';

describe('fixture lamps', () => {
  it.each([
    { ad: 'full power, steady chase', d: {}, k: 0, yanik: true, parlaklik: 1, parilti: true },
    { ad: 'masked out', d: { maske: 0b11111110 }, k: 0, yanik: false, parlaklik: 0, parilti: false },
    { ad: 'spots at zero', d: { guc: 0 }, k: 3, yanik: false, parlaklik: 0, parilti: false },
    { ad: 'a fifth of the power', d: { guc: 20 }, k: 2, yanik: true, parlaklik: 0.48, parilti: true },
    { ad: 'a dark step of the chase', d: { kovala: 1 }, k: 5, yanik: true, parlaklik: 0.08, parilti: false },
  ])('$ad', ({ d, k, yanik, parlaklik, parilti }) => {
    const l = lamba({ ...varsayilanIsik, ...d }, k, 0);
    expect(l).toMatchObject({ yanik, parilti });
    expect(l.parlaklik).toBeCloseTo(parlaklik, 5);
  });
});

describe('console geometry', () => {
  it.each([
    [2000, 1200, 900, 1], [590, 2000, 900, 0.5], [885, 2000, 900, 0.75], [1600, 675, 900, 0.75], [1600, 300, 900, 0.5], [1600, 900, 0, 1],
  ])('window %i × %i with a console %i high scales by %d', (w, h, k, olcek) => expect(konsolOlcegi(w, h, k)).toBeCloseTo(olcek, 5));

  it.each([
    [107, 100], [100, 100], [157, 50], [207, 0], [250, 0],
  ])('a fader 114 px high from 100: pointer at %i gives %i', (y, v) => expect(faderDegeri(y, 100, 114, 100)).toBe(v));
});
