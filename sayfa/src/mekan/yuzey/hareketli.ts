// The animated areas, redrawn every frame from the frame clock T (milliseconds): the LED dance
// floor, the sea under the horizon's moon and the road with its cars.
import type { Alan } from '../model';
import { karis, kareHash, mod } from './hash';
import { kare } from './cizim';

export const DANS_PALETI = ['#ff3aa8', '#3ac8ff', '#ffd23a', '#7a3aff', '#3aff9a', '#ff6a3a'];

// Tile (x, y) of a dance floor, counted in 16 x 12 tiles inside the area.
export function dansPistiKaresi(x: number, y: number, T: number): { renk: string; yanik: boolean } {
  const s = Math.floor(T / 470);
  const duzen = mod(Math.floor(s / 8), 3);
  const i = duzen === 0 ? mod(x + y + s, 6) : duzen === 1 ? mod(Math.abs(x - 3) + Math.abs(y - 2) + s, 6) : Math.floor(kareHash(7 * x + s, 3 * y) * 6);
  return { renk: DANS_PALETI[i], yanik: mod(7 * x + 3 * y + s, 4) < 2 };
}

type Ctx = CanvasRenderingContext2D;
// One plan row of a dance floor: two rows of LED tiles from the row's top y0.
export function dansPistiSatiri(ctx: Ctx, a: Alan, satir: number, y0: number, T: number): void {
  const x0 = a.x * 32;
  const sutun = Math.round(a.w * 2);
  for (let j = 0; j < 2; j++)
    for (let i = 0; i < sutun; i++) {
      const ty = (satir - a.y) * 2 + j;
      const { renk, yanik } = dansPistiKaresi(i, ty, T);
      const x = x0 + i * 16;
      const y = y0 + j * 12;
      kare(ctx, x, y, 16, 12, yanik ? karis(renk, '#000000', 0.45) : '#101014');
      kare(ctx, x + 1, y + 1, 14, 10, yanik ? renk : karis(renk, '#101014', 0.85));
      if (yanik) kare(ctx, x + 2, y + 2, 3, 1, '#ffffff');
    }
}

const DENIZ = ['#0c1c36', '#10223e', '#142846', '#172e52', '#1b365e', '#1f3e6a'];
export function denizSatiri(ctx: Ctx, a: Alan, satir: number, y0: number, T: number, sonSatir: boolean): void {
  const x0 = a.x * 32;
  const w = a.w * 32;
  const r = satir - a.y;
  kare(ctx, x0, y0, w, 24, DENIZ[Math.min(5, r)]);
  const hiz = 10 + 4 * r;
  for (let k = 0; k < 2; k++) {
    const x = x0 + mod((T / 1000) * hiz + kareHash(r, k) * w, w);
    kare(ctx, x, y0 + 6 + k * 10, Math.min(18, x0 + w - x), 1, '#2a4a7a');
  }
  const ayX = x0 + 0.7 * w;
  for (let j = 0; j < 24; j += 3) {
    const s = Math.sin(T / 300 + j + r * 2) * 3;
    kare(ctx, ayX - 6 + s, y0 + j, 12 - Math.abs(s), 1, '#8aa0c8');
  }
  if (sonSatir) kare(ctx, x0, y0 + 20 + Math.round(Math.sin(T / 600) * 2), w, 2, '#dfe8f4');
}

export const ARABA_RENKLERI = ['#c8343a', '#2f6fb0', '#e8e4dc', '#e8c02a', '#1e1e24', '#3a7a4a', '#8a5ac8', '#d8782a'];

const arabalar = new Map<string, HTMLCanvasElement>();
function arabaSprite(renk: string, sola: boolean): HTMLCanvasElement {
  const anahtar = renk + sola;
  let c = arabalar.get(anahtar);
  if (c) return c;
  c = document.createElement('canvas');
  c.width = 40;
  c.height = 18;
  const g = c.getContext('2d')!;
  if (sola) {
    g.translate(40, 0);
    g.scale(-1, 1);
  }
  kare(g, 2, 16, 36, 2, 'rgba(0,0,0,0.35)');
  kare(g, 1, 8, 38, 7, renk);
  kare(g, 9, 2, 20, 7, renk);
  kare(g, 11, 3, 7, 5, '#9ac0e0');
  kare(g, 20, 3, 7, 5, '#9ac0e0');
  kare(g, 1, 8, 38, 1, karis(renk, '#ffffff', 0.3));
  for (const x of [7, 28]) kare(g, x, 13, 6, 5, '#111114');
  kare(g, 37, 9, 2, 2, '#fff2b0');
  kare(g, 1, 9, 2, 2, '#ff3a3a');
  if (renk === '#e8c02a') kare(g, 16, 0, 6, 2, '#1e1e24');
  arabalar.set(anahtar, c);
  return c;
}

export function yolSatiri(ctx: Ctx, a: Alan, satir: number, y0: number, T: number): void {
  const x0 = a.x * 32;
  const w = a.w * 32;
  const r = satir - a.y;
  kare(ctx, x0, y0, w, 24, '#26262b');
  for (let x = 0; x < w; x += 3) if (kareHash(x0 + x, satir) < 0.2) kare(ctx, x0 + x, y0 + Math.floor(kareHash(x, satir + 5) * 24), 1, 1, '#323238');
  if (r === 0) kare(ctx, x0, y0, w, 3, '#8a8a90');
  else for (let x = 0; x < w; x += 32) kare(ctx, x0 + x + 9, y0, Math.min(14, w - x - 9), 2, '#d8c84a');
  if (r === a.h - 1) kare(ctx, x0, y0 + 21, w, 3, '#8a8a90');
  const sola = mod(r, 2) === 0;
  const hiz = sola ? 70 : 92;
  const dongu = 2.2 * w + 300;
  ctx.save();
  ctx.beginPath();
  ctx.rect(x0, y0, w, 24);
  ctx.clip();
  for (let k = 0; k < 3; k++) {
    const yol = mod((T / 1000) * hiz + (k * dongu) / 3 + kareHash(r, k) * 120, dongu);
    const tur = Math.floor(((T / 1000) * hiz + (k * dongu) / 3) / dongu);
    const renk = ARABA_RENKLERI[Math.floor(kareHash(tur + 17 * k, r) * 8)];
    const x = sola ? x0 + w + 150 - yol : x0 - 150 + yol;
    ctx.drawImage(arabaSprite(renk, sola), Math.round(x - 20), y0 + 3);
  }
  ctx.restore();
}
