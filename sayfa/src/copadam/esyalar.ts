// The corner's furniture, drawn around each item's bottom-centre point (y up is negative).
import type { Nokta } from './figur';
import type { Parca } from './ekler';
import { titrekCokgen, titrekElips, uzuvYolu } from './murekkep';

export const esyaKatalogu = [
  { ad: 'hali', etiket: 'Halı', en: 68, boy: 14, duvar: false },
  { ad: 'saksi', etiket: 'Saksı', en: 26, boy: 40, duvar: false },
  { ad: 'lamba', etiket: 'Lamba', en: 30, boy: 62, duvar: false },
  { ad: 'raf', etiket: 'Raf', en: 56, boy: 16, duvar: true },
  { ad: 'poster', etiket: 'Poster', en: 34, boy: 44, duvar: true },
  { ad: 'yastik', etiket: 'Yastık', en: 30, boy: 20, duvar: false },
  { ad: 'plak', etiket: 'Plak', en: 34, boy: 36, duvar: true },
  { ad: 'kupa', etiket: 'Kupa', en: 22, boy: 22, duvar: false },
  { ad: 'metronom', etiket: 'Metronom', en: 26, boy: 40, duvar: false },
  { ad: 'nota', etiket: 'Nota', en: 22, boy: 30, duvar: true },
] as const;

const DIS = 2.2;
const IC = 1.6;
const n = (x: number, y: number): Nokta => ({ x, y });
const kenar = (d: string, kalinlik = DIS): Parca => ({ d, dolu: false, kalinlik, arka: false });
const dolgu = (d: string): Parca => ({ d, dolu: true, kalinlik: IC, arka: false });
const cok = (p: [number, number][], tohum: number, kare: number, kalinlik = DIS) => kenar(titrekCokgen(p.map(([x, y]) => n(x, y)), tohum, kare), kalinlik);
const elips = (x: number, y: number, rx: number, ry: number, a: number, tohum: number, kare: number, kalinlik = DIS) =>
  kenar(titrekElips(n(x, y), rx, ry, a, tohum, kare), kalinlik);
const cubuk = (x0: number, y0: number, x1: number, y1: number, w: number, tohum: number, kare: number) =>
  dolgu(uzuvYolu(n(x0, y0), n(x1, y1), w, tohum, kare, 1, 1));

const CIZIMLER: Record<string, (k: number) => Parca[]> = {
  hali: (k) => [elips(0, -4, 34, 5.5, 0, 201, k), elips(0, -4, 24, 3.4, 0, 202, k, IC)],
  saksi: (k) => [
    cok([[-8, 0], [8, 0], [11, -14], [-11, -14]], 211, k),
    cubuk(0, -14, 0, -26, IC, 212, k),
    elips(-6, -25, 3.2, 7, 0.7, 213, k, IC),
    elips(6, -27, 3.2, 7, -0.7, 214, k, IC),
    elips(0, -33, 3.4, 7, 0, 215, k, IC),
  ],
  lamba: (k) => [
    cubuk(0, -1, 0, -46, DIS, 221, k),
    dolgu(titrekElips(n(0, -1.5), 9, 2.6, 0, 222, k)),
    cok([[-14, -46], [14, -46], [8, -60], [-8, -60]], 223, k),
  ],
  raf: (k) => [
    cubuk(-27, -10, 27, -10, 3, 231, k),
    cok([[-20, -10], [-20, -2], [-14, -10]], 232, k, IC),
    cok([[20, -10], [20, -2], [14, -10]], 233, k, IC),
  ],
  poster: (k) => [
    cok([[-16, -1], [16, -1], [16, -43], [-16, -43]], 241, k),
    elips(0, -30, 6, 6, 0, 242, k, IC),
    cubuk(-10, -16, 10, -16, IC, 243, k),
    cubuk(-8, -10, 8, -10, IC, 244, k),
  ],
  yastik: (k) => [cok([[-15, -1], [15, -1], [12, -19], [-12, -19]], 251, k), dolgu(titrekElips(n(0, -10), 2, 2, 0, 252, k))],
  plak: (k) => [elips(0, -17, 16, 16, 0, 261, k), elips(0, -17, 5, 5, 0, 262, k, IC), dolgu(titrekElips(n(0, -17), 1.6, 1.6, 0, 263, k))],
  kupa: (k) => [
    cok([[-8, 0], [8, 0], [10, -14], [-10, -14]], 271, k),
    elips(12, -8, 4, 4.5, 0, 272, k, IC),
    cubuk(-3, -16, -4.5, -22, IC, 273, k),
    cubuk(3, -16, 4.5, -22, IC, 274, k),
  ],
  metronom: (k) => [
    cok([[-13, 0], [13, 0], [5, -40], [-5, -40]], 281, k),
    cubuk(0, -4, 6, -34, IC, 282, k),
    dolgu(titrekElips(n(4, -24), 2.6, 2.6, 0, 283, k)),
  ],
  nota: (k) => [dolgu(titrekElips(n(-4, -5), 6, 4.4, -0.4, 291, k)), cubuk(1.5, -6, 1.5, -30, 2, 292, k), cubuk(1.5, -30, 9, -20, 2, 293, k)],
};

export function esyaYollari(ad: string, kare: number): Parca[] {
  return Object.hasOwn(CIZIMLER, ad) ? CIZIMLER[ad](kare) : [];
}
