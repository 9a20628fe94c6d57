// The six built-in venues and how callers find them.
import type { Mekan } from '../model';
import { arena } from './arena';
import { bar } from './bar';
import { kamp } from './kamp';
import { karaoke } from './karaoke';
import { kulup } from './kulup';
import { salon } from './salon';

export const kapasiteMekanlari: readonly Mekan[] = [bar, kulup, salon, arena];
export const tumMekanlar: readonly Mekan[] = [...kapasiteMekanlari, kamp, karaoke];

export const mekanBul = (id: string): Mekan | null => tumMekanlar.find((m) => m.id === id) ?? null;

// The smallest concert venue that holds this many people; the arena beyond that.
export function kapasiteyeGoreMekan(kisi: unknown): Mekan {
  const n = typeof kisi === 'number' && !Number.isNaN(kisi) ? Math.max(0, Math.floor(kisi)) : 0;
  return kapasiteMekanlari.find((m) => m.kapasite >= n) ?? arena;
}
