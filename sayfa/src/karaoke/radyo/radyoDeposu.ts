// Where a channel radio's state is kept: the channel entry of the community document, or a
// venue's own store when one is given. Every change is one conditional read-modify-write of that record.
import { belgeIslemi, type Belgeler } from '../../arka';
import { kanalaYaz, kanalMedyasi, type Guncelleme, type MedyaDurumu, type SiraOgesi } from './medya';

export type RadyoIslevi = (calar: MedyaDurumu | null, sira: SiraOgesi[]) => Guncelleme | null;

export interface RadyoDeposu {
  dinle(f: (calar: MedyaDurumu | null, sira: SiraOgesi[]) => void): () => void;
  // true when something was written
  guncelle(f: RadyoIslevi): Promise<boolean>;
}

// The personal area has no radio.
export const radyoVar = (topluluk: string) => !!topluluk && topluluk !== 'home';

export function kanalRadyoDeposu(belgeler: Belgeler, topluluk: string, kanal: string): RadyoDeposu {
  const ref = belgeler.doc(`communities/${topluluk}`);
  return {
    dinle(f) {
      return ref.onSnapshot(
        (b) => {
          const m = kanalMedyasi(b.data(), kanal);
          f(m.calar, m.sira);
        },
        (e) => console.warn('>>> [radyo] kanal okunamadi:', e),
      );
    },
    async guncelle(f) {
      // Conditional: a write that lands between the read and this one (another moderator,
      // a channel edit) makes it read again instead of being undone.
      return belgeIslemi(ref, (veri) => {
        const m = kanalMedyasi(veri ?? undefined, kanal);
        if (!veri || !m.var) return null;
        const g = f(m.calar, m.sira);
        const yeni = g && kanalaYaz(veri.channels, kanal, g);
        return yeni ? { channels: yeni } : null;
      });
    },
  };
}
