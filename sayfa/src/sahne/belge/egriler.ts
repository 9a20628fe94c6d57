// The splash's easing curves and the logo's letter paths.

export const c01 = (v: number) => (v < 0 ? 0 : v > 1 ? 1 : v);
export function smoothstep(v: number): number {
  const c = c01(v);
  return c * c * (3 - 2 * c);
}
export function ease(v: number): number {
  const c = c01(v);
  return c < 0.5 ? 4 * c * c * c : 1 - (-2 * c + 2) ** 3 / 2;
}

export type Nokta = [number, number];

// Points of an elliptic arc, start and end included, at equal angle steps (degrees).
export function yay(cx: number, cy: number, rx: number, ry: number, bas: number, son: number, n = 30): Nokta[] {
  const p: Nokta[] = [];
  for (let i = 0; i <= n; i++) {
    const a = ((bas + ((son - bas) * i) / n) * Math.PI) / 180;
    p.push([cx + rx * Math.cos(a), cy + ry * Math.sin(a)]);
  }
  return p;
}

// The product word, in letter heights (x right, y down, 0 at the letter's top left).
export const HARF_YOLLARI: { g: number; cizgiler: Nokta[][] }[] = [
  { g: 0.86, cizgiler: [yay(0.43, 0.5, 0.43, 0.5, -90, 270, 40), [[0.52, 0.7], [0.9, 1.06]]] },
  { g: 0.68, cizgiler: [[[0, 0], [0, 0.6], ...yay(0.34, 0.6, 0.34, 0.4, 180, 0, 24), [0.68, 0]]] },
  { g: 0.74, cizgiler: [[[0, 0], [0.37, 1], [0.74, 0]]] },
  { g: 0.78, cizgiler: [[[0, 1], [0.39, 0], [0.78, 1]], [[0.16, 0.64], [0.62, 0.64]]] },
  { g: 0.68, cizgiler: [[[0, 1], [0, 0], [0.68, 1], [0.68, 0]]] },
  { g: 0.78, cizgiler: [[[0, 1], [0.39, 0], [0.78, 1]], [[0.16, 0.64], [0.62, 0.64]]] },
];
export const HARF_ARASI = 0.24;
export const YAZI_N = 900;

export interface Logo {
  H: number;
  L: number; // width
  sol: number;
  sag: number;
  cx: number;
  cy: number;
  x: Float64Array;
  y: Float64Array;
  nx: Float64Array;
  ny: Float64Array;
  s: Float64Array;
  kopru: Uint8Array;
  kose: Float64Array; // corner weight
}

// The logo resampled at YAZI_N + 1 points, equally spaced by arc length, around the centre of `r`.
export function logoKur(r: { x: number; y: number; w: number; h: number }): Logo {
  const H = 0.74 * r.h;
  const W = (HARF_YOLLARI.reduce((a, h) => a + h.g, 0) + HARF_ARASI * (HARF_YOLLARI.length - 1)) * H;
  const cx = r.x + r.w / 2;
  const cy = r.y + r.h / 2;
  const x0 = cx - W / 2;
  const y0 = cy - H / 2;
  // Segments: [ax, ay, bx, by, bridge]
  const seg: [number, number, number, number, number][] = [];
  let ox = 0;
  let son: Nokta | null = null;
  for (const h of HARF_YOLLARI) {
    for (const c of h.cizgiler) {
      const p = c.map(([a, b]): Nokta => [x0 + (ox + a) * H, y0 + b * H]);
      if (son) seg.push([son[0], son[1], p[0][0], p[0][1], 1]);
      for (let i = 1; i < p.length; i++) seg.push([p[i - 1][0], p[i - 1][1], p[i][0], p[i][1], 0]);
      son = p[p.length - 1];
    }
    ox += h.g + HARF_ARASI;
  }
  const uz = seg.map(([a, b, c, d]) => Math.hypot(c - a, d - b));
  const bas: number[] = [];
  let top = 0;
  for (const u of uz) {
    bas.push(top);
    top += u;
  }
  // Corners: where the bridge flag changes or the path turns sharply, plus both ends.
  const koseler = [0, top];
  for (let i = 1; i < seg.length; i++) {
    const [a, b, c, d, k] = seg[i];
    const [e, f, g, h, k0] = seg[i - 1];
    const cos = ((c - a) * (g - e) + (d - b) * (h - f)) / Math.max(1e-9, uz[i] * uz[i - 1]);
    if (k !== k0 || cos < 0.82) koseler.push(bas[i]);
  }
  const n = YAZI_N + 1;
  const L: Logo = {
    H, L: W, sol: x0, sag: x0 + W, cx, cy,
    x: new Float64Array(n), y: new Float64Array(n), nx: new Float64Array(n), ny: new Float64Array(n), s: new Float64Array(n),
    kopru: new Uint8Array(n), kose: new Float64Array(n),
  };
  let j = 0;
  for (let i = 0; i < n; i++) {
    const s = (top * i) / YAZI_N;
    while (j < seg.length - 1 && bas[j] + uz[j] < s) j++;
    const [a, b, c, d, k] = seg[j];
    const t = uz[j] > 0 ? (s - bas[j]) / uz[j] : 0;
    L.x[i] = a + (c - a) * t;
    L.y[i] = b + (d - b) * t;
    const u = Math.max(1e-9, uz[j]);
    L.nx[i] = -(d - b) / u;
    L.ny[i] = (c - a) / u;
    L.s[i] = s;
    L.kopru[i] = k;
    let en = Infinity;
    for (const q of koseler) en = Math.min(en, Math.abs(s - q));
    L.kose[i] = smoothstep(en / (0.14 * H));
  }
  const nx = Float64Array.from(L.nx);
  const ny = Float64Array.from(L.ny);
  for (let i = 1; i < n - 1; i++) {
    if (L.kopru[i - 1] !== L.kopru[i] || L.kopru[i + 1] !== L.kopru[i]) continue;
    const sx = nx[i - 1] + nx[i + 1];
    const sy = ny[i - 1] + ny[i + 1];
    const m = Math.hypot(sx, sy);
    if (m > 0.6) {
      L.nx[i] = sx / m;
      L.ny[i] = sy / m;
    }
  }
  return L;
}
