// Where a channel radio's state is kept: the channel entry of the community document, or a
// venue's own store when one is given. Every change is one read-modify-write of that record.
import type { Belgeler } from '../../arka';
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
      const b = await ref.get();
      const veri = b.data();
      const m = kanalMedyasi(veri, kanal);
      if (!b.exists() || !m.var) return false;
      const g = f(m.calar, m.sira);
      if (!g) return false;
      const yeni = kanalaYaz(veri?.channels, kanal, g);
      if (!yeni) return false;
      await ref.update({ channels: yeni });
      return true;
    },
  };
}
