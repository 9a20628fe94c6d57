// Decor sprites: the kind's painter draws the front view; side and back views are resampled
// from it, speakers repainted as plain cabinets, the rest shaded; then the outline and mirror.
import { PikselIzgara, kenarCiz, rgbaDizisi } from '../ortak/piksel/izgara';
import { hexRgb, rgbHex } from '../ortak/piksel/renk';
import { aynaMi, dekorKatalogu, donukBoyut } from './katalog';
import { M, type Boya, type Ressam } from './boya/ortak';
import { ressamlar } from './boya/ressamlar';

export interface DekorSprite {
  w: number;
  h: number;
  piksel: Uint8ClampedArray;
}

const HOPARLORLER = new Set(['hoparlor', 'hoparlorKulesi', 'monitor', 'monitorKulesi', 'subwoofer', 'subYigini', 'amfi', 'amfiYigini']);

// The unoutlined front view of a kind.
export function onGorunum(tur: string): PikselIzgara {
  const k = dekorKatalogu[tur];
  const ressam: Ressam | undefined = ressamlar[tur];
  if (!k || !ressam) throw new Error(`bilinmeyen dekor: ${tur}`);
  const g = new PikselIzgara(k.en + 2, k.derin + k.yuk + 2);
  const b: Boya = { g, sol: 1, sag: k.en, taban: k.derin + k.yuk, en: k.en, derin: k.derin, yuk: k.yuk };
  ressam(b);
  // A painter's stray leaf or frond never leaves the piece's columns and rows.
  for (let y = 0; y < g.h; y++) for (let x = 0; x < g.w; x++) if (x < 1 || x > k.en || y < 1 || y > b.taban) g.koy(x, y, null);
  return g;
}

function olcekle(on: PikselIzgara, w: number, h: number): PikselIzgara {
  const g = new PikselIzgara(w, h);
  for (let d = 0; d < h; d++)
    for (let l = 0; l < w; l++)
      g.koy(l, d, on.al(Math.min(on.w - 1, Math.floor((l * on.w) / w)), Math.min(on.h - 1, Math.floor((d * on.h) / h))));
  return g;
}

function kabinYap(g: PikselIzgara, arka: boolean): void {
  const [acik, taban, , koyu] = M.siyahMetal;
  let x0 = Infinity;
  let x1 = -Infinity;
  let y0 = Infinity;
  let y1 = -Infinity;
  const yeni: (string | null)[] = g.p.slice();
  for (let x = 0; x < g.w; x++) {
    let ust = true;
    for (let y = 0; y < g.h; y++) {
      if (g.al(x, y) === null) continue;
      yeni[y * g.w + x] = ust ? acik : g.al(x + 1, y) === null ? koyu : taban;
      ust = false;
      x0 = Math.min(x0, x);
      x1 = Math.max(x1, x);
      y0 = Math.min(y0, y);
      y1 = Math.max(y1, y);
    }
  }
  yeni.forEach((c, i) => (g.p[i] = c));
  if (x0 > x1) return;
  const cx = Math.round((x0 + x1) / 2);
  const py = y0 + Math.round(0.35 * (y1 - y0 + 1));
  const [pw, ph] = arka ? [7, 5] : [5, 2];
  const px = cx - Math.floor(pw / 2);
  for (let y = py; y < py + ph; y++) for (let x = px; x < px + pw; x++) if (g.al(x, y) !== null) g.koy(x, y, M.griMetal[1]);
  if (arka) {
    g.koy(px + 2, py + 2, M.krom[0]);
    g.koy(px + 4, py + 2, M.krom[0]);
  }
}

const carpilmis = new Map<string, string>();
function carp(renk: string, k: number): string {
  const a = renk + k;
  let v = carpilmis.get(a);
  if (v === undefined) {
    const [r, g, b] = hexRgb(renk);
    carpilmis.set(a, (v = rgbHex(r * k, g * k, b * k)));
  }
  return v;
}

function golgele(g: PikselIzgara, yon: number): void {
  const x0 = yon === 2 ? 0 : Math.ceil(0.55 * g.w);
  const k = yon === 2 ? 0.62 : 0.78;
  for (let y = 0; y < g.h; y++)
    for (let x = x0; x < g.w; x++) {
      const c = g.al(x, y);
      if (c !== null) g.koy(x, y, carp(c, k));
    }
}

export function dekorIzgarasi(tur: string, yon: number = 0): PikselIzgara {
  const on = onGorunum(tur);
  if (!yon) {
    kenarCiz(on);
    return on;
  }
  const b = donukBoyut(tur, yon);
  const g = olcekle(on, b.en + 2, b.derin + b.yuk + 2);
  if (HOPARLORLER.has(tur)) kabinYap(g, yon === 2);
  else golgele(g, yon);
  kenarCiz(g);
  return g;
}

export function dekorSprite(tur: string, ayna = false, yon: number = 0): DekorSprite {
  const g = dekorIzgarasi(tur, yon);
  return { w: g.w, h: g.h, piksel: rgbaDizisi(g, yon ? aynaMi(ayna, yon) : ayna) };
}
