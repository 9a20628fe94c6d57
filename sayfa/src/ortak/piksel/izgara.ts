// A small pixel grid and the drawing primitives pixel pictures are built from: shapes,
// shaded fills over a four-tone ramp, single pixels, rectangles, lines, the outline pass
// and the conversion to RGBA bytes.
import { hexSayi, kenarRengi, type Rampa } from './renk';

export class PikselIzgara {
  readonly p: (string | null)[];
  constructor(readonly w: number, readonly h: number) {
    this.p = new Array<string | null>(w * h).fill(null);
  }
  al(x: number, y: number): string | null {
    return x < 0 || y < 0 || x >= this.w || y >= this.h ? null : this.p[y * this.w + x];
  }
  koy(x: number, y: number, renk: string | null): void {
    if (x >= 0 && y >= 0 && x < this.w && y < this.h) this.p[y * this.w + x] = renk;
  }
}

// A bounding box (inclusive) and a membership test.
export interface Sekil {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
  ic(x: number, y: number): boolean;
}

export function dikdortgen(x0: number, y0: number, x1: number, y1: number): Sekil {
  return { x0, y0, x1, y1, ic: (x, y) => x >= x0 && x <= x1 && y >= y0 && y <= y1 };
}

// One [start, end] span per row from y0.
export function satirSekli(y0: number, satirlar: readonly (readonly [number, number])[]): Sekil {
  let x0 = Infinity;
  let x1 = -Infinity;
  for (const [a, b] of satirlar) {
    x0 = Math.min(x0, a);
    x1 = Math.max(x1, b);
  }
  return {
    x0, y0, x1, y1: y0 + satirlar.length - 1,
    ic: (x, y) => {
      const s = satirlar[y - y0];
      return s !== undefined && x >= s[0] && x <= s[1];
    },
  };
}

export function elips(cx: number, cy: number, rx: number, ry: number): Sekil {
  return {
    x0: Math.floor(cx - rx), y0: Math.floor(cy - ry), x1: Math.ceil(cx + rx), y1: Math.ceil(cy + ry),
    ic: (x, y) => ((x + 0.5 - cx) / (rx + 0.01)) ** 2 + ((y + 0.5 - cy) / (ry + 0.01)) ** 2 <= 1,
  };
}

export function yuvarlakDikdortgen(x0: number, y0: number, x1: number, y1: number, r: number): Sekil {
  return {
    x0, y0, x1, y1,
    ic: (x, y) => {
      if (x < x0 || x > x1 || y < y0 || y > y1) return false;
      const i = Math.max(x0 + r - x, x - (x1 - r), 0);
      const j = Math.max(y0 + r - y, y - (y1 - r), 0);
      return i * i + j * j <= r * r + 0.5;
    },
  };
}

export interface DolguSecenekleri {
  bant?: 1 | 2;
  // Overrides a pixel's tone; a negative answer leaves the pixel undrawn.
  ton?: (x: number, y: number, ton: number) => number;
  // Darkens pixels touching an already painted neighbour outside the shape ("alt": below only).
  icKontur?: true | 'alt';
}

const KOMSULAR: readonly (readonly [number, number])[] = [[0, 1], [1, 0], [-1, 0], [0, -1]];
const ALT: readonly (readonly [number, number])[] = [[0, 1]];

// Lit from the top left: right and bottom edges shade, top and left edges catch the light.
export function golgeliDoldur(izgara: PikselIzgara, sekil: Sekil, rampa: Rampa, secenekler: DolguSecenekleri = {}): void {
  const bant = secenekler.bant ?? 1;
  const komsular = secenekler.icKontur === 'alt' ? ALT : secenekler.icKontur ? KOMSULAR : null;
  const disari = (x: number, y: number) => !sekil.ic(x, y);
  // Computed first and written after, so seams see the grid as it was before this shape.
  const yazilacak: [number, number, string][] = [];
  for (let y = sekil.y0; y <= sekil.y1; y++) {
    for (let x = sekil.x0; x <= sekil.x1; x++) {
      if (!sekil.ic(x, y)) continue;
      const solKenar = disari(x - 2, y) || disari(x - 1, y);
      const sag = disari(x + 1, y) || (bant === 2 && !solKenar && disari(x + 2, y));
      const alt = disari(x, y + 1) || (bant === 2 && disari(x, y + 2));
      let ton = sag || alt ? 2 : disari(x, y - 1) || disari(x - 1, y) ? 0 : 1;
      if (secenekler.ton) {
        ton = secenekler.ton(x, y, ton);
        if (ton < 0) continue;
      }
      let renk = rampa[Math.max(0, Math.min(3, ton))];
      if (komsular) {
        for (const [dx, dy] of komsular) {
          if (disari(x + dx, y + dy) && izgara.al(x + dx, y + dy) !== null) {
            renk = rampa[3];
            break;
          }
        }
      }
      yazilacak.push([x, y, renk]);
    }
  }
  for (const [x, y, renk] of yazilacak) izgara.koy(x, y, renk);
}

export function noktaKoy(izgara: PikselIzgara, x: number, y: number, renk: string): void {
  izgara.koy(x, y, renk);
}

export function dikdortgenDoldur(izgara: PikselIzgara, x0: number, y0: number, x1: number, y1: number, renk: string): void {
  for (let y = y0; y <= y1; y++) for (let x = x0; x <= x1; x++) izgara.koy(x, y, renk);
}

// Bresenham, both ends included.
export function cizgiCiz(izgara: PikselIzgara, x0: number, y0: number, x1: number, y1: number, renk: string): void {
  const dx = Math.abs(x1 - x0);
  const dy = -Math.abs(y1 - y0);
  const sx = x0 < x1 ? 1 : -1;
  const sy = y0 < y1 ? 1 : -1;
  let hata = dx + dy;
  for (;;) {
    izgara.koy(x0, y0, renk);
    if (x0 === x1 && y0 === y1) return;
    const h2 = 2 * hata;
    if (h2 >= dy) {
      hata += dy;
      x0 += sx;
    }
    if (h2 <= dx) {
      hata += dx;
      y0 += sy;
    }
  }
}

const KENAR_SIRASI: readonly (readonly [number, number])[] = [[0, -1], [0, 1], [-1, 0], [1, 0]];

// One pixel of outline around everything painted, each in a darkened copy of its neighbour.
export function kenarCiz(izgara: PikselIzgara): void {
  const yeni: [number, number, string][] = [];
  for (let y = 0; y < izgara.h; y++) {
    for (let x = 0; x < izgara.w; x++) {
      if (izgara.p[y * izgara.w + x] !== null) continue;
      for (const [dx, dy] of KENAR_SIRASI) {
        const k = izgara.al(x + dx, y + dy);
        if (k !== null) {
          yeni.push([x, y, kenarRengiOnbellekli(k)]);
          break;
        }
      }
    }
  }
  for (const [x, y, r] of yeni) izgara.koy(x, y, r);
}

// Colour conversions remembered per colour text; a picture uses few colours, and a painter
// that makes many cannot grow these without bound.
const HAFIZA_SINIRI = 4096;
function hatirla<T>(m: Map<string, T>, renk: string, f: (r: string) => T): T {
  let v = m.get(renk);
  if (v === undefined) {
    if (m.size >= HAFIZA_SINIRI) m.clear();
    m.set(renk, (v = f(renk)));
  }
  return v;
}
const kenarRenkleri = new Map<string, string>();
const kenarRengiOnbellekli = (renk: string) => hatirla(kenarRenkleri, renk, kenarRengi);
const sayilar = new Map<string, number>();

// Empty cells transparent, painted ones opaque; aynala reads each row right to left.
export function rgbaDizisi(izgara: PikselIzgara, aynala = false): Uint8ClampedArray {
  const { w, h, p } = izgara;
  const d = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const renk = p[y * w + (aynala ? w - 1 - x : x)];
      if (renk === null) continue;
      const n = hatirla(sayilar, renk, hexSayi);
      const i = (y * w + x) * 4;
      d[i] = (n >> 16) & 255;
      d[i + 1] = (n >> 8) & 255;
      d[i + 2] = n & 255;
      d[i + 3] = 255;
    }
  }
  return d;
}
