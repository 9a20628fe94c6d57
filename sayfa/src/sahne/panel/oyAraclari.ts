// Counting and closing the end-of-concert poll from the vote documents under the event.
import type { Arka } from '../../arka';
import { oylariTopla, sahneEtkinligiYolu, type Oylama } from '../etkinlik';

export interface OyAraclari {
  oySay(o: Oylama): Promise<number>;
  /** The poll closed, with `ortalamalar` and `sayilar`. */
  oylamayiKapat(o: Oylama): Promise<Oylama>;
}

export function oyAraclari(arka: Arka, toplulukId: string, kanalId: string): OyAraclari {
  const oylar = async (o: Oylama) => {
    const s = await arka.belgeler.collection(`${sahneEtkinligiYolu(toplulukId, kanalId)}/puanlar`).where('tur', '==', o.tur).get();
    return s.docs.map((d) => d.data()?.puan);
  };
  return {
    oySay: async (o) => (await oylar(o)).length,
    oylamayiKapat: async (o) => ({ ...o, acik: false, ...oylariTopla(o, await oylar(o)) }),
  };
}
