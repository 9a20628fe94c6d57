// Screens: the plasma visual (half resolution, refreshed at most every 80 ms of frame time) and
// the frame every screen gets: black, the picture, scan lines and a sheen.
import { baglam, yeniTuval, type Ctx } from './tuval';

interface Plazma {
  tuval: HTMLCanvasElement;
  zaman: number;
}
const plazmalar = new Map<string, Plazma>();

export function plazma(w: number, h: number, tohum: number, zaman: number): HTMLCanvasElement {
  const pw = Math.max(1, Math.ceil(w / 2));
  const ph = Math.max(1, Math.ceil(h / 2));
  const anahtar = `${pw}x${ph}|${tohum}`;
  let p = plazmalar.get(anahtar);
  if (p && Math.abs(zaman - p.zaman) < 80) return p.tuval;
  if (!p) plazmalar.set(anahtar, (p = { tuval: yeniTuval(pw, ph), zaman }));
  p.zaman = zaman;
  const ctx = baglam(p.tuval);
  const veri = ctx.createImageData(pw, ph);
  const f = zaman / 1000 + tohum;
  for (let u = 0; u < ph; u++)
    for (let d = 0; d < pw; d++) {
      const X = 2 * d;
      const Y = 2 * u;
      const k = Math.sin(0.06 * X + f) + Math.sin(0.09 * Y - 1.3 * f) + Math.sin(0.03 * (X + Y) + 0.7 * f);
      const i = (u * pw + d) * 4;
      veri.data[i] = 120 + 100 * Math.sin(k + f);
      veri.data[i + 1] = 40 + 40 * Math.sin(1.3 * k);
      veri.data[i + 2] = 160 + 90 * Math.cos(k - f);
      veri.data[i + 3] = 255;
    }
  ctx.putImageData(veri, 0, 0);
  return p.tuval;
}

export function ekranCiz(ctx: Ctx, x: number, y: number, w: number, h: number, resim: CanvasImageSource | null): void {
  ctx.save();
  ctx.imageSmoothingEnabled = false;
  ctx.fillStyle = '#05060a';
  ctx.fillRect(x, y, w, h);
  if (resim) ctx.drawImage(resim, x, y, w, h);
  ctx.fillStyle = 'rgba(0,0,0,0.28)';
  for (let yy = 1; yy < h; yy += 2) ctx.fillRect(x, y + yy, w, 1);
  ctx.fillStyle = 'rgba(255,255,255,0.05)';
  ctx.fillRect(x, y, w, Math.round(h / 3));
  ctx.restore();
}
