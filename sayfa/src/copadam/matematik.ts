// Small numeric helpers of the companion: clamps, easing and the damped springs.

export const sinirla = (v: number, a: number, b: number) => (v < a ? a : v > b ? b : v);
export const lerp = (a: number, b: number, t: number) => a + (b - a) * t;
export const yumusak = (t: number) => {
  const u = sinirla(t, 0, 1);
  return u * u * (3 - 2 * u);
};
// Eases v toward a target at a rate per second.
export const yaklas = (v: number, hedef: number, oran: number, dt: number) => v + (hedef - v) * (1 - Math.exp(-oran * dt));

export interface Yay {
  deger: number;
  hiz: number;
}

// Substeps of at most 16 ms keep stiff springs stable at long frames.
export function yayAdimi(y: Yay, hedef: number, sertlik: number, sonum: number, dt: number): void {
  let kalan = dt;
  while (kalan > 1e-9) {
    const h = Math.min(kalan, 0.016);
    const ivme = (hedef - y.deger) * sertlik - y.hiz * sonum;
    y.hiz += ivme * h;
    y.deger += y.hiz * h;
    kalan -= h;
  }
}

export const aralik = (r: () => number, a: number, b: number) => a + (b - a) * r();
