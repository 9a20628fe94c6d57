// The 12-point Verlet ragdoll the figure becomes when grabbed, thrown or after a hard landing.
// Also used by the main screen's animated scenes.
import { aci, type Iskelet, type Nokta } from './figur';

export const ragdollParcaNo = {
  KALCA: 0,
  GOVDE: 1,
  OMUZ: 2,
  BAS: 3,
  DIRSEK_SOL: 4,
  EL_SOL: 5,
  DIRSEK_SAG: 6,
  EL_SAG: 7,
  DIZ_SOL: 8,
  AYAK_SOL: 9,
  DIZ_SAG: 10,
  AYAK_SAG: 11,
} as const;
const P = ragdollParcaNo;

export const YERCEKIMI = 2100;

export interface RagdollNoktasi {
  x: number;
  y: number;
  ex: number;
  ey: number;
  tersKutle: number;
}
export interface Cubuk {
  a: number;
  b: number;
  boy: number;
  tur: 'sabit' | 'enAz';
  sertlik: number;
}
export interface Ragdoll {
  noktalar: RagdollNoktasi[];
  cubuklar: Cubuk[];
  tutulan: number | null;
  hedef: Nokta | null;
}
export interface RagdollSinirlari {
  en: number;
  taban: number;
  zemin?: (x: number, y: number) => number;
  tavan?: number;
}
export interface Cekis {
  hedefler: { nokta: number; x: number; y: number; agirlik: number }[];
  guc: number;
  sonum: number;
}

const SABIT: [number, number, number][] = [
  [P.KALCA, P.GOVDE, 1],
  [P.KALCA, P.OMUZ, 1],
  [P.GOVDE, P.OMUZ, 1],
  [P.GOVDE, P.BAS, 1],
  [P.KALCA, P.BAS, 0.35],
  [P.OMUZ, P.DIRSEK_SOL, 1],
  [P.DIRSEK_SOL, P.EL_SOL, 1],
  [P.OMUZ, P.DIRSEK_SAG, 1],
  [P.DIRSEK_SAG, P.EL_SAG, 1],
  [P.KALCA, P.DIZ_SOL, 1],
  [P.DIZ_SOL, P.AYAK_SOL, 1],
  [P.KALCA, P.DIZ_SAG, 1],
  [P.DIZ_SAG, P.AYAK_SAG, 1],
];
// [a, b, factor of the construction distance]
const EN_AZ: [number, number, number][] = [
  [P.OMUZ, P.EL_SOL, 0.28],
  [P.OMUZ, P.EL_SAG, 0.28],
  [P.KALCA, P.AYAK_SOL, 0.32],
  [P.KALCA, P.AYAK_SAG, 0.32],
  [P.AYAK_SOL, P.AYAK_SAG, 0.5],
  [P.DIZ_SOL, P.DIZ_SAG, 0.5],
];

export function iskeletNoktalari(s: Iskelet): Nokta[] {
  return [s.kalca, s.govde, s.omuz, s.bas, s.dirsek[0], s.el[0], s.dirsek[1], s.el[1], s.diz[0], s.ayak[0], s.diz[1], s.ayak[1]];
}

export function ragdollKur(s: Iskelet): Ragdoll {
  const noktalar = iskeletNoktalari(s).map((p) => ({ x: p.x, y: p.y, ex: p.x, ey: p.y, tersKutle: 1 }));
  const uz = (a: number, b: number) => Math.hypot(noktalar[a].x - noktalar[b].x, noktalar[a].y - noktalar[b].y);
  const cubuklar: Cubuk[] = [
    ...SABIT.map(([a, b, sertlik]): Cubuk => ({ a, b, boy: uz(a, b), tur: 'sabit', sertlik })),
    ...EN_AZ.map(([a, b, k]): Cubuk => ({ a, b, boy: Math.max(4, k * uz(a, b)), tur: 'enAz', sertlik: 0.8 })),
  ];
  return { noktalar, cubuklar, tutulan: null, hedef: null };
}

export function ragdollAdimi(r: Ragdoll, dt: number, sinir: RagdollSinirlari, cekis?: Cekis | null): void {
  const h = Math.min(dt, 1 / 30);
  const g = YERCEKIMI * h * h;
  const onceY = r.noktalar.map((p) => p.y);
  for (const p of r.noktalar) {
    if (p.tersKutle === 0) {
      if (!r.hedef) continue;
      const mx = (r.hedef.x - p.x) * 0.65;
      const my = (r.hedef.y - p.y) * 0.65;
      p.x += mx;
      p.y += my;
      p.ex = p.x - mx * 0.5;
      p.ey = p.y - my * 0.5;
      continue;
    }
    const vx = (p.x - p.ex) * 0.995;
    const vy = (p.y - p.ey) * 0.995;
    p.ex = p.x;
    p.ey = p.y;
    p.x += vx;
    p.y += vy + g;
  }
  if (cekis) {
    for (const t of cekis.hedefler) {
      const p = r.noktalar[t.nokta];
      if (!p || p.tersKutle === 0) continue;
      const f = Math.min(1, cekis.guc * t.agirlik);
      p.y -= f * g;
      const mx = (t.x - p.x) * f;
      const my = (t.y - p.y) * f;
      p.x += mx;
      p.y += my;
      p.ex += mx * 0.5;
      p.ey += my * 0.5;
      const s = cekis.sonum;
      p.ex = p.x - (p.x - p.ex) * s;
      p.ey = p.y - (p.y - p.ey) * s;
    }
  }
  const tavan = sinir.tavan ?? 0;
  const zeminler = r.noktalar.map((p, i) => (sinir.zemin ? sinir.zemin(p.x, onceY[i]) : sinir.taban));
  for (let gec = 0; gec < 8; gec++) {
    // resting points stay out of the ground between passes, or gravity's sag stays in the sticks
    if (gec) r.noktalar.forEach((p, i) => p.tersKutle && (p.y = Math.max(tavan, Math.min(zeminler[i], p.y))));
    for (const c of r.cubuklar) {
      const a = r.noktalar[c.a];
      const b = r.noktalar[c.b];
      const dx = b.x - a.x;
      const dy = b.y - a.y;
      const d = Math.hypot(dx, dy);
      if (d < 1e-6 || (c.tur === 'enAz' && d >= c.boy)) continue;
      const w = a.tersKutle + b.tersKutle;
      if (w === 0) continue;
      const k = ((d - c.boy) / d) * c.sertlik;
      a.x += dx * k * (a.tersKutle / w);
      a.y += dy * k * (a.tersKutle / w);
      b.x -= dx * k * (b.tersKutle / w);
      b.y -= dy * k * (b.tersKutle / w);
    }
  }
  r.noktalar.forEach((p, i) => {
    if (p.tersKutle === 0) return;
    const zemin = sinir.zemin ? sinir.zemin(p.x, onceY[i]) : sinir.taban;
    if (p.y > zemin || p.y < tavan) {
      p.y = p.y > zemin ? zemin : tavan;
      p.ey = p.y;
      p.ex = p.x - (p.x - p.ex) * 0.55;
    }
    if (p.x < -60 || p.x > sinir.en + 60) {
      const vx = p.x - p.ex;
      p.x = p.x < -60 ? -60 : sinir.en + 60;
      p.ex = p.x + 0.3 * vx;
    }
  });
}

export function ragdollIskeleti(r: Ragdoll): Iskelet {
  const n = r.noktalar.map((p) => ({ x: p.x, y: p.y }));
  const bas = n[P.BAS];
  const govde = n[P.GOVDE];
  const l = Math.hypot(govde.x - bas.x, govde.y - bas.y);
  const k = Math.min(15, 16) - 1;
  let donus = Math.PI - aci(govde, bas);
  donus = Math.atan2(Math.sin(donus), Math.cos(donus));
  return {
    kalca: n[P.KALCA],
    govde,
    omuz: n[P.OMUZ],
    bas,
    boyunUcu: l > 1e-9 ? { x: bas.x + ((govde.x - bas.x) / l) * k, y: bas.y + ((govde.y - bas.y) / l) * k } : { ...bas },
    basEn: 15,
    basBoy: 16,
    basDonus: donus,
    dirsek: [n[P.DIRSEK_SOL], n[P.DIRSEK_SAG]],
    el: [n[P.EL_SOL], n[P.EL_SAG]],
    diz: [n[P.DIZ_SOL], n[P.DIZ_SAG]],
    ayak: [n[P.AYAK_SOL], n[P.AYAK_SAG]],
  };
}

export function ragdollAyagi(r: Ragdoll): Nokta {
  const a = r.noktalar[P.AYAK_SOL];
  const b = r.noktalar[P.AYAK_SAG];
  return { x: (a.x + b.x) / 2, y: Math.max(a.y, b.y) };
}

export function ragdollTut(r: Ragdoll, x: number, y: number): void {
  if (r.tutulan !== null) r.noktalar[r.tutulan].tersKutle = 1;
  let en = 0;
  r.noktalar.forEach((p, i) => {
    const q = r.noktalar[en];
    if (Math.hypot(p.x - x, p.y - y) < Math.hypot(q.x - x, q.y - y)) en = i;
  });
  r.tutulan = en;
  r.noktalar[en].tersKutle = 0;
  r.hedef = { x, y };
}

export function ragdollSurukle(r: Ragdoll, x: number, y: number): void {
  if (r.tutulan !== null) r.hedef = { x, y };
}

export function ragdollBirak(r: Ragdoll): void {
  if (r.tutulan !== null) r.noktalar[r.tutulan].tersKutle = 1;
  r.tutulan = null;
  r.hedef = null;
}

// Velocities are written as previous positions one 60th of a second back.
export function ragdollHizVer(r: Ragdoll, vx: number, vy: number): void {
  for (const p of r.noktalar) {
    p.ex = p.x - vx / 60;
    p.ey = p.y - vy / 60;
  }
}

export function ragdollItki(r: Ragdoll, nokta: number, vx: number, vy: number): void {
  const p = r.noktalar[nokta];
  if (!p || p.tersKutle === 0) return;
  p.ex -= vx / 60;
  p.ey -= vy / 60;
}
