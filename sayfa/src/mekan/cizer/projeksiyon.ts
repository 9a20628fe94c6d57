// The plan-to-screen projection, depth keys, the zoom ladder and walking-input helpers.
import type { Nokta } from '../model';
import type { Yuz } from '../tur';

export const KARO_X = 32;
export const KARO_Y = 24;
export const YUKSEKLIK_BIRIMI = 24;
// Positions published over the network are in 1/32 tile.
export const AG_BIRIMI = 32;

export const ekranKonumu = (x: number, y: number, z = 0): Nokta => ({ x: KARO_X * x, y: KARO_Y * y - YUKSEKLIK_BIRIMI * z });

export const derinlikAnahtari = (_x: number, y: number, z = 0): number => y + 0.001 * z;

// Integer offsets so the camera never lands between pixels.
export function kameraKaydirma(W: number, H: number, merkez: Nokta, olcek: number): { dx: number; dy: number } {
  return { dx: Math.round(W / (2 * olcek) - merkez.x), dy: Math.round(H / (2 * olcek) - merkez.y) };
}

export const ORTAM_RENGI = 'rgb(126,108,114)';

// The house lights dim the ambient towards a cool dark.
export function ortamRengi(salon: number): string {
  if (salon >= 1) return ORTAM_RENGI;
  const e = 0.16 + 0.84 * salon;
  return `rgb(${Math.round(126 * e)},${Math.round(108 * e)},${Math.round(114 * e + 10 * (1 - salon))})`;
}

export const ZOOM_BASAMAKLARI: readonly number[] = [0.35, 0.45, 0.55, 0.7, 0.85, 1, 1.5, 2, 3, 4, 5, 6];

export function zoomAdimi(simdiki: number, enAz: number, yon: number, enCok = 6): number {
  const adaylar = ZOOM_BASAMAKLARI.filter((z) => z >= enAz - 1e-6 && z <= enCok + 1e-6);
  if (!adaylar.length) return simdiki;
  let i = 0;
  for (let j = 1; j < adaylar.length; j++) if (Math.abs(adaylar[j] - simdiki) < Math.abs(adaylar[i] - simdiki)) i = j;
  return adaylar[Math.max(0, Math.min(adaylar.length - 1, i + (yon > 0 ? 1 : -1)))];
}

// Halves the way to the target each call and snaps once close.
export function zoomYaklas(gorunen: number | null | undefined, hedef: number): number {
  if (gorunen == null || !Number.isFinite(gorunen)) return hedef;
  const m = gorunen + (hedef - gorunen) / 2;
  return Math.abs(hedef - m) < 0.04 * hedef ? hedef : m;
}

export function yonVektoru(yukari: boolean, asagi: boolean, sol: boolean, sag: boolean): Nokta {
  const x = (sag ? 1 : 0) - (sol ? 1 : 0);
  const y = (asagi ? 1 : 0) - (yukari ? 1 : 0);
  const u = Math.hypot(x, y);
  return u ? { x: x / u, y: y / u } : { x: 0, y: 0 };
}

export function bakisYonu(v: Nokta, onceki: Yuz): Yuz {
  if (Math.abs(v.x) < 1e-6 && Math.abs(v.y) < 1e-6) return onceki;
  if (Math.abs(v.x) >= Math.abs(v.y) - 1e-6) return v.x > 0 ? 'sag' : 'sol';
  return v.y > 0 ? 'on' : 'arka';
}
