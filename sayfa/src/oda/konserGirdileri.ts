// What other screens tell the voice room about a stage event: the stage context, whether the
// channel is a concert channel, whether the musician may send, who stands nearby, and the own
// sing-over chain source. Process-wide; every change re-plans the running room.
import { VARSAYILAN_SAHNE, type SahneBaglami } from './konserPlani';

export interface KonserGirdileri {
  sahne: SahneBaglami;
  konserKanali: boolean;
  muzisyenGonderebilir: boolean;
  yakinlar: ReadonlySet<string> | null;
  zincirKaynagi: string | null;
}

let g: KonserGirdileri = { sahne: VARSAYILAN_SAHNE, konserKanali: false, muzisyenGonderebilir: true, yakinlar: null, zincirKaynagi: null };
const dinleyiciler = new Set<() => void>();

const degistir = (d: Partial<KonserGirdileri>) => {
  g = { ...g, ...d };
  for (const f of [...dinleyiciler]) f();
};

export const konserGirdileri = (): KonserGirdileri => g;

export function girdileriDinle(f: () => void): () => void {
  dinleyiciler.add(f);
  return () => void dinleyiciler.delete(f);
}

export const sahneBaglamiAyarla = (s: Partial<SahneBaglami> | null) => degistir({ sahne: s ? { ...VARSAYILAN_SAHNE, ...s } : VARSAYILAN_SAHNE });
export const konserKanaliBayragi = (k: boolean) => k !== g.konserKanali && degistir({ konserKanali: k });
export const muzisyenGondermeAyarla = (b: boolean) => b !== g.muzisyenGonderebilir && degistir({ muzisyenGonderebilir: b });
export const zincirKaynagiAyarla = (id: string | null) => id !== g.zincirKaynagi && degistir({ zincirKaynagi: id });

/** Replaced only when the contents differ. */
export function yakinlarAyarla(y: Iterable<string> | null): void {
  const yeni = y ? new Set(y) : null;
  const eski = g.yakinlar;
  const ayni = yeni === null ? eski === null : eski !== null && eski.size === yeni.size && [...yeni].every((x) => eski.has(x));
  if (!ayni) degistir({ yakinlar: yeni });
}

// Tests start from the defaults.
export const girdileriSifirla = () => degistir({ sahne: VARSAYILAN_SAHNE, konserKanali: false, muzisyenGonderebilir: true, yakinlar: null, zincirKaynagi: null });
