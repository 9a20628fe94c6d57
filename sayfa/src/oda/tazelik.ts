// Age of realtime-database entries that carry their writer's time stamp "at", measured on the
// local clock: writers' clocks differ from ours, so an entry is judged by how long its "at" has
// stayed the same here, not by the difference of the two clocks.

export interface Gorulme {
  at: number;
  // local time of the last change of "at"; -Infinity for an entry stale when first seen
  yerel: number;
}

/** The entry's local age in ms, or undefined once it is older than the limit. */
export function tazelikYasi(kayitlar: Map<string, Gorulme>, anahtar: string, at: number, simdi: number, sinir: number): number | undefined {
  const g = kayitlar.get(anahtar);
  if (!g) {
    // first sighting: only the writer's clock can tell how old it already is
    const bayat = simdi - at > sinir;
    kayitlar.set(anahtar, { at, yerel: bayat ? -Infinity : simdi });
    return bayat ? undefined : 0;
  }
  if (g.at !== at) {
    g.at = at;
    g.yerel = simdi;
    return 0;
  }
  const yas = simdi - g.yerel;
  return yas > sinir ? undefined : yas;
}
