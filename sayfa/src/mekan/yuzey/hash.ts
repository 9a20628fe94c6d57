// The coordinate hash behind every surface: the same cell gives the same value on every machine.
import { hexRgb, rgbHex } from '../../ortak/piksel/renk';

export function kareHash(a: number, b: number): number {
  let v = Math.imul(374761393 * a + 668265263 * b, 1274126177);
  v ^= v >>> 13;
  return ((v >>> 0) % 1000) / 1000;
}

// Colour between two colours at t, channel by channel.
export function karis(c1: string, c2: string, t: number): string {
  const a = hexRgb(c1);
  const b = hexRgb(c2);
  return rgbHex(...(a.map((v, i) => Math.round(v * (1 - t) + b[i] * t)) as [number, number, number]));
}

export const sec = <T>(liste: readonly T[], h: number): T => liste[Math.min(liste.length - 1, Math.floor(h * liste.length))];

export const mod = (a: number, n: number) => ((a % n) + n) % n;
