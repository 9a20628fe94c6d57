// Small text helpers: filled rectangles on whole pixels and the two pixel fonts centred.
import { kucukGenislik, kucukPikseller } from '../mikser/kucukYazi';
import { metinGenisligi, metinPikselleri } from '../yazi';
import type { Ctx } from './tuval';

export function dolgu(ctx: Ctx, x: number, y: number, w: number, h: number, renk: string): void {
  ctx.fillStyle = renk;
  ctx.fillRect(Math.round(x), Math.round(y), Math.round(w), Math.round(h));
}

function pikselleriCiz(ctx: Ctx, p: [number, number][], x: number, y: number, renk: string): void {
  ctx.fillStyle = renk;
  for (const [px, py] of p) ctx.fillRect(x + px, y + py, 1, 1);
}

export const kucukYaziOrtala = (ctx: Ctx, metin: string, cx: number, y: number, renk: string): void =>
  pikselleriCiz(ctx, kucukPikseller(metin), Math.round(cx - kucukGenislik(metin) / 2), Math.round(y), renk);

export const yaziOrtala = (ctx: Ctx, metin: string, cx: number, y: number, renk: string): void =>
  pikselleriCiz(ctx, metinPikselleri(metin), Math.round(cx - metinGenisligi(metin) / 2), Math.round(y), renk);
