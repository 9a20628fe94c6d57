// Which venue a stage room shows, and where a player re-entering a room stands again.
import { kapasiteyeGoreMekan, tumMekanlar, type Mekan, type Nokta } from '../../mekan';
import type { Yon } from './kayit';

export const MEKAN_ANAHTARI = 'quvana_mekan_onizleme';

/** The venues offered: the arena only in concert channels. */
export const mekanListesi = (konserKanali: boolean): readonly Mekan[] => tumMekanlar.filter((m) => konserKanali || m.id !== 'arena');

export interface MekanGirdisi {
  liste: readonly Mekan[];
  etkinlikMekani: string | null;
  onbellek: string | null;
  konserKanali: boolean;
  saklanan: string | null;
  kisi: number;
}

export function mekanSec(g: MekanGirdisi): string {
  const var_ = (id: string | null | undefined): id is string => !!id && g.liste.some((m) => m.id === id);
  if (var_(g.etkinlikMekani)) return g.etkinlikMekani;
  if (var_(g.onbellek)) return g.onbellek;
  if (g.konserKanali && var_('arena')) return 'arena';
  if (var_(g.saklanan)) return g.saklanan;
  const k = kapasiteyeGoreMekan(g.kisi).id;
  return var_(k) ? k : g.liste[g.liste.length - 1].id;
}

export interface OdaAnisi {
  mekan: string;
  konum: Nokta;
  bakis: Yon;
}

// Module memory: survives leaving and re-entering the screen, not a reload.
export const odaAnilari = new Map<string, OdaAnisi>();

export function saklananMekan(): string | null {
  try {
    return localStorage.getItem(MEKAN_ANAHTARI);
  } catch {
    return null;
  }
}
export function mekanSakla(id: string): void {
  try {
    localStorage.setItem(MEKAN_ANAHTARI, id);
  } catch {
    // storage refused
  }
}
