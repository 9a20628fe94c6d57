// The rail's quick access menu: its groups with each item's name, kind and unread state,
// built from the personal record and what the page already knows of people and channels.
import { gorunenAd, hizliErisimGruplari, type HizliErisimOgesi, type KisiselKayit } from '../ana/kisiselTercihler';

export interface HizliErisimSatiri {
  oge: HizliErisimOgesi;
  ad: string;
  tur: 'kisi' | 'text' | 'voice';
  avatar?: string;
  okunmamis: boolean;
}

export interface HizliErisimKaynagi {
  topluluklar: readonly { id: string; name: string; channels: readonly { id: string; name: string; type: string }[] }[];
  kisiler: Readonly<Record<string, { ad: string; avatar?: string } | undefined>>;
  okunmamisDm: Readonly<Record<string, number>>;
  kanalSon: Readonly<Record<string, string>>;
  kanalGorulen: Readonly<Record<string, string>>;
  kanalEtiket: Readonly<Record<string, number>>;
}

// A channel that is gone from its community is left out like a community the user left.
export function hizliErisimMenusu(k: Pick<KisiselKayit, 'hizliErisim' | 'takmaAdlar'>, v: HizliErisimKaynagi): { baslik: string; satirlar: HizliErisimSatiri[] }[] {
  const topluluk = (id: string) => v.topluluklar.find((t) => t.id === id);
  return hizliErisimGruplari(k.hizliErisim, (id) => topluluk(id)?.name || (topluluk(id) ? 'Topluluk' : undefined))
    .map((g) => ({
      baslik: g.baslik,
      satirlar: g.ogeler.flatMap((oge): HizliErisimSatiri[] => {
        if (oge.tur === 'kisi') {
          const p = v.kisiler[oge.id];
          return [{ oge, tur: 'kisi', ad: gorunenAd(k, oge.id, p?.ad || 'Müzisyen'), avatar: p?.avatar, okunmamis: (v.okunmamisDm[oge.id] ?? 0) > 0 }];
        }
        const c = topluluk(oge.toplulukId)?.channels.find((x) => x.id === oge.id);
        if (!c || c.type === 'category') return [];
        const yazi = c.type === 'text';
        const okunmamis = yazi && ((v.kanalEtiket[oge.id] ?? 0) > 0 || (!!v.kanalSon[oge.id] && v.kanalSon[oge.id] > (v.kanalGorulen[oge.id] ?? '')));
        return [{ oge, tur: yazi ? 'text' : 'voice', ad: c.name, okunmamis }];
      }),
    }))
    .filter((g) => g.satirlar.length > 0);
}
