// Gift designs: five pixel templates over a 16-colour palette. A design from someone else is
// rebuilt from its template, so its shape can never change and only the colours are theirs.
import { hexRgb } from '../../ortak/piksel/renk';
import { imzaCiz } from './imza';
import { adDuzelt } from './ad';

export const HEDIYE_PALETI: readonly (string | null)[] = [
  null, '#1a1a1e', '#f2efe6', '#8a8e98', '#c8343a', '#ff8a2a', '#ffd24a', '#34d399',
  '#2f6fb0', '#4fd8ff', '#8a4fd8', '#ff6a9a', '#6e4628', '#c9a46a', '#2f5a3a', '#d4a03e',
];

export const EN_COK_TASARIM = 8;

export type HediyeTuru = 'pena' | 'baget' | 'piyano' | 'mikrofon' | 'plak';
export type SesAilesi = 'tel' | 'davul' | 'piyano' | 'vokal' | 'plak';

export interface HediyeSablonu {
  ad: string;
  w: number;
  h: number;
  ses: SesAilesi;
  // The template colour of a pixel, 0 outside the shape.
  renk(x: number, y: number): number;
}

const uzak = (x: number, y: number, cx: number, cy: number) => Math.hypot(x + 0.5 - cx, y + 0.5 - cy);

export const HEDIYE_TURLERI: Readonly<Record<HediyeTuru, HediyeSablonu>> = {
  pena: {
    ad: 'Pena', w: 20, h: 22, ses: 'tel',
    renk: (x, y) => (Math.abs(x + 0.5 - 10) <= Math.max(1.2, 9.6 * Math.cos((1.25 * y) / 21) - (y < 4 ? 0.9 * Math.max(0, 3 - y) : 0)) ? 5 : 0),
  },
  baget: {
    ad: 'Baget', w: 8, h: 34, ses: 'davul',
    renk: (x, y) => {
      if (y <= 3) return uzak(x, y, 4, 2.2) <= 2.2 ? 13 : 0;
      const d = Math.abs(x + 0.5 - 4);
      return d <= (y <= 8 ? 1 + 0.4 * (y - 4) : 3) ? 12 : 0;
    },
  },
  piyano: {
    ad: 'Piyano', w: 34, h: 18, ses: 'piyano',
    renk: (x, y) => (y <= 8 ? 1 : y >= 15 ? 2 : x % 4 === 3 || (x % 4 === 1 && y < 13) ? 1 : 2),
  },
  mikrofon: {
    ad: 'Mikrofon', w: 14, h: 30, ses: 'vokal',
    renk: (x, y) => {
      if (y <= 11) return uzak(x, y, 7, 6.5) <= 6.5 ? ((x + y) % 3 === 0 ? 1 : 3) : 0;
      return Math.abs(x + 0.5 - 7) <= (y >= 27 ? 2 : 3) ? 1 : 0;
    },
  },
  plak: {
    ad: 'Plak', w: 26, h: 26, ses: 'plak',
    renk: (x, y) => {
      const d = uzak(x, y, 13, 13);
      if (d > 13 || d <= 1.2) return 0;
      return d < 6 ? 4 : Math.round(d) % 2 ? 1 : 3;
    },
  },
};

export const hediyeTurleri = Object.keys(HEDIYE_TURLERI) as HediyeTuru[];

export interface HediyeTasarimi {
  id: string;
  tur: HediyeTuru;
  ad: string;
  piksel: string;
}

const sablonlar = new Map<HediyeTuru, string>();
export function sablonPikselleri(tur: HediyeTuru): string {
  let s = sablonlar.get(tur);
  if (s === undefined) {
    const t = HEDIYE_TURLERI[tur];
    s = '';
    for (let y = 0; y < t.h; y++) for (let x = 0; x < t.w; x++) s += t.renk(x, y).toString(16);
    sablonlar.set(tur, s);
  }
  return s;
}

const turMu = (v: unknown): v is HediyeTuru => typeof v === 'string' && Object.prototype.hasOwnProperty.call(HEDIYE_TURLERI, v);
const kimlikGecerli = (v: unknown): v is string => typeof v === 'string' && /^[a-z0-9]{1,16}$/.test(v);

export const yeniTasarim = (tur: HediyeTuru, id: string): HediyeTasarimi => ({ id, tur, ad: HEDIYE_TURLERI[tur].ad, piksel: sablonPikselleri(tur) });

export function tasarimiDuzelt(ham: unknown): HediyeTasarimi | null {
  if (typeof ham !== 'object' || ham === null) return null;
  const h = ham as Record<string, unknown>;
  if (!turMu(h.tur)) return null;
  const sablon = sablonPikselleri(h.tur);
  const gelen = typeof h.piksel === 'string' ? h.piksel : '';
  let piksel = '';
  for (let i = 0; i < sablon.length; i++) {
    const c = gelen[i];
    piksel += sablon[i] === '0' ? '0' : c !== undefined && /^[1-9a-f]$/.test(c) ? c : sablon[i];
  }
  return {
    id: kimlikGecerli(h.id) ? h.id : 'x' + (sablon.length % 997),
    tur: h.tur,
    ad: adDuzelt(h.ad, HEDIYE_TURLERI[h.tur].ad),
    piksel,
  };
}

export function tasarimlariDuzelt(liste: unknown): HediyeTasarimi[] {
  if (!Array.isArray(liste)) return [];
  return liste.slice(0, EN_COK_TASARIM).map(tasarimiDuzelt).filter((t): t is HediyeTasarimi => t !== null);
}

export function tasarimRGBA(t: HediyeTasarimi): { w: number; h: number; veri: Uint8ClampedArray<ArrayBuffer> } {
  const { w, h } = HEDIYE_TURLERI[t.tur];
  const veri = new Uint8ClampedArray(w * h * 4);
  for (let i = 0; i < w * h; i++) {
    const renk = HEDIYE_PALETI[parseInt(t.piksel[i] ?? '0', 16) || 0];
    if (!renk) continue;
    veri.set([...hexRgb(renk), 255], i * 4);
  }
  return { w, h, veri };
}

export function tasarimTuvali(t: HediyeTasarimi, olcek = 1): HTMLCanvasElement {
  const { w, h, veri } = tasarimRGBA(t);
  const kaynak = document.createElement('canvas');
  kaynak.width = w;
  kaynak.height = h;
  kaynak.getContext('2d')!.putImageData(new ImageData(veri, w, h), 0, 0);
  if (olcek === 1) return kaynak;
  const tuval = document.createElement('canvas');
  tuval.width = w * olcek;
  tuval.height = h * olcek;
  const ctx = tuval.getContext('2d')!;
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(kaynak, 0, 0, w * olcek, h * olcek);
  return tuval;
}

export function imzaliTasarimTuvali(t: HediyeTasarimi, kod: string, olcek = 8): HTMLCanvasElement {
  const tuval = tasarimTuvali(t, olcek);
  imzaCiz(tuval.getContext('2d')!, kod, tuval.width, tuval.height, 2);
  return tuval;
}
