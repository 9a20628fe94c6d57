// The stick figure's body: its frame, proportions, the pose record, forward kinematics, and
// mirroring and blending of poses. Also used by the main screen's animated scenes.

export interface Nokta {
  x: number;
  y: number;
}
export type Cift = [number, number];

// Figure frame in units, y downward; a unit on screen is (display height / 200) pixels.
export const figurKutusu = { en: 120, boy: 200 } as const;
export const zeminCizgisi = 170;

export const uzuvBoylari = {
  govde: 52,
  boyun: 22,
  basYaricapEn: 15,
  basYaricapBoy: 16,
  omuzOran: 0.86,
  kolUst: 22,
  kolAlt: 21,
  bacakUst: 29,
  bacakAlt: 29,
} as const;

export const cizgiKalinliklari = { govde: 6.4, kol: 5, bacak: 5.4, bas: 4.8, boyun: 2.8, ucOran: 0.55 } as const;
export const TITREME = 0.85;

export interface Poz {
  kok: Nokta;
  govdeEgim: number;
  govdeBoy: number;
  boyunEgim: number;
  boyunBoy: number;
  basEn: number;
  basBoy: number;
  basDonus: number;
  kolUst: Cift;
  kolUstBoy: Cift;
  kolAlt: Cift;
  kolAltBoy: Cift;
  bacakUst: Cift;
  bacakUstBoy: Cift;
  bacakAlt: Cift;
  bacakAltBoy: Cift;
}

export interface Iskelet {
  kalca: Nokta;
  govde: Nokta;
  omuz: Nokta;
  bas: Nokta;
  boyunUcu: Nokta;
  basEn: number;
  basBoy: number;
  basDonus: number;
  dirsek: [Nokta, Nokta];
  el: [Nokta, Nokta];
  diz: [Nokta, Nokta];
  ayak: [Nokta, Nokta];
}

export function notrPoz(): Poz {
  return {
    kok: { x: 60, y: 112 },
    govdeEgim: 0,
    govdeBoy: 1,
    boyunEgim: 0,
    boyunBoy: 1,
    basEn: 1,
    basBoy: 1,
    basDonus: 0,
    kolUst: [-0.38, 0.38],
    kolUstBoy: [1, 1],
    kolAlt: [-0.26, 0.26],
    kolAltBoy: [1, 1],
    bacakUst: [-0.15, 0.15],
    bacakUstBoy: [1, 1],
    bacakAlt: [-0.08, 0.08],
    bacakAltBoy: [1, 1],
  };
}

const ACILAR = ['kolUst', 'kolAlt', 'bacakUst', 'bacakAlt'] as const;
const BOYLAR = ['kolUstBoy', 'kolAltBoy', 'bacakUstBoy', 'bacakAltBoy'] as const;
const TEKLER = ['govdeEgim', 'govdeBoy', 'boyunEgim', 'boyunBoy', 'basEn', 'basBoy', 'basDonus'] as const;

export function pozuAynala(p: Poz): Poz {
  const q: Poz = { ...p, kok: { x: figurKutusu.en - p.kok.x, y: p.kok.y } };
  q.govdeEgim = -p.govdeEgim;
  q.boyunEgim = -p.boyunEgim;
  q.basDonus = -p.basDonus;
  for (const k of ACILAR) q[k] = [-p[k][1], -p[k][0]];
  for (const k of BOYLAR) q[k] = [p[k][1], p[k][0]];
  return q;
}

const ara = (a: number, b: number, t: number) => a + (b - a) * t;

export function pozKaristir(a: Poz, b: Poz, t: number): Poz {
  const q = { kok: { x: ara(a.kok.x, b.kok.x, t), y: ara(a.kok.y, b.kok.y, t) } } as Poz;
  for (const k of TEKLER) q[k] = ara(a[k], b[k], t);
  for (const k of [...ACILAR, ...BOYLAR]) q[k] = [ara(a[k][0], b[k][0], t), ara(a[k][1], b[k][1], t)];
  return q;
}

// Angles are measured from straight down, positive toward +x.
export const adim = (p: Nokta, a: number, n: number): Nokta => ({ x: p.x + Math.sin(a) * n, y: p.y + Math.cos(a) * n });
export const aci = (p: Nokta, q: Nokta) => Math.atan2(q.x - p.x, q.y - p.y);
// A point in the frame of direction a at p: `boy` along it, `yan` across.
export const cerceve = (p: Nokta, a: number, boy: number, yan: number): Nokta => ({
  x: p.x + Math.sin(a) * boy + Math.cos(a) * yan,
  y: p.y + Math.cos(a) * boy - Math.sin(a) * yan,
});
export const orta = (a: Nokta, b: Nokta, t = 0.5): Nokta => ({ x: ara(a.x, b.x, t), y: ara(a.y, b.y, t) });
export const uzaklik = (a: Nokta, b: Nokta) => Math.hypot(b.x - a.x, b.y - a.y);

// Where the neck meets the head outline: the ellipse point toward the neck base, 1 unit inward.
export function boyunUcuBul(bas: Nokta, govde: Nokta, rx: number, ry: number, donus: number): Nokta {
  const dx = govde.x - bas.x;
  const dy = govde.y - bas.y;
  const l = Math.hypot(dx, dy);
  if (!(l > 1e-9) || !(rx > 0) || !(ry > 0)) return { ...bas };
  // direction in the head's own frame (rotated back by the head turn)
  const c = Math.cos(-donus);
  const s = Math.sin(-donus);
  const ux = (dx * c - dy * s) / l;
  const uy = (dx * s + dy * c) / l;
  const r = 1 / Math.sqrt((ux * ux) / (rx * rx) + (uy * uy) / (ry * ry)) - 1;
  if (!(r > 0)) return { ...bas };
  return { x: bas.x + (dx / l) * r, y: bas.y + (dy / l) * r };
}

export function iskeletKur(p: Poz): Iskelet {
  const B = uzuvBoylari;
  const T = Math.PI + p.govdeEgim;
  const govde = adim(p.kok, T, B.govde * p.govdeBoy);
  const omuz = adim(p.kok, T, B.govde * p.govdeBoy * B.omuzOran);
  const bas = adim(govde, T + p.boyunEgim, B.boyun * p.boyunBoy);
  const basEn = B.basYaricapEn * p.basEn;
  const basBoy = B.basYaricapBoy * p.basBoy;
  const dirsek = [0, 1].map((i) => adim(omuz, p.kolUst[i], B.kolUst * p.kolUstBoy[i])) as [Nokta, Nokta];
  const el = [0, 1].map((i) => adim(dirsek[i], p.kolAlt[i], B.kolAlt * p.kolAltBoy[i])) as [Nokta, Nokta];
  const diz = [0, 1].map((i) => adim(p.kok, p.bacakUst[i], B.bacakUst * p.bacakUstBoy[i])) as [Nokta, Nokta];
  const ayak = [0, 1].map((i) => adim(diz[i], p.bacakAlt[i], B.bacakAlt * p.bacakAltBoy[i])) as [Nokta, Nokta];
  return {
    kalca: { ...p.kok },
    govde,
    omuz,
    bas,
    boyunUcu: boyunUcuBul(bas, govde, basEn, basBoy, p.basDonus),
    basEn,
    basBoy,
    basDonus: p.basDonus,
    dirsek,
    el,
    diz,
    ayak,
  };
}

export interface Sinirlar {
  sol: number;
  sag: number;
  ust: number;
  alt: number;
}

export function figurSinirlari(s: Iskelet): Sinirlar {
  const ps = [s.kalca, s.govde, s.omuz, ...s.dirsek, ...s.el, ...s.diz, ...s.ayak];
  const xs = ps.map((p) => p.x);
  const ys = ps.map((p) => p.y);
  return {
    sol: Math.min(...xs, s.bas.x - s.basEn),
    sag: Math.max(...xs, s.bas.x + s.basEn),
    ust: Math.min(...ys, s.bas.y - s.basBoy),
    alt: Math.max(...ys),
  };
}
