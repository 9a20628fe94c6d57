// Chapter 1 of the trace story, the desk at night: what the pencil has drawn by each story
// time, where the pencil (or eraser) is, the falling pencil, the camera and the lights. Every
// value is a function of the story time, so scrolling back un-draws exactly.
import { iskeletKur, kucukVarsayilanPoz, type Iskelet, type Poz } from '../../../copadam';
import { ilerleme, kolay } from './bolum2';

export type V3 = [number, number, number];

// Mulberry32: the page's notes and marks are the same on every machine.
export function mulberry32(tohum: number): () => number {
  let a = tohum >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export const SAYFA_EN = 1536;
export const SAYFA_BOY = 1048;

export const ANLAR = {
  notalar: [7.3, 15],
  figurler: [19.6, 25],
  ok: [25.6, 27.4],
  telefon: [28, 30.2],
  silme: [34.2, 37.2],
  kalemDuser: 37.9,
  lambaSoner: 40.3,
  karanlikSon: 42.6,
  toz: [43.4, 49],
  damla: 49.4,
  dalis: 49.6,
  gecis: [51.2, 52.6],
} as const;

export const YERLER = {
  kendi: [0.665, 0.862],
  arkadas: [0.775, 0.862],
  ok: [0.84, 0.31],
  dalis: [0.585, 0.862],
} as const;

export const FIGUR_OLCEK = 1.32;
export const PORTEL = { sol: [0.06, 0.455], sag: [0.545, 0.94], aralik: 0.0115 } as const;
export const portelUstu = (k: number) => 0.1 + 0.125 * k;

export interface Nota {
  u: number;
  v: number;
  egim: number;
  sap: boolean;
  // 0..5 left page, 6..8 right page
  portel: number;
}

// 76 notes: nine on each left stave, nine on the first two right staves, four on the third.
export function notalarKur(): Nota[] {
  const r = mulberry32(42);
  const sayilar = [9, 9, 9, 9, 9, 9, 9, 9, 4];
  const l: Nota[] = [];
  sayilar.forEach((n, p) => {
    const sag = p >= 6;
    const k = sag ? p - 6 : p;
    const [a, b] = sag ? PORTEL.sag : PORTEL.sol;
    const ust = portelUstu(k);
    for (let i = 0; i < n; i++) {
      const u = a + 0.025 + ((i + 0.5) * (b - a - 0.03)) / 9.4 + (r() * 2 - 1) * 0.002;
      const c = Math.round(2 + 3 * Math.sin(0.9 * i + 1.7 * k) + (r() * 2 - 1));
      const v = ust + 4 * PORTEL.aralik - (c * PORTEL.aralik) / 2;
      const egim = -0.38 + (r() * 2 - 1) * 0.06;
      l.push({ u, v, egim, sap: r() <= 0.88, portel: p });
    }
  });
  return l;
}

const uzerine = (k: Partial<Poz>): Poz => ({ ...kucukVarsayilanPoz(), ...k });
export const KENDI_POZU = uzerine({ govdeEgim: 0.05, boyunEgim: 0.15, kolUst: [-1, 0.55], kolAlt: [-2.15, -0.7] });
export const ARKADAS_POZU = uzerine({ govdeEgim: -0.06, boyunEgim: -0.1, kolUst: [-0.35, 2.35], kolAlt: [-0.2, 2.95] });

export type Parca =
  | { tur: 'elips'; m: { x: number; y: number }; rx: number; ry: number; aci: number; boy: number }
  | { tur: 'cizgi'; a: { x: number; y: number }; b: { x: number; y: number }; boy: number; kemik: number };

// A figure's skeleton joints in page pixels: the local point (60, 170) on the place, ×1.32.
export function sayfaIskeleti(poz: Poz, yer: readonly [number, number]): Iskelet {
  const s = iskeletKur(poz);
  const ox = yer[0] * SAYFA_EN;
  const oy = yer[1] * SAYFA_BOY;
  const n = (p: { x: number; y: number }) => ({ x: ox + (p.x - 60) * FIGUR_OLCEK, y: oy + (p.y - 170) * FIGUR_OLCEK });
  return {
    ...s,
    kalca: n(s.kalca),
    govde: n(s.govde),
    omuz: n(s.omuz),
    bas: n(s.bas),
    boyunUcu: n(s.boyunUcu),
    basEn: s.basEn * FIGUR_OLCEK,
    basBoy: s.basBoy * FIGUR_OLCEK,
    dirsek: [n(s.dirsek[0]), n(s.dirsek[1])],
    el: [n(s.el[0]), n(s.el[1])],
    diz: [n(s.diz[0]), n(s.diz[1])],
    ayak: [n(s.ayak[0]), n(s.ayak[1])],
  };
}

const cizgi = (a: { x: number; y: number }, b: { x: number; y: number }, kemik: number): Parca => ({ tur: 'cizgi', a, b, boy: Math.hypot(b.x - a.x, b.y - a.y), kemik });

// The drawable parts of a figure, in drawing order; `kemik` names the limb shape of the
// hand-drawn figure (index into its limb list) a line stands for, −1 for the guitar's neck.
export function figurParcalari(s: Iskelet, gitar: boolean): Parca[] {
  const l: Parca[] = [
    { tur: 'elips', m: s.bas, rx: s.basEn, ry: s.basBoy, aci: s.basDonus, boy: Math.PI * (s.basEn + s.basBoy) },
    cizgi(s.boyunUcu, s.govde, 9),
    cizgi(s.govde, s.kalca, 4),
    cizgi(s.omuz, s.dirsek[0], 2),
    cizgi(s.dirsek[0], s.el[0], 3),
    cizgi(s.omuz, s.dirsek[1], 7),
    cizgi(s.dirsek[1], s.el[1], 8),
    cizgi(s.kalca, s.diz[0], 0),
    cizgi(s.diz[0], s.ayak[0], 1),
    cizgi(s.kalca, s.diz[1], 5),
    cizgi(s.diz[1], s.ayak[1], 6),
  ];
  if (gitar) {
    const m = { x: s.kalca.x + 9 * FIGUR_OLCEK, y: s.kalca.y - 6 * FIGUR_OLCEK };
    const rx = 7 * FIGUR_OLCEK;
    const ry = 5 * FIGUR_OLCEK;
    l.push({ tur: 'elips', m, rx, ry, aci: -0.5, boy: Math.PI * (rx + ry) });
    l.push(cizgi(m, s.el[0], -1));
  }
  return l;
}

export const BOSLUK = 26;

export interface Sira {
  parca: Parca;
  kimin: 'kendi' | 'arkadas';
  // distance along the sequence where the part starts (after its gap)
  bas: number;
}

// Own figure then the friend, each part after a gap; the figures' progress walks `toplam`.
export function cizimSirasi(): { sira: Sira[]; toplam: number } {
  const sira: Sira[] = [];
  let d = 0;
  for (const [kimin, poz, yer, gitar] of [
    ['kendi', KENDI_POZU, YERLER.kendi, true],
    ['arkadas', ARKADAS_POZU, YERLER.arkadas, false],
  ] as const) {
    for (const parca of figurParcalari(sayfaIskeleti(poz, yer), gitar)) {
      d += BOSLUK;
      sira.push({ parca, kimin, bas: d });
      d += parca.boy;
    }
  }
  return { sira, toplam: d };
}

export const parcaIlerlemesi = (s: Sira, figurler: number, toplam: number) => Math.min(1, Math.max(0, (figurler * toplam - s.bas) / s.parca.boy));

export interface Ilerlemeler {
  notalar: number;
  figurler: number;
  ok: number;
  silme: number;
}

export function ilerlemeler(t: number): Ilerlemeler {
  return {
    notalar: ilerleme(t, ...ANLAR.notalar),
    figurler: ilerleme(t, ...ANLAR.figurler),
    ok: ilerleme(t, ...ANLAR.ok),
    silme: ilerleme(t, ...ANLAR.silme),
  };
}

// The page texture changes only when this key does.
export const sayfaAnahtari = (i: Ilerlemeler) =>
  [Math.round(i.notalar * 76 * 24), Math.round(i.figurler * 900), Math.round(i.ok * 160), Math.round(i.silme * 240)].join('/');

// The arrow's line and the eraser's strokes, in page pixels.
export const OK = { u0: 0.77, u1: 0.87, v: YERLER.ok[1], ciziliPay: 1 / 1.6, harfBas: 0.66 } as const;
export function okNoktasi(l: number): { x: number; y: number } {
  const x0 = OK.u0 * SAYFA_EN;
  const x1 = OK.u1 * SAYFA_EN;
  const y = OK.v * SAYFA_BOY;
  return { x: x0 + (x1 - x0) * l, y: y - Math.sin(Math.PI * l) * 14 + Math.sin(3 * l) * 2 };
}

export interface SilgiIzi {
  x: number;
  y: number;
  baski: number;
  yon: number;
  ici: number;
}
export const SILGI_VURUS = 20;
export const SILGI_DAMGA = 34;
// The eraser at erasing progress p: stroke i runs back and forth across the friend.
export function silgiNoktasi(p: number): SilgiIzi {
  const q = Math.min(SILGI_VURUS - 1e-9, Math.max(0, p * SILGI_VURUS));
  const i = Math.floor(q);
  const ici = q - i;
  const r = mulberry32(400 + i);
  const yon = i % 2 === 0 ? 1 : -1;
  const fx = YERLER.arkadas[0] * SAYFA_EN;
  const x = fx + (r() * 2 - 1) * 7 - Math.cos(Math.PI * ici) * (46 + 22 * r()) * yon;
  const ust = (YERLER.arkadas[1] - 0.205) * SAYFA_BOY;
  const y = ust + (0.5 - 0.5 * Math.cos(2 * Math.PI * 1.15 * p)) * 0.215 * SAYFA_BOY + (r() * 2 - 1) * 8 + ici * yon * 7;
  return { x, y, baski: 0.55 + 0.45 * Math.abs(Math.sin(1.7 * i + 0.4)), yon, ici };
}

export interface KalemYeri {
  u: number;
  v: number;
  kalk: number;
  egim: number;
}

const NOTALAR = notalarKur();
const SIRA = cizimSirasi();
const sayfaya = (p: { x: number; y: number }): [number, number] => [p.x / SAYFA_EN, p.y / SAYFA_BOY];
const yumusak = kolay;

function notaKalemi(n: number): KalemYeri {
  const q = Math.min(75.999999, Math.max(0, n * 76));
  const s = Math.floor(q);
  const f = q - s;
  const not = NOTALAR[s];
  const x = not.u * SAYFA_EN;
  const y = not.v * SAYFA_BOY;
  const px = (dx: number, dy: number): KalemYeri => ({ u: (x + dx) / SAYFA_EN, v: (y + dy) / SAYFA_BOY, kalk: 0, egim: 0 });
  if (f < 0.45) {
    const a = (f / 0.45) * 1.6 * 2 * Math.PI;
    const k = 1 - 0.6 * (f / 0.45);
    return px(Math.cos(a) * 7.5 * k, Math.sin(a) * 5.2 * k);
  }
  if (f < 0.5) return { ...px(((f - 0.45) / 0.05) * 6.5, 0), kalk: 0.05 };
  const sapUcu = not.sap ? 30 : 0;
  if (f < 0.75) return px(6.5, -1 - ((f - 0.5) / 0.25) * sapUcu);
  const sonraki = NOTALAR[s + 1];
  if (!sonraki || n >= 1) return px(6.5, -1 - sapUcu);
  const g = (f - 0.75) / 0.25;
  const a = px(6.5, -1 - sapUcu);
  return { u: a.u + (sonraki.u - a.u) * g, v: a.v + (sonraki.v - a.v) * g, kalk: Math.sin(Math.PI * g) * 0.45, egim: 0 };
}

function parcaNoktasi(p: Parca, f: number): [number, number] {
  if (p.tur === 'cizgi') return sayfaya({ x: p.a.x + (p.b.x - p.a.x) * f, y: p.a.y + (p.b.y - p.a.y) * f });
  const a = -Math.PI / 2 + f * 2 * Math.PI;
  const c = Math.cos(p.aci);
  const s = Math.sin(p.aci);
  const ex = Math.cos(a) * p.rx;
  const ey = Math.sin(a) * p.ry;
  return sayfaya({ x: p.m.x + ex * c - ey * s, y: p.m.y + ex * s + ey * c });
}

function figurKalemi(fi: number): KalemYeri {
  const d = fi * SIRA.toplam;
  let onceki = notaKalemi(1);
  for (const s of SIRA.sira) {
    const [bu, bv] = parcaNoktasi(s.parca, 0);
    if (d < s.bas) {
      const g = yumusak(1 - (s.bas - d) / BOSLUK);
      return { u: onceki.u + (bu - onceki.u) * g, v: onceki.v + (bv - onceki.v) * g, kalk: Math.sin(Math.PI * g) * 0.5, egim: 0 };
    }
    const f = Math.min(1, (d - s.bas) / s.parca.boy);
    const [u, v] = parcaNoktasi(s.parca, f);
    if (f < 1) return { u, v, kalk: 0, egim: 0 };
    onceki = { u, v, kalk: 0, egim: 0 };
  }
  return onceki;
}

function okKalemi(o: number): KalemYeri {
  const okSonu = okNoktasi(1);
  if (o < 0.625) return { ...sayfayaK(okNoktasi(o / 0.625)), kalk: 0, egim: 0 };
  const harf = { x: okSonu.x + 14, y: okSonu.y + 4 };
  if (o < 0.66) {
    const g = (o - 0.625) / 0.035;
    return { u: (okSonu.x + (harf.x - okSonu.x) * g) / SAYFA_EN, v: (okSonu.y + (harf.y - okSonu.y) * g) / SAYFA_BOY, kalk: Math.sin(Math.PI * g) * 0.4, egim: 0 };
  }
  const g = (o - 0.66) / 0.34;
  const x = harf.x + g * 0.034 * SAYFA_EN;
  const y = harf.y - 10 + Math.sin(g * 40) * 6;
  return { u: x / SAYFA_EN, v: y / SAYFA_BOY, kalk: g > 0.97 ? 0.3 : 0, egim: 0 };
}
const sayfayaK = (p: { x: number; y: number }) => ({ u: p.x / SAYFA_EN, v: p.y / SAYFA_BOY });

function silgiKalemi(p: number): KalemYeri {
  const s = silgiNoktasi(p);
  return { u: s.x / SAYFA_EN, v: s.y / SAYFA_BOY, kalk: 0.02 + (1 - s.baski) * 0.08, egim: Math.sin(Math.PI * s.ici) * s.yon * 0.28 };
}

// Each beat's window, faded in over the 0.7 s before and out over the 0.7 s after.
const pencere = (t: number, [a, b]: readonly [number, number]) => Math.min(ilerleme(t, a - 0.7, a), 1 - ilerleme(t, b, b + 0.7));

export interface Arac {
  gorunur: number;
  silgi: boolean;
  uc: V3;
  yon: V3;
  kalem: KalemYeri;
}

const normalize = (v: V3): V3 => {
  const l = Math.hypot(...v) || 1;
  return [v[0] / l, v[1] / l, v[2] / l];
};
const E = normalize([0.55, 0.62, 0.56]);
export const sayfadanMasaya = (u: number, v: number): [number, number] => [-22 + 44 * u, -15 + 30 * v];

// The tool in hand: which beat it serves, where its tip stands, which way it leans.
export function aracZamani(t: number): Arac {
  const i = ilerlemeler(t);
  const gorunur = Math.max(pencere(t, ANLAR.notalar), pencere(t, ANLAR.figurler), pencere(t, ANLAR.ok), pencere(t, ANLAR.silme));
  const kalem =
    t < ANLAR.figurler[0] - 0.7 ? notaKalemi(i.notalar) : t < ANLAR.ok[0] - 0.35 ? figurKalemi(i.figurler) : t < ANLAR.silme[0] - 0.7 ? okKalemi(i.ok) : silgiKalemi(i.silme);
  const yon = normalize([E[0] + kalem.egim, E[1], E[2]]);
  const [x, z] = sayfadanMasaya(kalem.u, kalem.v);
  const geri = 1 - yumusak(gorunur);
  const uc: V3 = [x + yon[0] * 26 * geri, 0.83 + kalem.kalk + yon[1] * 26 * geri + 3 * geri, z + yon[2] * 26 * geri];
  return { gorunur, silgi: t >= 33.4 && t < 38, uc, yon, kalem };
}

// The dropped pencil: a fall from 5 cm, three bounces at 0.32 of the speed, rolling aside.
export function dusenKalem(t: number): { gorunur: boolean; uc: V3; son: V3; donus: number } {
  const s = Math.max(0, t - ANLAR.kalemDuser);
  const g = 981;
  const s0 = Math.sqrt(10 / g);
  let y: number;
  let x = 0;
  if (s < s0) y = 5 - 0.5 * g * s * s;
  else {
    let tau = s - s0;
    let v = g * s0 * 0.32;
    y = 0;
    for (let k = 0; k < 3; k++) {
      const sure = (2 * v) / g;
      if (tau < sure) {
        y = v * tau - 0.5 * g * tau * tau;
        break;
      }
      tau -= sure;
      v *= 0.32;
    }
    x = (9 / 1.9) * (1 - Math.exp(-1.9 * (s - s0))) * 0.75;
  }
  return { gorunur: t >= ANLAR.kalemDuser, uc: [x + 7, 0.38 + y, 18.5 + 0.1 * x], son: [x + 23, 0.38 + 0.6 * y, 22 + 0.1 * x], donus: x / 0.37 };
}

type Anahtar = [number, V3, V3, number];
export const KAMERA: readonly Anahtar[] = [
  [0, [0, 64, 108], [0, 3, -6], 0.42],
  [6.4, [-5, 38, 50], [-6, 1, -5], 0.4],
  [8.2, [-13, 15, 14.6], [-13, 0.8, -3.4], 0.42],
  [14.6, [-6, 16, 15.6], [-6, 0.8, -2.4], 0.42],
  [16.2, [3, 30, 42], [1, 2, -3], 0.42],
  [18.8, [4, 28, 38], [2, 2, -2], 0.42],
  [20.4, [10.12, 14, 26], [10.12, 0.8, 8], 0.4],
  [25.1, [11.12, 13.5, 25], [11.12, 0.8, 8], 0.4],
  [26.2, [13.96, 12, 8.3], [13.96, 0.8, -5.7], 0.42],
  [27.8, [14.96, 12, 7.3], [14.96, 0.8, -5.7], 0.42],
  [29, [27, 24, 42], [27, 1, 13], 0.42],
  [30.8, [25, 27, 46], [23, 1, 10], 0.42],
  [33.2, [15, 22, 32], [13, 1, 6], 0.42],
  [34.3, [12.1, 12, 24.06], [12.1, 0.8, 9.06], 0.4],
  [37.3, [12.6, 12, 23.06], [12.6, 0.8, 9.06], 0.4],
  [38.6, [11, 30, 44], [10, 1, 6], 0.42],
  [41.6, [6, 36, 54], [4, 1, 1], 0.42],
  [43, [0, 46, 66], [0, 2, -4], 0.42],
  [49.6, [1, 44, 62], [3, 1.5, 0], 0.42],
  [51.2, [3.74, 15, 20.86], [3.74, 0.8, 10.36], 0.4],
  [52.6, [3.74, 5.5, 13.06], [3.74, 0.8, 10.86], 0.4],
];

// Monotone cubic Hermite through (ts, vs): no overshoot between keys, flat at both ends.
export function monotonHermite(ts: readonly number[], vs: readonly number[], t: number): number {
  const n = ts.length;
  if (t <= ts[0]) return vs[0];
  if (t >= ts[n - 1]) return vs[n - 1];
  const egim = (i: number) => (vs[i + 1] - vs[i]) / (ts[i + 1] - ts[i]);
  const teget = (i: number) => {
    if (i === 0 || i === n - 1) return 0;
    const a = egim(i - 1);
    const b = egim(i);
    if (a === 0 || b === 0 || Math.sign(a) !== Math.sign(b)) return 0;
    const m = (vs[i + 1] - vs[i - 1]) / (ts[i + 1] - ts[i - 1]);
    return Math.sign(m) * Math.min(Math.abs(m), 3 * Math.min(Math.abs(a), Math.abs(b)));
  };
  let i = 0;
  while (t >= ts[i + 1]) i++;
  const h = ts[i + 1] - ts[i];
  const s = (t - ts[i]) / h;
  const s2 = s * s;
  const s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * vs[i] + (s3 - 2 * s2 + s) * h * teget(i) + (-2 * s3 + 3 * s2) * vs[i + 1] + (s3 - s2) * h * teget(i + 1);
}

const KAMERA_T = KAMERA.map((k) => k[0]);
const KAMERA_SERI = [0, 1, 2].flatMap((j) => [KAMERA.map((k) => k[1][j]), KAMERA.map((k) => k[2][j])]).concat([KAMERA.map((k) => k[3])]);
const w = (a: number, p: number) => 0.5 * Math.sin(0.61 * a + p) + 0.3 * Math.sin(1.37 * a + 2.1 * p) + 0.12 * Math.sin(2.9 * a + 3.7 * p);

export interface Kamera {
  konum: V3;
  hedef: V3;
  tan: number;
}

export function kameraZamani(t: number): Kamera {
  const d = KAMERA_SERI.map((s) => monotonHermite(KAMERA_T, s, t));
  const konum: V3 = [d[0], d[2], d[4]];
  const hedef: V3 = [d[1], d[3], d[5]];
  const genlik = Math.hypot(konum[0] - hedef[0], konum[1] - hedef[1], konum[2] - hedef[2]) * 0.0045 * (1 - ilerleme(t, ...ANLAR.gecis));
  return {
    konum: [konum[0] + w(t, 0) * genlik, konum[1] + 0.7 * w(t, 1.3) * genlik, konum[2] + w(t, 2.6) * genlik],
    hedef: [hedef[0] + 0.6 * w(t, 4.1) * genlik, hedef[1], hedef[2] + 0.6 * w(t, 5.2) * genlik],
    tan: d[6],
  };
}

export interface Bolum1Karesi {
  t: number;
  kamera: Kamera;
  lamba: number;
  ay: number;
  soguk: number;
  toz: number;
  telefon: { x: number; z: number; kalk: number; ekran: number };
  sutun: { x: number; z: number; guc: number };
  islak: { x: number; z: number; yaricap: number; var: boolean };
  karartma: number;
  gecis: number;
  arac: Arac;
  dusen: ReturnType<typeof dusenKalem>;
}

export function bolum1Karesi(t: number): Bolum1Karesi {
  const L = ANLAR.lambaSoner;
  const lamba = t >= L ? 0 : t > L - 0.35 && Math.sin(90 * (t - L)) > 0.2 ? 0.25 : 1;
  const s = ilerleme(t, 42.0, 49.6);
  const calar = t >= ANLAR.telefon[0] && t < ANLAR.telefon[1];
  const [dx, dz] = sayfadanMasaya(...YERLER.dalis);
  let karartma = 1 - ilerleme(t, 0.2, 2.8);
  if (t >= 40.3) karartma = t < 40.8 ? ilerleme(t, 40.3, 40.8) : 1 - ilerleme(t, 42.4, 44.0);
  return {
    t,
    kamera: kameraZamani(t),
    lamba,
    ay: t < L ? 0.18 : 0.32 + 0.12 * Math.sin(5 * Math.PI * s + 1),
    soguk: t < ANLAR.karanlikSon ? 0.4 : 0.5 + 0.5 * Math.sin(5 * Math.PI * s),
    toz: yumusak(ilerleme(t, ...ANLAR.toz)),
    telefon: { x: 27 + (calar ? 0.12 * Math.sin(160 * t) : 0), z: 13, kalk: 60 * yumusak(ilerleme(t, 30.2, 30.9)), ekran: calar ? (Math.sin(8 * t) > 0 ? 1 : 0.82) : 0 },
    sutun: { x: dx + 2.5, z: dz - 1.5, guc: ilerleme(t, 48, 50.6) ** 2 * (1 - ilerleme(t, 50.4, 52.6)) ** 2 },
    islak: { x: dx - 1.2, z: dz + 0.2, yaricap: 0.15 + 1.6 * yumusak(ilerleme(t, 49.4, 51.6)), var: t >= ANLAR.damla },
    karartma,
    gecis: ilerleme(t, ...ANLAR.gecis),
    arac: aracZamani(t),
    dusen: dusenKalem(t),
  };
}
