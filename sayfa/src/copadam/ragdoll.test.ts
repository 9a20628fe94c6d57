import { describe, expect, test } from 'vitest';
import { iskeletKur, notrPoz, pozuAynala } from './figur';
import { ragdollAdimi, ragdollAyagi, ragdollBirak, ragdollHizVer, ragdollIskeleti, ragdollKur, ragdollParcaNo as P, ragdollTut, type Ragdoll } from './ragdoll';

const TABAN = 400;
const kur = (kick: [number, number]) => {
  const s = iskeletKur({ ...notrPoz(), kolUst: [-1.4, 2.2], bacakUst: [0.5, -0.3] });
  const r = ragdollKur(s);
  ragdollHizVer(r, kick[0], kick[1]);
  return r;
};
// How far the stiff sticks are from their lengths: the limbs, the spine and the neck as a
// fraction of their length; the two links to the shoulder, which sits on the spine's line and
// takes the pull of the soft hip-head brace whenever the neck bends, in units.
const OMUZ_BAGLARI = new Set(['0-2', '1-2']);
const sapmalar = (r: Ragdoll) => {
  const c = r.cubuklar.filter((c) => c.tur === 'sabit' && c.sertlik === 1);
  const fark = (k: (typeof c)[number]) => Math.abs(Math.hypot(r.noktalar[k.a].x - r.noktalar[k.b].x, r.noktalar[k.a].y - r.noktalar[k.b].y) - k.boy);
  const omuz = (k: (typeof c)[number]) => OMUZ_BAGLARI.has(`${k.a}-${k.b}`);
  return {
    oran: Math.max(...c.filter((k) => !omuz(k)).map((k) => fark(k) / k.boy)),
    omuz: Math.max(...c.filter(omuz).map(fark)),
  };
};

describe('ragdoll', () => {
  test.each([
    ['dropped', [0, 0]],
    ['thrown sideways', [900, -600]],
    ['slammed down', [-300, 1400]],
    ['into the left wall', [-2600, 0]],
  ] as const)('%s: sticks hold within 1 %% after a second and no point sinks below the ground', (_, v) => {
    const r = kur([v[0], v[1]]);
    // a step up at x 100; its top counts only for points that were above it
    const zemin = (x: number, y: number) => (x > 100 && y <= 300 ? 300 : TABAN);
    for (let i = 0; i < 60; i++) {
      ragdollAdimi(r, 1 / 60, { en: 500, taban: TABAN, zemin });
      for (const p of r.noktalar) {
        expect(p.y).toBeLessThanOrEqual(TABAN + 1e-9);
        if (p.x > 100 && p.ey <= 300) expect(p.y).toBeLessThanOrEqual(300 + 1e-9);
        expect(p.x).toBeGreaterThanOrEqual(-60);
        expect(p.x).toBeLessThanOrEqual(560);
      }
    }
    const s = sapmalar(r);
    expect(s.oran).toBeLessThan(0.01);
    expect(s.omuz).toBeLessThan(0.6);
  });

  test('a pinned point is dragged toward its target and let go again', () => {
    const r = kur([0, 0]);
    ragdollTut(r, 60, 30);
    expect(r.tutulan).toBe(P.BAS);
    r.hedef = { x: 200, y: 100 };
    for (let i = 0; i < 240; i++) ragdollAdimi(r, 1 / 60, { en: 500, taban: TABAN });
    expect(r.noktalar[P.BAS].x).toBeCloseTo(200, 3);
    expect(r.noktalar[P.BAS].y).toBeCloseTo(100, 3);
    // after swinging a while it hangs: the feet well below the head
    expect(ragdollAyagi(r).y).toBeGreaterThan(150);
    ragdollBirak(r);
    expect(r.noktalar.every((p) => p.tersKutle === 1)).toBe(true);
  });

  test('its skeleton has the head upright when the body stands upright', () => {
    const s = ragdollIskeleti(ragdollKur(iskeletKur(pozuAynala(notrPoz()))));
    expect(s.basDonus).toBeCloseTo(0, 9);
    expect(s.boyunUcu.y - s.bas.y).toBeCloseTo(14, 9);
  });
});
