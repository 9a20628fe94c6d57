// A filled rectangle on whole pixels, the one primitive the surface painters share.
export function kare(ctx: CanvasRenderingContext2D, x: number, y: number, w: number, h: number, renk: string): void {
  ctx.fillStyle = renk;
  ctx.fillRect(Math.round(x), Math.round(y), Math.round(w), Math.round(h));
}
