// Counting and closing the end-of-concert poll: the server counts, and only organisers may.
import type { Arka } from '../../arka';
import type { Oylama } from '../etkinlik';
import { oylamayiKapat, oySay } from '../konser/puanlama';

export interface OyAraclari {
  oySay(o: Oylama): Promise<number>;
  /** The poll closed, with `ortalamalar` and `sayilar`. */
  oylamayiKapat(o: Oylama): Promise<Oylama>;
}

export function oyAraclari(arka: Arka, toplulukId: string, kanalId: string): OyAraclari {
  return {
    oySay: (o) => oySay(arka, toplulukId, kanalId, o.tur),
    oylamayiKapat: (o) => oylamayiKapat(arka, toplulukId, kanalId, o),
  };
}
