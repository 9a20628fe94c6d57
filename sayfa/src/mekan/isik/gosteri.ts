// The stage light show as pure functions of venue, time (ms) and light state: lamp levels
// (chases), colours (mixes), movements, strobe, lasers; plus the pyro and confetti triggers.
import { onayarRengi, type RGB } from '../isikOnayarlari';
import type { Mekan } from '../model';
import type { IsikNoktasi } from '../tur';
import type { IsikDurumu } from './durum';
import { konserSahnesi, lambaSayisi, lambaX, lensY, sahneOnu } from './sahne';

export const hizCarpani = (d: IsikDurumu): number => Math.pow(2, (d.hiz - 50) / 25);
export const huzmeCarpani = (d: IsikDurumu): number => 0.5 + d.zoom / 100;
export const vurus = (d: IsikDurumu, t: number): number => (t / 1000) * (d.tempo / 60);
export const lambaAcikMi = (d: IsikDurumu, k: number): boolean => ((d.maske >> (((k % 8) + 8) % 8)) & 1) === 1;
export function ozet(a: number, b: number): number {
  const v = Math.sin(127.1 * a + 311.7 * b) * 43758.5453;
  return v - Math.floor(v);
}
const mod = (a: number, n: number) => ((a % n) + n) % n;
const DUSUK = 0.08;

export function isikSiddeti(d: IsikDurumu, k: number, n: number, t: number): number {
  const r = vurus(d, t);
  const T = Math.floor(r);
  switch (d.kovala) {
    case 1: return mod(T, n) === k ? 1 : DUSUK;
    case 2: return 0.5 + 0.5 * Math.sin(2 * Math.PI * (r / 2 - k / n));
    case 3: return mod(T, Math.ceil(n / 2)) === Math.floor(Math.abs(k - (n - 1) / 2)) ? 1 : DUSUK;
    case 4: return ozet(k, Math.floor(2 * r)) > 0.55 ? 1 : DUSUK;
    case 5: return DUSUK + 0.92 * (1 - (r - T)) ** 2;
    case 6: return (k + T) % 2 === 0 ? 1 : DUSUK;
    default: return 1;
  }
}

export function isikRengi(d: IsikDurumu, k: number, n: number, t: number): RGB {
  const s = Math.floor((t * hizCarpani(d)) / 1600);
  const A = onayarRengi(d.renk, k + s);
  const B = onayarRengi(d.renk2, k + s);
  switch (d.karisim) {
    case 1: return k % 2 === 0 ? A : B;
    case 2: return k < n / 2 ? A : B;
    case 3: {
      const u = 0.5 - 0.5 * Math.cos(2 * Math.PI * (vurus(d, t) / 8 + k / n));
      return [0, 1, 2].map((i) => Math.round(A[i] + (B[i] - A[i]) * u)) as unknown as RGB;
    }
    case 4: return mod(Math.floor(vurus(d, t)), n) === k ? B : A;
    default: return A;
  }
}

// The beam's offset in tiles for amplitude a and depth dp.
export function isikHareketi(d: IsikDurumu, k: number, n: number, t: number, a: number, dp: number): { dx: number; dy: number } {
  const l = t * hizCarpani(d);
  const s = Math.sin;
  switch (d.desen) {
    case 1: return { dx: 1.3 * a * s(l / 600) * (k % 2 === 0 ? 1 : -1), dy: 0.25 * dp * Math.cos(l / 600) };
    case 2: { const f = l / 650 + (2 * Math.PI * k) / n; return { dx: a * Math.cos(f), dy: 0.35 * dp * s(f) }; }
    case 3: { const f = l / 800 + 0.6 * k; return { dx: a * s(f), dy: 0.3 * dp * s(2 * f) }; }
    case 4: return { dx: 1.2 * a * s(l / 900 + 1.3 * k), dy: 0.45 * dp + 4 * (0.5 + 0.5 * s(l / 700 + k)) };
    case 5: return { dx: (0.6 * s(l / 530 + 7.3 * k) + 0.4 * s(l / 1270 + 3.1 * k)) * a, dy: (0.6 * s(l / 610 + 5.7 * k) + 0.4 * s(l / 1430 + k)) * 0.3 * dp };
    default: return { dx: s(l / 700 + 2.1 * k) * a, dy: 0.3 * dp * s(l / 950 + k) };
  }
}

export const flasAcikMi = (d: IsikDurumu | null, t: number): boolean => !!d && d.flas && mod(t, 1000 / (1 + d.flasHiz / 50)) < 90;

export interface Lazer {
  kaynak: -1 | 0 | 1;
  aci: number;
  renk: RGB;
}

export function lazerler(d: IsikDurumu, t: number): Lazer[] {
  const v = hizCarpani(d);
  const out: { kaynak: -1 | 0 | 1; aci: number }[] = [];
  if (d.lazer === 1) for (let f = 0; f <= 6; f++) out.push({ kaynak: 0, aci: -0.9 + 0.3 * f + 0.25 * Math.sin((t * v) / 1500) });
  else if (d.lazer === 2) for (const f of [-1, 0, 1]) out.push({ kaynak: 0, aci: Math.sin((t * v) / 500) + 0.05 * f });
  else if (d.lazer === 3)
    for (let l = 0; l < 4; l++) {
      const a = 0.25 + 0.17 * l + 0.3 * Math.sin((t * v) / 900 + l);
      out.push({ kaynak: -1, aci: a }, { kaynak: 1, aci: -a });
    }
  return out.map((x, i) => ({ ...x, renk: onayarRengi(d.lazerRenk, i) }));
}

export interface Huzme {
  sx: number;
  sy: number;
  ex: number;
  ey: number;
  guc: number;
  renk: string;
  yari: number;
}

export function sahneIsiklari(m: Mekan, t: number, d: IsikDurumu | null): { isik: IsikNoktasi[]; huzme: Huzme[] } {
  const out = { isik: [] as IsikNoktasi[], huzme: [] as Huzme[] };
  const ks = konserSahnesi(m);
  if (!d || !ks || d.guc / 100 <= 0) return out;
  const g = d.guc / 100;
  const a = ks.sahne;
  const n = lambaSayisi(a);
  const f = huzmeCarpani(d);
  for (let k = 0; k < n; k++) {
    if (!lambaAcikMi(d, k)) continue;
    const M = (0.8 + 0.2 * Math.sin(t / 900 + 1.7 * k)) * g * isikSiddeti(d, k, n, t);
    if (M < 0.02) continue;
    const h = d.hareket ? isikHareketi(d, k, n, t, Math.min(3, 0.25 * a.w), a.h) : { dx: 0, dy: 0 };
    const px = lambaX(a, k, n) + h.dx;
    const py = a.y + 0.55 * a.h + h.dy;
    const sahnede = px >= a.x && px <= a.x + a.w && py >= a.y && py <= a.y + a.h;
    const ex = 32 * px;
    const ey = 24 * py - (sahnede ? 24 * a.yukseklik : 0);
    const renk = isikRengi(d, k, n, t);
    const hex = '#' + renk.map((c) => c.toString(16).padStart(2, '0')).join('');
    out.isik.push({ x: ex, y: ey, r: 48 * f, renk: hex, guc: M * (d.gobo ? 0.35 : 0.7) });
    out.huzme.push({ sx: Math.round(32 * lambaX(a, k, n)), sy: lensY(a), ex, ey, guc: M, renk: renk.join(','), yari: 25.6 * f });
  }
  return out;
}

// Trigger memory: a counter change from a known value starts the effect at that frame's time.
const tetik = { konfeti: -1, pyro: -1, konfetiAn: -Infinity, pyroAn: -Infinity };

export function tetikleriGuncelle(d: IsikDurumu | null, t: number): void {
  if (!d) {
    tetik.konfeti = tetik.pyro = -1;
    return;
  }
  if (tetik.konfeti >= 0 && d.konfeti !== tetik.konfeti) tetik.konfetiAn = t;
  if (tetik.pyro >= 0 && d.pyro !== tetik.pyro) tetik.pyroAn = t;
  tetik.konfeti = d.konfeti;
  tetik.pyro = d.pyro;
}

export const tetikZamanlari = (): { konfeti: number; pyro: number } => ({ konfeti: tetik.konfetiAn, pyro: tetik.pyroAn });

export function tetikleriSifirla(): void {
  Object.assign(tetik, { konfeti: -1, pyro: -1, konfetiAn: -Infinity, pyroAn: -Infinity });
}

export const PYRO_SURE = 1400;
export const KONFETI_SURE = 4800;

export function pyroZarfi(a: number): number {
  if (!(a >= 0 && a < PYRO_SURE)) return 0;
  return a < 140 ? a / 140 : Math.max(0, 1 - ((a - 140) / 1260) ** 1.6);
}

// Pyro and blinder lights for the lighting pass, besides the lamps.
export function gosteriIsiklari(m: Mekan, t: number, d: IsikDurumu | null): IsikNoktasi[] {
  const out = sahneIsiklari(m, t, d).isik;
  const ks = konserSahnesi(m);
  if (!d || !ks) return out;
  const { sahne: a, bolum: b } = ks;
  const on = sahneOnu(a);
  const e = pyroZarfi(t - tetik.pyroAn);
  if (e > 0) for (const p of [0.1, 0.35, 0.65, 0.9]) out.push({ x: 32 * (a.x + p * a.w), y: on - 20, r: 170, renk: '#ff9a40', guc: 0.9 * e });
  if (d.blinder)
    for (let y = a.y + a.h + 1.5; y < b.y + b.h; y += 3)
      for (let x = b.x + 1.5; x < b.x + b.w; x += 4) out.push({ x: 32 * x, y: 24 * y, r: 115.2, renk: '#fff0d0', guc: 0.8 });
  return out;
}

export { gosteriyiCiz } from './gosteriCiz';
