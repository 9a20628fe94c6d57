// The console's live fixture lamps and its faders' pointer arithmetic.
import { isikRengi, isikSiddeti, lambaAcikMi } from '../../mekan';
import type { IsikDurumu } from '../etkinlik';
import { FIKSTUR_SAYISI } from './sahneler';

export interface Lamba {
  yanik: boolean;
  parlaklik: number;
  renk: readonly [number, number, number];
  parilti: boolean;
}

export function lamba(d: IsikDurumu, k: number, simdi: number): Lamba {
  const yanik = lambaAcikMi(d, k) && d.guc > 0;
  const parlaklik = yanik ? isikSiddeti(d, k, FIKSTUR_SAYISI, simdi) * (0.35 + (0.65 * d.guc) / 100) : 0;
  return { yanik, parlaklik, renk: isikRengi(d, k, FIKSTUR_SAYISI, simdi), parilti: parlaklik > 0.3 };
}

/** The value under the pointer: 7 px of travel margin at either end, clamped to 0..aralik. */
export function faderDegeri(y: number, ust: number, yukseklik: number, aralik: number): number {
  const v = (1 - (y - ust - 7) / Math.max(1, yukseklik - 14)) * aralik;
  return Math.min(aralik, Math.max(0, Math.round(v)));
}

export const tekerAdimi = (aralik: number): number => Math.max(1, aralik / 50);

/** The console's scale: 1,180 px wide as laid out, shrunk uniformly to fit the window, never below half. */
export const KONSOL_GENISLIGI = 1180;
export const konsolOlcegi = (genislik: number, yukseklik: number, konsolYuksekligi: number): number =>
  Math.min(1, Math.max(0.5, Math.min(genislik / KONSOL_GENISLIGI, konsolYuksekligi > 0 ? yukseklik / konsolYuksekligi : 1)));
