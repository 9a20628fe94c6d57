// Canvases and light points shared by the renderer's passes.
import { hexRgb } from '../../ortak/piksel/renk';
import type { IsikNoktasi } from '../tur';

export type Ctx = CanvasRenderingContext2D;

export function yeniTuval(w: number, h: number): HTMLCanvasElement {
  const c = document.createElement('canvas');
  c.width = Math.max(1, Math.ceil(w));
  c.height = Math.max(1, Math.ceil(h));
  return c;
}

export function baglam(c: HTMLCanvasElement): Ctx {
  const ctx = c.getContext('2d');
  if (!ctx) throw new Error('2d baglam yok');
  ctx.imageSmoothingEnabled = false;
  return ctx;
}

const rgbOnbellek = new Map<string, readonly [number, number, number]>();
export function rgbDizisi(renk: string): readonly [number, number, number] {
  let v = rgbOnbellek.get(renk);
  if (!v) rgbOnbellek.set(renk, (v = hexRgb(renk) as [number, number, number]));
  return v;
}

// A light: a radial gradient at full, 45 % and no strength; the caller sets the blending.
export function isikCiz(ctx: Ctx, l: IsikNoktasi): void {
  if (!(l.r > 0) || !(l.guc > 0)) return;
  const [r, g, b] = rgbDizisi(l.renk);
  const gr = ctx.createRadialGradient(l.x, l.y, 0, l.x, l.y, l.r);
  gr.addColorStop(0, `rgba(${r},${g},${b},${Math.min(1, l.guc)})`);
  gr.addColorStop(0.45, `rgba(${r},${g},${b},${Math.min(1, 0.45 * l.guc)})`);
  gr.addColorStop(1, `rgba(${r},${g},${b},0)`);
  ctx.fillStyle = gr;
  ctx.fillRect(l.x - l.r, l.y - l.r, 2 * l.r, 2 * l.r);
}
