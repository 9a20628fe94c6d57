// What every decor painter draws with: the painting frame of one kind, the material ramps and
// a few composite shapes (a box seen from above and in front, legs, lettering).
import { PikselIzgara, cizgiCiz, dikdortgen, elips, golgeliDoldur, type DolguSecenekleri, type Sekil } from '../../ortak/piksel/izgara';
import { renkRampasi, type Rampa } from '../../ortak/piksel/renk';
import { isikRenkleri } from '../katalog';
import { metinGenisligi, metinPikselleri } from '../yazi';

export { isikRenkleri as L };
export type { Rampa, Sekil };

// The grid of one kind: the piece spans columns sol..sag and stands on row taban.
export interface Boya {
  g: PikselIzgara;
  sol: number;
  sag: number;
  taban: number;
  en: number;
  derin: number;
  yuk: number;
}

export type Ressam = (b: Boya) => void;

const r = renkRampasi;
export const M = {
  koyuAhsap: r('#6e4628'), acikAhsap: r('#a0703f'), derinAhsap: r('#40291a'), deri: r('#80401f'),
  siyahMetal: r('#2c2b31'), griMetal: r('#46454d'), krom: r('#b9bdc7'), pirinc: r('#d4a03e'),
  kirmizi: r('#bd3038'), koyuKirmizi: r('#932329'), krem: r('#ebe1cc'),
  yaprak: [r('#4c8a37'), r('#3a7230'), r('#5d9e41'), r('#33652b')] as const,
  terakota: r('#a9552f'), cuha: r('#2f6b45'), kum: r('#d9b98a'), abajur: r('#e8c88a'),
} as const;
export const ALEV = '#ffe6a6';
export const ALEV_IC = '#fff6d8';

export const rampa = renkRampasi;

export const doldur = (b: Boya, s: Sekil, ra: Rampa, o?: DolguSecenekleri) => golgeliDoldur(b.g, s, ra, o);

export const blok = (b: Boya, x0: number, y0: number, x1: number, y1: number, ra: Rampa, o?: DolguSecenekleri) =>
  golgeliDoldur(b.g, dikdortgen(Math.round(x0), Math.round(y0), Math.round(x1), Math.round(y1)), ra, o);

export const yuvar = (b: Boya, cx: number, cy: number, rx: number, ry: number, ra: Rampa, o?: DolguSecenekleri) =>
  golgeliDoldur(b.g, elips(cx, cy, rx, ry), ra, o);

export function alan(b: Boya, x0: number, y0: number, x1: number, y1: number, renk: string): void {
  for (let y = Math.round(y0); y <= Math.round(y1); y++) for (let x = Math.round(x0); x <= Math.round(x1); x++) b.g.koy(x, y, renk);
}

export const nokta = (b: Boya, x: number, y: number, renk: string) => b.g.koy(Math.round(x), Math.round(y), renk);

export const cizgi = (b: Boya, x0: number, y0: number, x1: number, y1: number, renk: string) =>
  cizgiCiz(b.g, Math.round(x0), Math.round(y0), Math.round(x1), Math.round(y1), renk);

// A box standing on row alt: its top face (d rows, lit) over its front face (h rows).
export function kutu(b: Boya, x0: number, x1: number, alt: number, d: number, h: number, on: Rampa, ust: Rampa = on): void {
  if (h > 0) blok(b, x0, alt - h + 1, x1, alt, on);
  if (d > 0) blok(b, x0, alt - h - d + 1, x1, alt - h, ust, { ton: (_x, _y, t) => (t === 2 ? 1 : 0) });
}

// Thin vertical legs from row y0 down to the base.
export function bacaklar(b: Boya, xs: readonly number[], y0: number, renk: string, y1 = b.taban): void {
  for (const x of xs) cizgi(b, x, y0, x, y1, renk);
}

export function yazi(b: Boya, metin: string, x: number, y: number, renk: string, egik = false): void {
  for (const [px, py] of metinPikselleri(metin, egik)) b.g.koy(Math.round(x) + px, Math.round(y) + py, renk);
}

export const ortaYazi = (b: Boya, metin: string, cx: number, y: number, renk: string) =>
  yazi(b, metin, Math.round(cx - metinGenisligi(metin) / 2), y, renk);

// The rotated ellipse of leaves and flames.
export function donukElips(cx: number, cy: number, rx: number, ry: number, aci: number): Sekil {
  const c = Math.cos(aci);
  const s = Math.sin(aci);
  const m = Math.max(rx, ry) + 1;
  return {
    x0: Math.floor(cx - m), y0: Math.floor(cy - m), x1: Math.ceil(cx + m), y1: Math.ceil(cy + m),
    ic: (x, y) => {
      const dx = x + 0.5 - cx;
      const dy = y + 0.5 - cy;
      const u = dx * c + dy * s;
      const v = -dx * s + dy * c;
      return (u / rx) ** 2 + (v / ry) ** 2 <= 1;
    },
  };
}

// An upright cylinder seen from above: body from the top ellipse at row ustY down h rows.
export function silindir(b: Boya, cx: number, ustY: number, rx: number, ry: number, h: number, yan: Rampa, ust: Rampa = yan): void {
  yuvar(b, cx, ustY + h, rx, ry, yan);
  blok(b, cx - rx, ustY, cx + rx - 1, ustY + h, yan);
  yuvar(b, cx, ustY, rx, ry, ust, { ton: (_x, _y, t) => (t === 2 ? 1 : 0) });
}

// Leaves: rotated ellipses scattered by a seeded generator around a centre.
export function yapraklar(b: Boya, cx: number, cy: number, rx: number, ry: number, adet: number, rnd: () => number, boy = 4): void {
  for (let n = 0; n < adet; n++) {
    const a = rnd() * Math.PI * 2;
    const u = Math.sqrt(rnd());
    const x = cx + Math.cos(a) * rx * u;
    const y = cy + Math.sin(a) * ry * u;
    doldur(b, donukElips(x, y, boy, boy * 0.45, rnd() * Math.PI), M.yaprak[Math.floor(rnd() * 4)], { icKontur: 'alt' });
  }
}
