// The trace story's clock: the reader moves a target time with the wheel, touch or keys and
// the story follows it with a capped speed, slower through the moments that need it.

export const IZ_SON = 123;
export const BOLUM1_SON = 52.6;
export const GECIS_BASI = 51.2;

// [start, end, cap]: story seconds per real second inside the window.
const YAVASLAR: readonly [number, number, number][] = [
  [27.5, 37.7, 1.05],
  [37.6, 43.1, 1.0],
  [49.6, 54.2, 1.0],
  [56.4, 69.6, 1.1],
  [90.5, 98.5, 1.15],
  [101.4, 108, 1.1],
  [113, 123, 0.95],
];
const VARSAYILAN_SINIR = 1.5;

const kenar = (x: number) => {
  const u = Math.min(1, Math.max(0, x));
  return u * u * (3 - 2 * u);
};
export const sinirla = (x: number, a: number, b: number) => Math.min(b, Math.max(a, x));

// Each window is entered and left over 1 s; the smallest cap wins.
export function hizSiniri(t: number): number {
  let s = VARSAYILAN_SINIR;
  for (const [a, b, c] of YAVASLAR) {
    const w = Math.min(kenar(t - (a - 1)), 1 - kenar(t - b));
    if (w > 0) s = Math.min(s, VARSAYILAN_SINIR + (c - VARSAYILAN_SINIR) * w);
  }
  return s;
}

export interface IzZamani {
  hedef: number;
  simdi: number;
  onceki: number;
  hiz: number;
  saat: number;
  sonGirdi: number;
  ortKare: number; // ms
  olcek: number;
}

export function izZamaniKur(t: number, dusuk: boolean): IzZamani {
  const b = sinirla(Number.isFinite(t) ? t : 0, 0, IZ_SON);
  return { hedef: b, simdi: b, onceki: b, hiz: 0, saat: 0, sonGirdi: 0, ortKare: 16, olcek: dusuk ? 0.6 : 1 };
}

// The start time the address asks for: non-numbers and negatives count as 0.
export function baslangicZamani(arama: string): number | null {
  const q = new URLSearchParams(arama);
  if (!q.has('t')) return null;
  const t = Number(q.get('t'));
  return Number.isFinite(t) && t > 0 ? Math.min(t, IZ_SON) : 0;
}

export function girdi(z: IzZamani, d: number): void {
  const k = sinirla(d, -0.45, 0.45);
  z.hedef = sinirla(sinirla(z.hedef + k, z.simdi - 1.8, z.simdi + 1.8), 0, IZ_SON);
  z.sonGirdi = z.saat;
}

export function git(z: IzZamani, t: number): void {
  const b = sinirla(t, 0, IZ_SON);
  z.hedef = z.simdi = z.onceki = b;
  z.hiz = 0;
  z.sonGirdi = z.saat;
}

export const TUS_ADIMLARI: Record<string, number> = { ArrowDown: 0.6, PageDown: 3, ' ': 1.5, ArrowUp: -0.6, PageUp: -3 };

// Wheel delta in story seconds: pixel, line or page units.
export const tekerlekAdimi = (deltaY: number, kip: number, pencere: number) => deltaY * (kip === 1 ? 32 : kip === 2 ? pencere : 1) * 0.005;

export function kareIlerle(z: IzZamani, gecen: number, dusuk: boolean): void {
  const dt = Math.min(0.1, gecen);
  z.saat += dt;
  z.ortKare = 0.95 * z.ortKare + 0.05 * dt * 1000;
  if (z.ortKare > 26 && z.olcek > 0.5) z.olcek = Math.max(0.5, z.olcek - 0.004);
  else if (z.ortKare < 18) z.olcek = Math.min(dusuk ? 0.75 : 1, z.olcek + 0.001);
  z.onceki = z.simdi;
  const cap = hizSiniri(z.simdi);
  const istenen = sinirla((z.hedef - z.simdi) * 1.6, -1.2 * cap, cap);
  z.hiz += (istenen - z.hiz) * (1 - Math.exp(-2.6 * dt));
  const yeni = sinirla(z.simdi + z.hiz * dt, 0, IZ_SON);
  if ((z.simdi <= z.hedef && yeni >= z.hedef) || (z.simdi >= z.hedef && yeni <= z.hedef)) {
    z.simdi = z.hedef;
    z.hiz = 0;
  } else z.simdi = yeni;
}

// Few processors or little memory (unknown memory counts as 8 GB).
export const dusukCihaz = (cekirdek: number | undefined, bellek: number | undefined) => (cekirdek ?? 8) <= 4 || (bellek ?? 8) <= 4;
