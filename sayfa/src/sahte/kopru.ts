// A shell bridge double: commands answered from a table, events sent by the test,
// every call recorded.
import type { Argumanlar, KabukKoprusu, OlayIsleyici } from '../platform/kopru';

export type KabukYaniti = unknown | ((argumanlar: Argumanlar | undefined) => unknown);

export interface SahteKopru extends KabukKoprusu {
  cagrilar: [komut: string, argumanlar: Argumanlar | undefined][];
  yanitla(komut: string, yanit: KabukYaniti): void;
  // Sends an event to the page's listeners, as the shell would.
  olay(ad: string, yuk?: unknown): void;
}

export function sahteKopru(yanitlar: Record<string, KabukYaniti> = {}): SahteKopru {
  const tablo = new Map(Object.entries(yanitlar));
  const dinleyiciler = new Map<string, Set<OlayIsleyici>>();
  let olaySayaci = 0;
  const k: SahteKopru = {
    cagrilar: [],
    async invoke(komut, argumanlar) {
      k.cagrilar.push([komut, argumanlar]);
      if (!tablo.has(komut)) throw 'Bilinmeyen komut: ' + komut;
      const y = tablo.get(komut);
      return typeof y === 'function' ? await y(argumanlar) : y;
    },
    async listen(olay, isleyici) {
      let kume = dinleyiciler.get(olay);
      if (!kume) dinleyiciler.set(olay, (kume = new Set()));
      kume.add(isleyici);
      return () => void kume.delete(isleyici);
    },
    yanitla(komut, yanit) {
      tablo.set(komut, yanit);
    },
    olay(ad, yuk = null) {
      const id = ++olaySayaci;
      dinleyiciler.get(ad)?.forEach((f) => f({ event: ad, id, payload: yuk }));
    },
  };
  return k;
}
