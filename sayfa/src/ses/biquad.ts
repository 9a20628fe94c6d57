// Biquad coefficients at 48 kHz (audio EQ cookbook), for drawing response curves.

export const ORNEKLEME_HIZI = 48_000;

export interface Biquad {
  b0: number;
  b1: number;
  b2: number;
  a0: number;
  a1: number;
  a2: number;
}

export function yuksekGeciren(frekans: number, q: number): Biquad {
  const w = (2 * Math.PI * frekans) / ORNEKLEME_HIZI;
  const cos = Math.cos(w);
  const alfa = Math.sin(w) / (2 * q);
  return { b0: (1 + cos) / 2, b1: -(1 + cos), b2: (1 + cos) / 2, a0: 1 + alfa, a1: -2 * cos, a2: 1 - alfa };
}

export function tepe(frekans: number, q: number, kazancDb: number): Biquad {
  const w = (2 * Math.PI * frekans) / ORNEKLEME_HIZI;
  const cos = Math.cos(w);
  const alfa = Math.sin(w) / (2 * q);
  const A = Math.pow(10, kazancDb / 40);
  return { b0: 1 + alfa * A, b1: -2 * cos, b2: 1 - alfa * A, a0: 1 + alfa / A, a1: -2 * cos, a2: 1 - alfa / A };
}
