import { expect, test } from 'vitest';
import { Asilma, ASILMA_SONU, TUTAMAK, TUTAMAK_X } from './asilma';
import { kepenkAlti, ReklamAkisi } from './reklamAkisi';
import { frenBasi, kosuX, ZEMIN } from './reklamKaresi';

// Plays "Kepenk" from its start with the given frame sizes until the hang ends.
function oynat(kareler: number[]): Asilma {
  const a = new Asilma();
  const akis = new ReklamAkisi(true, (no, t) => no === 2 && t <= ASILMA_SONU && a.adim(), (no) => no === 2 && a.baslat(), 2);
  let i = 0;
  while (akis.t < ASILMA_SONU + 0.1) akis.ilerle(kareler[i++ % kareler.length]);
  return a;
}

test('the hang swings the same whatever the frame sizes: playing equals stepping', () => {
  const a = oynat([1 / 60]);
  const b = oynat([0.013, 0.031, 0.002, 0.07]);
  expect(b.zaman).toBeCloseTo(a.zaman, 9);
  expect(b.iskelet).toEqual(a.iskelet);
});

test('hanging: the hands stay on the handle as it comes down, the body below it and above the floor', () => {
  const a = new Asilma();
  a.baslat();
  for (let n = 0; n < ASILMA_SONU * 120 - 1; n++) {
    a.adim();
    const bar = kepenkAlti(a.zaman) + TUTAMAK;
    const s = a.iskelet;
    const eller = [s.el[0], s.el[1]].sort((p, q) => p.x - q.x);
    expect(eller.map((e) => [Math.round(e.x), Math.round(e.y)])).toEqual([
      [TUTAMAK_X - 27, Math.round(bar)],
      [TUTAMAK_X + 27, Math.round(bar)],
    ]);
    expect(s.kalca.y).toBeGreaterThan(bar);
    expect(Math.max(s.ayak[0].y, s.ayak[1].y)).toBeLessThanOrEqual(ZEMIN + 1e-6);
  }
});

test('the run-in: full speed until the brake, then a constant deceleration to a stop', () => {
  expect(kosuX(0)).toBe(1030);
  expect(kosuX(frenBasi)).toBeCloseTo(640, 9);
  const dur = 640 - (430 * 0.42) / 2;
  expect(kosuX(frenBasi + 0.42)).toBeCloseTo(dur, 9);
  expect(kosuX(3)).toBeCloseTo(dur, 9);
  // speed falls linearly while braking
  const hiz = (t: number) => (kosuX(t - 1e-4) - kosuX(t + 1e-4)) / 2e-4;
  expect(hiz(frenBasi + 0.21)).toBeCloseTo(215, 1);
});
