// Chapter 2 of the trace story, the paper walk: where the drawn figure is, how it stands at
// each story time, and the frame's other values. Every value is a function of the time (and
// the page clock for breathing), so scrolling back un-draws exactly.
import { iskeletKur, iskeletKutusu, kucukVarsayilanPoz, pozAra, type Poz } from '../../../copadam';

export const ZEMIN = 170;
export const YERLER = { damla1: -58, tokezleme: 205, leke: 548, damla2: 662, kenar: 820 } as const;

export const kolay = (x: number) => {
  const u = Math.min(1, Math.max(0, x));
  return u * u * (3 - 2 * u);
};
export const ilerleme = (t: number, a: number, b: number) => Math.min(1, Math.max(0, (t - a) / (b - a)));

// [start, end, from, to]: linear within, held between.
const X_ARALIKLARI: readonly [number, number, number, number][] = [
  [69.6, 77, 0, 190],
  [77, 81, 190, 227],
  [81, 90.5, 227, 492],
  [90.5, 91.7, 492, 512],
  [98.5, 102.2, 512, 625],
  [108, 113, 625, 735],
];

export function figurX(t: number): number {
  let x = 0;
  for (const [a, b, x0, x1] of X_ARALIKLARI) {
    if (t <= a) return x;
    x = t >= b ? x1 : x0 + (x1 - x0) * ((t - a) / (b - a));
  }
  return x;
}

// The four walks, for the page's idle weight.
export const YURUYUSLER: readonly [number, number][] = [
  [69.6, 77],
  [81, 90.5],
  [98.5, 102.2],
  [108, 113],
];
export const yuruyusteMi = (t: number) => YURUYUSLER.some(([a, b]) => t > a + 0.5 && t < b);

const P = Math.PI;
const uzerine = (k: Partial<Poz>): Poz => {
  const p = kucukVarsayilanPoz();
  return { ...p, ...k, kok: { ...p.kok } };
};
const bas = (n: number) => ({ basEn: n, basBoy: n });
export const POZLAR = {
  yatan: uzerine({ govdeEgim: P / 2 - 0.02, boyunEgim: 0, kolUst: [P / 2, P / 2], kolAlt: [P / 2, P / 2], bacakUst: [-P / 2, -P / 2], bacakAlt: [-P / 2, -P / 2], ...bas(0.04), boyunBoy: 0.6, kolUstBoy: [0.3, 0.3], kolAltBoy: [0.3, 0.3] }),
  kivrik: uzerine({ govdeEgim: 1.1, boyunEgim: 0.4, kolUst: [1.6, 1.4], kolAlt: [1.7, 1.5], bacakUst: [-1.45, -1.5], bacakAlt: [-1.5, -1.55], ...bas(0.75) }),
  oturan: uzerine({ govdeEgim: 0.12, boyunEgim: 0.18, kolUst: [0.95, 1.05], kolAlt: [1.7, 1.6], bacakUst: [2.45, 2.5], bacakAlt: [0.05, 0.1], basDonus: 0.05 }),
  diz: uzerine({ govdeEgim: 0.55, boyunEgim: 0.45, kolUst: [0.3, 1.05], kolAlt: [0.15, 0.45], bacakUst: [0.05, 1.5], bacakAlt: [-1.5, 0.05] }),
  egilen: uzerine({ govdeEgim: 1.05, boyunEgim: 0.35, kolUst: [0.7, 1.55], kolAlt: [0.9, 1.75], bacakUst: [-0.12, 0.22], bacakAlt: [-0.1, 0.15] }),
  uzanan: uzerine({ govdeEgim: 0.08, boyunEgim: 0.55, kolUst: [-0.3, 0.6], kolAlt: [-0.2, 1.9] }),
  ayagaBakan: uzerine({ govdeEgim: 0.28, boyunEgim: 0.85, kolUst: [-0.4, 0.5], kolAlt: [-0.3, 0.4], bacakUst: [-0.15, 0.3], bacakAlt: [-0.08, 0.2] }),
  yukariBakan: uzerine({ govdeEgim: -0.04, boyunEgim: -0.32, kolUst: [-0.32, 0.3], kolAlt: [-0.22, 0.2] }),
  bosta: uzerine({ boyunEgim: -0.12 }),
  varsayilan: uzerine({}),
};

export function yuruyus(faz: number, k: number, m = 0): Poz {
  const n = 0.4 - 0.08 * k;
  const bacak = (psi: number, h: number): [number, number] => {
    const f = n * Math.sin(psi) * (1 - 0.4 * h);
    return [f, f - 0.75 * Math.max(0, Math.cos(psi)) * (1 - 0.5 * h)];
  };
  const [su, sa] = bacak(faz + P, 0);
  const [ru, ra] = bacak(faz, m);
  const c = 0.32 * (1 - 0.5 * k);
  const s = Math.sin(faz);
  return uzerine({
    bacakUst: [su, ru],
    bacakAlt: [sa, ra],
    kolUst: [c * s, -c * s],
    kolAlt: [c * s + 0.22, -c * s + 0.22],
    govdeEgim: 0.06 + 0.1 * k + 0.06 * m * Math.max(0, s),
    boyunEgim: 0.08 + 0.22 * k,
  });
}

export function nefes(p: Poz, saat: number, a = 1): Poz {
  const n = 0.012 * a * Math.sin(1.6 * saat);
  return { ...p, govdeBoy: p.govdeBoy * (1 + n), boyunEgim: p.boyunEgim + 1.5 * n };
}

export interface Bolum2Pozu {
  poz: Poz;
  basGorunur: number;
  titreme: number;
}

// The figure's pose at story time t (before the ground snap).
export function pozZamani(t: number, saat: number, bosta = 0): Bolum2Pozu {
  const Z = POZLAR;
  const faz = figurX(t) / 14;
  const ara = pozAra;
  let poz: Poz;
  let basGorunur = 1;
  let titreme = 0;
  if (t < 61.4) {
    poz = Z.yatan;
    basGorunur = 0;
    titreme = ilerleme(t, 59.6, 61.4);
  } else if (t < 65.5) {
    const f = kolay(ilerleme(t, 61.4, 65.5));
    poz = f < 0.5 ? ara(Z.yatan, Z.kivrik, f * 2) : ara(Z.kivrik, Z.oturan, f * 2 - 1);
    basGorunur = kolay(ilerleme(t, 62.2, 64.9));
    titreme = 1 - f;
  } else if (t < 67.2) poz = nefes(Z.oturan, saat, 2.2);
  else if (t < 69.6) {
    const f = kolay(ilerleme(t, 67.2, 69.6));
    poz = f < 0.5 ? ara(Z.oturan, Z.diz, f * 2) : ara(Z.diz, Z.varsayilan, f * 2 - 1);
  } else if (t < 77) poz = ara(Z.varsayilan, yuruyus(faz, 0.3), ilerleme(t, 69.6, 70.4));
  else if (t < 81) {
    const f = ilerleme(t, 77, 81);
    if (f < 0.6) poz = f < 0.25 ? ara(yuruyus(faz, 0.5), Z.diz, (f / 0.25) ** 2) : nefes(Z.diz, saat, 2);
    else poz = ara(Z.diz, yuruyus(faz, 0.6), kolay((f - 0.6) / 0.4));
  } else if (t < 90.5) poz = yuruyus(faz, 0.5);
  else if (t < 98.5) {
    const f = ilerleme(t, 90.5, 98.5);
    const bakan = { ...Z.varsayilan, boyunEgim: 0.35 };
    if (f < 0.25) poz = ara(yuruyus(faz, 0.5), bakan, kolay(f / 0.15));
    else if (f < 0.45) poz = ara(bakan, Z.egilen, kolay((f - 0.25) / 0.2));
    else if (f < 0.6) poz = nefes(Z.egilen, saat, 0.6);
    else if (f < 0.75) poz = ara(Z.egilen, Z.uzanan, kolay((f - 0.6) / 0.15));
    else if (f < 0.9) poz = Z.uzanan;
    else poz = ara(Z.uzanan, yuruyus(faz, 0.6), kolay((f - 0.9) / 0.1));
  } else if (t < 102.1) poz = yuruyus(faz, 0.6);
  else if (t < 108) {
    const f = ilerleme(t, 102.1, 108);
    poz = f < 0.35 ? ara(yuruyus(faz, 0.6), Z.varsayilan, kolay(f / 0.25)) : ara(Z.varsayilan, nefes(Z.ayagaBakan, saat), kolay((f - 0.35) / 0.25));
  } else if (t < 113) poz = ara(nefes(Z.ayagaBakan, saat), yuruyus(faz, 0.85, 1), kolay(t - 108));
  else poz = ara(nefes(Z.varsayilan, saat), nefes(Z.yukariBakan, saat), kolay(ilerleme(t, 113, 115.5)));
  if (bosta > 0 && t > 65.5) poz = ara(poz, nefes(Z.bosta, saat), kolay(bosta));
  const h = Math.max(0.04, basGorunur);
  poz = { ...poz, kok: { x: 60, y: poz.kok.y }, basEn: poz.basEn * h, basBoy: poz.basBoy * h };
  return { poz, basGorunur, titreme };
}

// The lowest point of the figure on the ground line.
export function zemineOturt(p: Poz): Poz {
  const alt = iskeletKutusu(iskeletKur(p)).alt;
  return alt === ZEMIN ? p : { ...p, kok: { x: p.kok.x, y: p.kok.y + ZEMIN - alt } };
}

const FREKANS: Partial<Record<keyof Poz, number>> = {
  govdeEgim: 2, govdeBoy: 3, boyunEgim: 3.2, basDonus: 3.5, basEn: 4, basBoy: 4, kolUst: 3, kolAlt: 3.6, bacakUst: 4.2, bacakAlt: 4.6,
};
const ZETA = 0.72;

// Per-field spring that smooths the pose between frames; a jump of the story snaps it.
export class PozYumusatici {
  private x = new Map<string, number>();
  private v = new Map<string, number>();

  adim(hedef: Poz, dt: number, sicra: boolean): Poz {
    const cikti = { ...hedef, kok: { ...hedef.kok } } as Poz;
    const n = Math.max(1, Math.ceil(dt * 120));
    const h = dt / n;
    const alan = (ad: string, f: number, t: number): number => {
      if (sicra || !this.x.has(ad)) {
        this.x.set(ad, t);
        this.v.set(ad, 0);
        return t;
      }
      const w = 2 * Math.PI * f;
      let x = this.x.get(ad)!;
      let v = this.v.get(ad)!;
      for (let i = 0; i < n; i++) {
        v += (-2 * ZETA * w * v - w * w * (x - t)) * h;
        x += v * h;
      }
      this.x.set(ad, x);
      this.v.set(ad, v);
      return x;
    };
    const c = cikti as unknown as Record<string, number | [number, number]>;
    for (const [ad, deger] of Object.entries(hedef)) {
      if (ad === 'kok') continue;
      const f = FREKANS[ad as keyof Poz] ?? 3;
      if (typeof deger === 'number') c[ad] = alan(ad, f, deger);
      else if (Array.isArray(deger)) c[ad] = [alan(`${ad}0`, f, deger[0]), alan(`${ad}1`, f, deger[1])];
    }
    return zemineOturt(cikti);
  }
}

export interface Bolum2Karesi {
  x: number;
  kamera: number;
  ayakBulanik: number;
  damlalar: { x: number; dusus: number; sicrama: number; leke: number; var: boolean }[];
  baslik: number;
  sonBaslik: number;
  karartma: number;
  sonIlerleme: number;
}

export function kareDegerleri(t: number): Bolum2Karesi {
  const x = figurX(t);
  const damla = (dx: number, a: number, b: number, c: number, d: number) => ({
    x: dx,
    dusus: ilerleme(t, a, b),
    sicrama: ilerleme(t, b, c),
    leke: kolay(ilerleme(t, b, d)),
    var: t >= a,
  });
  return {
    x,
    kamera: x + 70 + 60 * kolay(ilerleme(t, 113, 121)),
    ayakBulanik: kolay(ilerleme(t, 103, 104.8)),
    damlalar: [damla(YERLER.damla1, 56.5, 57.4, 58.4, 59.4), damla(YERLER.damla2, 101.7, 102.4, 103.3, 104.9)],
    baslik: Math.min(ilerleme(t, 53.2, 54.2), 1 - ilerleme(t, 56.2, 57.2)),
    sonBaslik: ilerleme(t, 119.5, 121.5),
    karartma: 0.85 * ilerleme(t, 118, 121),
    sonIlerleme: ilerleme(t, 113, 115),
  };
}
