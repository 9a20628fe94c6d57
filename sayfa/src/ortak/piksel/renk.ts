// Colours as "#rrggbb" text, their HSL form, and four-tone ramps (highlight, base, shade, deep).

export type Rampa = readonly [string, string, string, string];

const kanal = (v: number) => Math.max(0, Math.min(255, Math.round(v)));

export function hexSayi(hex: string): number {
  const n = parseInt(hex.slice(1, 7), 16);
  return Number.isFinite(n) ? n : 0;
}

export function hexRgb(hex: string): [number, number, number] {
  const n = hexSayi(hex);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

export function rgbHex(r: number, g: number, b: number): string {
  return '#' + [r, g, b].map((v) => kanal(v).toString(16).padStart(2, '0')).join('');
}

export function rgbHsl(r: number, g: number, b: number): [number, number, number] {
  r /= 255;
  g /= 255;
  b /= 255;
  const en = Math.max(r, g, b);
  const ek = Math.min(r, g, b);
  const l = (en + ek) / 2;
  if (en === ek) return [0, 0, l];
  const d = en - ek;
  const s = l > 0.5 ? d / (2 - en - ek) : d / (en + ek);
  let h = en === r ? (g - b) / d + (g < b ? 6 : 0) : en === g ? (b - r) / d + 2 : (r - g) / d + 4;
  h /= 6;
  return [h, s, l];
}

function tonRenk(p: number, q: number, t: number): number {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1 / 6) return p + (q - p) * 6 * t;
  if (t < 1 / 2) return q;
  if (t < 2 / 3) return p + (q - p) * (2 / 3 - t) * 6;
  return p;
}

export function hslRgb(h: number, s: number, l: number): [number, number, number] {
  if (s === 0) return [l * 255, l * 255, l * 255];
  const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const p = 2 * l - q;
  return [tonRenk(p, q, h + 1 / 3) * 255, tonRenk(p, q, h) * 255, tonRenk(p, q, h - 1 / 3) * 255];
}

const sinirla = (v: number) => Math.max(0, Math.min(1, v));

// Highlights lean the hue up, shades down; dark bases never reach black.
export function renkRampasi(hex: string): Rampa {
  const [h, s, l] = rgbHsl(...hexRgb(hex));
  const u = Math.max(l - 0.12, Math.min(0.72 * l, 0.11));
  const o = Math.max(l - 0.22, Math.min(0.5 * l, 0.075));
  const cesit = (dh: number, ds: number, L: number) => rgbHex(...hslRgb((h + dh + 1) % 1, sinirla(s + ds), sinirla(L)));
  return [cesit(0.02, 0.04, l + 0.13), rgbHex(...hexRgb(hex)), cesit(-0.02, 0.02, u), cesit(-0.035, 0, o)];
}

// The dark edge drawn around a painted colour.
export function kenarRengi(hex: string): string {
  const [r, g, b] = hexRgb(hex);
  return rgbHex(0.24 * r + 6, 0.2 * g + 3, 0.2 * b + 3);
}
