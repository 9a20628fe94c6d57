// Fades between light states: the fading fields move in 100 ms ticks, everything else jumps to
// the target at once; the fields a performer plays live stay as the live state holds them.
import type { IsikDurumu } from '../etkinlik';

export const GECIS_ADIMI_MS = 100;
export const GECEN_ALANLAR = ['guc', 'salon', 'sis', 'hiz', 'zoom', 'flasHiz'] as const;
/** Played live while a fade runs; changing them does not stop it. */
export const CANLI_ALANLAR = ['tempo', 'konfeti', 'pyro', 'flas', 'blinder'] as const;

export const gecisIlerlemesi = (gecen: number, sureMs: number): number => (sureMs <= 0 ? 1 : Math.min(1, Math.max(0, gecen / sureMs)));

export function gecisDurumu(bas: IsikDurumu, hedef: IsikDurumu, canli: IsikDurumu, p: number): IsikDurumu {
  const d: IsikDurumu = { ...hedef };
  for (const a of CANLI_ALANLAR) (d as unknown as Record<string, unknown>)[a] = canli[a];
  for (const a of GECEN_ALANLAR) d[a] = Math.round(bas[a] + (hedef[a] - bas[a]) * p);
  return d;
}
