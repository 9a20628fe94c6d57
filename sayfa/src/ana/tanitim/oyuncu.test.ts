import { describe, expect, test } from 'vitest';
import { kemikBoylari } from '../../copadam';
import {
  aciYakinla,
  anahtarKarePozu,
  egriDegeri,
  egriler,
  ikiKemikIK,
  Oyuncu,
  pozAynala,
  pozVektoru,
  varsayilanPoz,
  vektordenPoz,
  yayAdimi,
  yayKur,
  yuruyusAyari,
  kosuAyari,
  yuruyusPozu,
} from './oyuncu';

// A small seeded source so the property cases are the same every run.
function rastgele(tohum: number) {
  let s = tohum >>> 0 || 1;
  return () => {
    s ^= s << 13;
    s ^= s >>> 17;
    s ^= s << 5;
    return (s >>> 0) / 2 ** 32;
  };
}

const DERECE = Math.PI / 180;

describe('spring follower', () => {
  test('a target one full turn away is already reached; +179° from −179° is 2° away', () => {
    const p = varsayilanPoz();
    const d = yayKur(p);
    const tam = { ...p, govdeEgim: 2 * Math.PI };
    yayAdimi(d, tam, 0.5);
    expect(d.x[2]).toBeCloseTo(0, 9);
    const e = yayKur({ ...p, govdeEgim: -179 * DERECE });
    yayAdimi(e, { ...p, govdeEgim: 179 * DERECE }, 2);
    expect(e.x[2]).toBeCloseTo(-181 * DERECE, 3);
  });
  test('release 0 snaps to the target and stops', () => {
    const d = yayKur(varsayilanPoz());
    const hedef = yuruyusPozu(0.3, kosuAyari);
    yayAdimi(d, hedef, 1 / 120, 0);
    pozVektoru(hedef).forEach((x, i) => expect(d.x[i]).toBeCloseTo(x, 12));
    expect(d.v.every((v) => v === 0)).toBe(true);
  });
  test('pose vector round trip', () => {
    const p = yuruyusPozu(0.7, yuruyusAyari);
    expect(vektordenPoz(pozVektoru(p))).toEqual(p);
    expect(pozAynala(pozAynala(p))).toEqual(p);
  });
});

describe('keyframes and curves', () => {
  test('one key answers its merged pose at every time; equal times do not divide by zero', () => {
    const taban = varsayilanPoz();
    const tek = [{ t: 1, poz: { govdeEgim: 0.4 } }];
    for (const t of [-5, 1, 9]) expect(anahtarKarePozu(taban, tek, t).govdeEgim).toBe(0.4);
    const ayni = [
      { t: 1, poz: { govdeEgim: 0.4 } },
      { t: 1, poz: { govdeEgim: 0.8 } },
    ];
    for (const t of [0.5, 1, 1.5]) expect(Number.isFinite(anahtarKarePozu(taban, ayni, t).govdeEgim)).toBe(true);
    expect(anahtarKarePozu(taban, ayni, 1.5).govdeEgim).toBe(0.8);
  });
  test('fields accumulate across keys; curves start at 0 and end at 1', () => {
    const p = anahtarKarePozu(varsayilanPoz(), [{ t: 0, poz: { basDonus: 0.3 } }, { t: 1, poz: { govdeEgim: 0.5 } }], 2);
    expect([p.basDonus, p.govdeEgim]).toEqual([0.3, 0.5]);
    for (const f of Object.values(egriler)) {
      expect(f(0)).toBeCloseTo(0, 9);
      expect(f(1)).toBeCloseTo(1, 9);
    }
    expect(egriDegeri([[0, 10], [2, 20, 'duz']], 1)).toBe(15);
    expect(egriDegeri([], 1)).toBe(0);
  });
});

describe('two-bone IK', () => {
  test('out of reach straightens towards the target; a target on the root is defined', () => {
    const c = ikiKemikIK({ x: 0, y: 0 }, { x: 100, y: 0 }, 22, 21, -1);
    expect(c.ust).toBeCloseTo(Math.PI / 2, 2);
    expect(c.alt).toBeCloseTo(Math.PI / 2, 2);
    const d = ikiKemikIK({ x: 5, y: 5 }, { x: 5, y: 5 }, 22, 21, 1);
    expect([d.ust, d.alt, d.eklem.x, d.eklem.y].every(Number.isFinite)).toBe(true);
  });
  test('a reachable hand target is met', () => {
    const o = new Oyuncu({ x: 100, y: 300 });
    const hedef = { x: 120, y: 230 };
    o.pozAdimi({ hedef: varsayilanPoz(), serbest: 0, ik: { el: [null, hedef] } }, 1 / 120);
    expect(o.iskelet.el[1].x).toBeCloseTo(hedef.x, 3);
    expect(o.iskelet.el[1].y).toBeCloseTo(hedef.y, 3);
  });
});

test('feet stand on the ground line for every pose, raised or lowered', () => {
  const r = rastgele(85);
  const o = new Oyuncu({ x: 0, y: 0 });
  for (let n = 0; n < 300; n++) {
    const p = yuruyusPozu(r(), r() < 0.5 ? yuruyusAyari : kosuAyari);
    p.kok = { x: (r() - 0.5) * 40, y: -20 - r() * 80 };
    p.govdeEgim = (r() - 0.5) * 1.2;
    o.saga = r() < 0.5;
    const zemin = (r() - 0.5) * 60;
    o.pozAdimi({ hedef: p, serbest: r() < 0.5 ? 0 : 1, zemin }, r() * 0.05);
    expect(o.ayakAlti()).toBeCloseTo(zemin, 9);
  }
});

describe('ragdoll hand-over', () => {
  const cevre = { en: 4000, taban: 400 };
  test('a fast fall hands back a spring no faster than 40 per second', () => {
    const o = new Oyuncu({ x: 200, y: 0 });
    o.pozAdimi({ hedef: varsayilanPoz() }, 1 / 120);
    for (let i = 0; i < 40; i++) o.fizikAdimi({ cevre }, 1 / 120);
    expect(o.kip).toBe('fizik');
    o.pozaDon();
    expect(o.kip).toBe('poz');
    expect(Math.max(...o.yay.v.map(Math.abs))).toBeLessThanOrEqual(40);
    expect(o.yer.y).toBeCloseTo(Math.max(o.iskelet.ayak[0].y, o.iskelet.ayak[1].y), 9);
  });
  test('switching to physics keeps the joints and momentum; a released pin regains its mass', () => {
    const o = new Oyuncu({ x: 200, y: 300 });
    o.pozAdimi({ hedef: varsayilanPoz() }, 1 / 120);
    const once = o.iskelet;
    o.fizigeGec();
    expect(o.parcacik(0)).toEqual(once.kalca);
    expect(o.ragdoll!.noktalar[0].ex).toEqual(o.onceki.kalca.x);
    o.fizikAdimi({ cevre, pinler: [{ i: 5, hedef: { x: 150, y: 250 } }] }, 1 / 120);
    expect(o.ragdoll!.noktalar[5].tersKutle).toBe(0);
    expect(o.parcacik(5)).toEqual({ x: 150, y: 250 });
    o.fizikAdimi({ cevre }, 1 / 120);
    expect(o.ragdoll!.noktalar[5].tersKutle).toBe(1);
  });
  test('stride follows the preset', () => {
    expect(kemikBoylari.bacakUst + kemikBoylari.bacakAlt).toBe(58);
    expect(aciYakinla(3 * Math.PI, 0)).toBeCloseTo(Math.PI, 9);
  });
});
