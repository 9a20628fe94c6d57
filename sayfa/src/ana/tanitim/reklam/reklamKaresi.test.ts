import { expect, test } from 'vitest';
import { varsayilanPoz } from '../oyuncu';
import { DAMGA, nefes, sarsinti, selamZiplamasi } from './reklamKaresi';

test('the stamp shakes the stage from 4.6 s and dies away', () => {
  expect(sarsinti(DAMGA - 1e-6)).toEqual({ x: 0, y: 0 });
  const boy = (t: number) => Math.hypot(sarsinti(t).x, sarsinti(t).y);
  expect(Math.max(...Array.from({ length: 12 }, (_, i) => boy(DAMGA + i / 240)))).toBeGreaterThan(4);
  for (let t = DAMGA; t < 6; t += 0.01) {
    const g = 9 * Math.exp(-9 * (t - DAMGA)) + 1e-9;
    expect([Math.abs(sarsinti(t).x) <= g, Math.abs(sarsinti(t).y) <= 0.7 * g]).toEqual([true, true]);
  }
  expect(boy(5.3)).toBeLessThan(0.02);
});

test('the greeting hop leaves the ground only between 0.14 and 0.38 s', () => {
  expect([0, 0.14, 0.38, 1].map(selamZiplamasi)).toEqual([0, 0, 0, 0]);
  expect(selamZiplamasi(0.26)).toBeCloseTo(34, 6);
  expect(selamZiplamasi(0.2)).toBeGreaterThan(0);
});

test('breathing swells the chest and spreads the arms together, scaled by its strength', () => {
  const p = varsayilanPoz();
  const t = Math.PI / 4.8; // sin(2.4t) = 1
  const n = nefes(p, t);
  expect(n.govdeBoy).toBeCloseTo(p.govdeBoy * 1.012, 9);
  expect([n.kolUst[0] - p.kolUst[0], n.kolUst[1] - p.kolUst[1]].map((x) => +x.toFixed(9))).toEqual([-0.025, 0.025]);
  expect(nefes(p, t, 0)).toEqual({ ...p, kolUst: [p.kolUst[0], p.kolUst[1]], boyunEgim: p.boyunEgim });
});
