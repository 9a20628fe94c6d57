// Hand-drawn ink: deterministic noise and the wobbly strokes every part is drawn from. The
// same (seed, frame) always gives the same text, so a still figure never wobbles.
import { cizgiKalinliklari as K, TITREME, cerceve, type Iskelet, type Nokta } from './figur';

export function karistir(n: number): number {
  let t = Math.imul((n ^ 2654435769) | 0, 2246822507);
  t ^= t >>> 13;
  t = Math.imul(t, 3266489909);
  t ^= t >>> 16;
  return (t >>> 0) / 4294967296;
}

// In -1..1.
export function gurultu(tohum: number, kare: number): number {
  return karistir((Math.imul(tohum | 0, 73856093) + Math.imul(kare | 0, 19349663)) | 0) * 2 - 1;
}

export const sayi = (n: number) => n.toFixed(2);
const nk = (p: Nokta) => `${sayi(p.x)} ${sayi(p.y)}`;

export function uzuvYolu(a: Nokta, b: Nokta, kalinlik: number, tohum: number, kare: number, kokOlcek = 1, ucOlcek: number = K.ucOran): string {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const L = Math.hypot(dx, dy);
  const fx = L > 1e-9 ? -dy / L : 0;
  const fy = L > 1e-9 ? dx / L : 0;
  const h = 0.035 * L + gurultu(tohum, kare) * TITREME;
  const c = { x: (a.x + b.x) / 2 + fx * h, y: (a.y + b.y) / 2 + fy * h };
  const wa = (kalinlik * kokOlcek) / 2;
  const wb = (kalinlik * ucOlcek) / 2;
  const wc = (kalinlik / 2) * 1.3;
  const k = (p: Nokta, w: number) => nk({ x: p.x + fx * w, y: p.y + fy * w });
  return `M${k(a, wa)}Q${k(c, wc)} ${k(b, wb)}L${k(b, -wb)}Q${k(c, -wc)} ${k(a, -wa)}Z`;
}

const DAIRE = 0.5522847498;

export function titrekElips(m: Nokta, rx: number, ry: number, aci: number, tohum: number, kare: number): string {
  const c = DAIRE;
  // start, then (control, control, end) for each quarter, in the ellipse's own frame
  const yerel: [number, number][] = [
    [rx, 0],
    [rx, c * ry], [c * rx, ry], [0, ry],
    [-c * rx, ry], [-rx, c * ry], [-rx, 0],
    [-rx, -c * ry], [-c * rx, -ry], [0, -ry],
    [c * rx, -ry], [rx, -c * ry], [rx, 0],
  ];
  const co = Math.cos(aci);
  const si = Math.sin(aci);
  const p = yerel.map(([u, v], k) =>
    nk({
      x: m.x + u * co - v * si + gurultu(tohum + k, kare) * 0.68,
      y: m.y + u * si + v * co + gurultu(tohum + k + 97, kare) * 0.68,
    }),
  );
  return `M${p[0]}C${p[1]} ${p[2]} ${p[3]}C${p[4]} ${p[5]} ${p[6]}C${p[7]} ${p[8]} ${p[9]}C${p[10]} ${p[11]} ${p[12]}Z`;
}

export function titrekCokgen(noktalar: Nokta[], tohum: number, kare: number): string {
  if (noktalar.length < 2) return '';
  return (
    noktalar
      .map((p, i) => (i ? 'L' : 'M') + nk({ x: p.x + gurultu(tohum + 7 * i, kare) * 0.7, y: p.y + gurultu(tohum + 7 * i + 41, kare) * 0.7 }))
      .join('') + 'Z'
  );
}

// A figure-of-eight body around an axis toward the neck (positive along = toward the neck):
// lower bout below the centre, waist at it, upper bout above, narrowing at both ends.
export function gitarGovdesi(m: Nokta, aci: number, boy: number, en: number, tohum: number, kare: number): string {
  const H = boy / 2;
  // one side, bottom to top: [along, side] of start, then three points per cubic segment
  const yan: [number, number][] = [
    [-H, 0],
    [-H, 0.55 * en], [-0.83 * H, en], [-0.58 * H, en],
    [-0.33 * H, en], [-0.2 * H, 0.6 * en], [0, 0.6 * en],
    [0.2 * H, 0.6 * en], [0.32 * H, 0.82 * en], [0.54 * H, 0.82 * en],
    [0.76 * H, 0.82 * en], [H, 0.55 * 0.82 * en], [H, 0],
  ];
  const karsi = yan.slice(0, -1).reverse().map(([b, s]): [number, number] => [b, -s]);
  const hepsi = [...yan, ...karsi];
  const p = hepsi.map(([b, s], j) => {
    const q = cerceve(m, aci, b, s);
    return nk({ x: q.x + gurultu(tohum + j, kare) * 0.8, y: q.y + gurultu(tohum + j + 53, kare) * 0.8 });
  });
  let d = `M${p[0]}`;
  for (let i = 1; i + 2 < p.length; i += 3) d += `C${p[i]} ${p[i + 1]} ${p[i + 2]}`;
  return d + 'Z';
}

export interface EklemNoktasi {
  cx: number;
  cy: number;
  r: number;
}
export interface FigurYollari {
  izler: string[];
  bas: string;
  noktalar: EklemNoktasi[];
}

export function figurYollari(s: Iskelet, kare: number): FigurYollari {
  const izler = [
    uzuvYolu(s.kalca, s.diz[0], K.bacak, 11, kare, 1, 1),
    uzuvYolu(s.diz[0], s.ayak[0], K.bacak, 12, kare, 1, K.ucOran),
    uzuvYolu(s.omuz, s.dirsek[0], K.kol, 13, kare, 1, 1),
    uzuvYolu(s.dirsek[0], s.el[0], K.kol, 14, kare, 1, K.ucOran),
    uzuvYolu(s.kalca, s.govde, K.govde, 15, kare, 0.82, 1),
    uzuvYolu(s.kalca, s.diz[1], K.bacak, 16, kare, 1, 1),
    uzuvYolu(s.diz[1], s.ayak[1], K.bacak, 17, kare, 1, K.ucOran),
    uzuvYolu(s.omuz, s.dirsek[1], K.kol, 18, kare, 1, 1),
    uzuvYolu(s.dirsek[1], s.el[1], K.kol, 19, kare, 1, K.ucOran),
    uzuvYolu(s.govde, s.boyunUcu, K.boyun, 20, kare, 1, 0.85),
  ];
  const n = (p: Nokta, r: number): EklemNoktasi => ({ cx: p.x, cy: p.y, r });
  const noktalar = [n(s.diz[0], 2.7), n(s.diz[1], 2.7), n(s.dirsek[0], 2.5), n(s.dirsek[1], 2.5), n(s.kalca, 3.2), n(s.omuz, 2.5)];
  return { izler, bas: titrekElips(s.bas, s.basEn, s.basBoy, s.basDonus, 31, kare), noktalar };
}
