// The five wall kinds over the strip above a section's north edge, as pixels from the
// coordinates (and, for the open horizon, a fixed-seed star field).
import { hexRgb } from '../../ortak/piksel/renk';
import type { DuvarTuru } from '../model';
import { karis, kareHash, mod, sec } from './hash';

export const DUVAR_BOYU = 120;

const TUGLA = ['#5b2f22', '#653628', '#50291e', '#6c3b2b', '#582f24', '#61331f', '#4a2a20', '#6e4030'];

// x is the world column, y the row from the wall top, h the wall height.
function tugla(x: number, y: number, h: number): string {
  if (y < 4) return y === 0 ? '#8a5a3a' : y === 3 ? '#2a1810' : '#6e4a32';
  const lambri = Math.round(h * 0.72);
  if (y >= lambri) {
    const py = y - lambri;
    if (py < 2) return py ? '#3a2414' : '#a0703f';
    const px = mod(x, 16);
    if (px === 0) return '#2c1b0f';
    if (px === 1) return '#7a5434';
    return py === 2 || y === h - 1 ? '#40291a' : Math.sin(py * 1.3 + Math.sin(x * 0.07) * 2) > 0.85 ? '#5a3a22' : '#6e4628';
  }
  const r = Math.floor((y - 4) / 5);
  const ry = mod(y - 4, 5);
  if (ry === 4) return '#3a2a24';
  const kx = x + mod(r, 2) * 5;
  if (mod(kx, 10) === 9) return '#3a2a24';
  const b = Math.floor(kx / 10);
  let c = sec(TUGLA, kareHash(b, r));
  const h2 = kareHash(x, y);
  if (h2 < 0.015) c = karis(c, '#1a0e0a', 0.4);
  else if (kareHash(b + 5, r) < 0.05 && mod(kx, 10) === 3 + ry) c = '#2e1a14';
  return ry === 0 ? karis(c, '#ffb890', 0.15) : ry === 3 ? karis(c, '#000000', 0.2) : c;
}

function akustik(x: number, y: number, h: number): string {
  if (y >= h - 6) return y === h - 6 ? '#3a3a44' : '#1c1c22';
  const r = Math.floor(y / 16);
  const kx = x + mod(r, 2) * 8;
  const tx = mod(kx, 16);
  const ty = mod(y, 16);
  if (tx === 15 || ty === 15) return '#08080b';
  const d = Math.max(Math.abs(tx - 7), Math.abs(ty - 7));
  if (d <= 4) return tx - 7 < -Math.abs(ty - 7) || ty - 7 < -Math.abs(tx - 7) ? '#24242c' : '#0c0c10';
  return '#111116';
}

function lambri(x: number, y: number, h: number): string {
  const alt = Math.round(h * 0.55);
  if (y < 3) return y === 1 ? '#d4a03e' : '#6a4a1a';
  if (y < alt) return y < alt / 2 && mod(x, 12) < 2 ? '#44181d' : '#3a1418';
  const py = y - alt;
  if (py < 3) return py === 1 ? '#e8c070' : '#a07a30';
  const px = mod(x, 24);
  const ic = px >= 3 && px <= 20 && py >= 7 && y <= h - 6;
  if (ic) return px === 3 || py === 7 ? '#7a5434' : px === 20 || y === h - 6 ? '#2e1e10' : '#5a3a22';
  return y >= h - 3 ? '#2e1e10' : '#47301c';
}

function betonDuvar(x: number, y: number, h: number): string {
  if (y < 5 || y >= h - 6) return y === 0 || y === h - 6 ? '#5a585e' : '#343238';
  const ty = y - 5;
  if (mod(ty, 24) === 23) return '#38363c';
  const tx = mod(x, 48);
  if (tx === 0) return '#303034';
  if ((tx === 12 || tx === 36) && mod(ty, 24) === 11) return '#1e1e22';
  const h2 = kareHash(x, y);
  return h2 < 0.02 ? '#3e3c42' : h2 > 0.985 ? '#55535a' : '#46444a';
}

const GOK = ['#0b1024', '#0f1530', '#121a3a', '#162044', '#1a2850', '#20305c'];

// Park-Miller generator: every client scatters the same stars.
function parkMiller(tohum: number): () => number {
  let s = tohum;
  return () => (s = (s * 16807) % 2147483647) / 2147483647;
}

export interface Yildiz {
  x: number;
  y: number;
  parlak: boolean;
}

export function ufukYildizlari(w: number, h: number): Yildiz[] {
  const r = parkMiller(97);
  const adet = Math.floor((w * h) / 260);
  return [...Array(adet)].map(() => {
    const x = Math.floor(r() * w);
    const y = Math.floor(r() * h * 0.62);
    return { x, y, parlak: r() > 0.9 };
  });
}

function ufuk(x: number, y: number, w: number, h: number): string {
  const ay = { x: w * 0.7, y: h * 0.26 };
  const d = Math.hypot(x + 0.5 - ay.x, y + 0.5 - ay.y);
  const tepe1 = h * 0.78 + Math.sin(x * 0.02) * 6 + Math.sin(x * 0.051 + 1) * 3;
  const tepe2 = h * 0.86 + Math.sin(x * 0.033 + 2) * 5 + Math.sin(x * 0.09) * 2;
  const fx = Math.round(w * 0.16);
  if (y >= tepe2) return '#0a0d18';
  if (Math.abs(x - fx) <= 2 - Math.floor((y - (tepe1 - 22)) / 12) && y >= tepe1 - 22 && y < tepe2) {
    if (y < tepe1 - 18) return '#ffe8a0';
    return mod(y, 6) < 3 ? '#d8d4cc' : '#b8342e';
  }
  if (y >= tepe1) return '#111830';
  if (d <= 11) return d > 9.5 ? '#d8dcc8' : kareHash(x, y) < 0.08 ? '#c8ccb8' : '#f0f0dc';
  const c = GOK[Math.min(5, Math.floor((y / h) * 6))];
  return d < 20 ? karis(c, '#6070a0', 0.25 * (1 - (d - 11) / 9)) : c;
}

export function duvarPikselleri(tur: DuvarTuru | string, x0: number, w: number, h: number): Uint8ClampedArray<ArrayBuffer> {
  const veri = new Uint8ClampedArray(w * h * 4);
  const boya = tur === 'tugla' ? tugla : tur === 'akustik' ? akustik : tur === 'lambri' ? lambri : null;
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) {
      const c = tur === 'ufuk' ? ufuk(x, y, w, h) : (boya ?? betonDuvar)(x0 + x, y, h);
      veri.set([...hexRgb(c), 255], (y * w + x) * 4);
    }
  if (tur === 'ufuk') {
    const koy = (x: number, y: number, v: number) => x >= 0 && x < w && y >= 0 && y < h && veri.set([v, v, Math.min(255, v + 20), 255], (y * w + x) * 4);
    for (const s of ufukYildizlari(w, h)) {
      if (Math.hypot(s.x - w * 0.7, s.y - h * 0.26) < 16) continue;
      koy(s.x, s.y, s.parlak ? 255 : 150 + Math.floor(kareHash(s.x, s.y) * 80));
      if (s.parlak) for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) koy(s.x + dx, s.y + dy, 120);
    }
  }
  return veri;
}

export function duvarCiz(ctx: CanvasRenderingContext2D, tur: DuvarTuru | string, x0: number, x1: number, ust: number, alt: number): void {
  const w = Math.round(x1 - x0);
  const h = Math.round(alt - ust);
  if (w <= 0 || h <= 0) return;
  const ara = document.createElement('canvas');
  ara.width = w;
  ara.height = h;
  ara.getContext('2d')!.putImageData(new ImageData(duvarPikselleri(tur, Math.round(x0), w, h), w, h), 0, 0);
  ctx.drawImage(ara, x0, ust);
  if (tur === 'ufuk') return;
  const g = ctx.createLinearGradient(0, ust, 0, ust + h * 0.55);
  g.addColorStop(0, 'rgba(8,4,3,0.7)');
  g.addColorStop(1, 'rgba(8,4,3,0)');
  ctx.fillStyle = g;
  ctx.fillRect(x0, ust, w, h * 0.55);
}
