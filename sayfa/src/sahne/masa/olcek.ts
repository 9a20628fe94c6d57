// What both desks share: the whole-number enlargement of a pixel board inside its container,
// pointer positions back to board pixels, hit zones, and the frame pacing of light mode.

export interface Boyut {
  w: number;
  h: number;
}

export interface Kutu {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** The largest integer k ≥ 1 with board × k fitting the container less its margins. */
export function tamOlcek(tahta: Boyut, kap: Boyut, pay: Boyut): number {
  const k = Math.floor(Math.min((kap.w - pay.w) / tahta.w, (kap.h - pay.h) / tahta.h));
  return Number.isFinite(k) ? Math.max(1, k) : 1;
}

/** A pointer in page coordinates to a board pixel, given the shown canvas's box and scale. */
export function tahtaNoktasi(istemci: { x: number; y: number }, kutu: { left: number; top: number }, k: number): { x: number; y: number } {
  return { x: Math.floor((istemci.x - kutu.left) / k), y: Math.floor((istemci.y - kutu.top) / k) };
}

export const icinde = (b: Kutu, x: number, y: number) => x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;

export const sinirla = (v: number, alt: number, ust: number) => Math.min(ust, Math.max(alt, v));

/** Whether a frame is due: every display frame normally, at most `hafifFps` a second in light mode. */
export function kareZamani(simdi: number, son: number, hafif: boolean, hafifFps: number): boolean {
  return !hafif || simdi - son >= 1000 / hafifFps - 1;
}
