// What the main screen offers the screens that sit inside it: its state (who, where) and
// its navigation operations. Community, chat, settings and room screens read these through
// `useAnaEkran()` instead of keeping a navigation state of their own.
import { createContext, useContext } from 'react';
import type { Gorunum, Topluluk } from './anaDurumu';
import type { Profil } from './profil';

export type PanoSekmesi = 'friends' | 'requests' | 'discover' | 'servers';

// A dashboard tab request; the dashboard reacts to each new stamp.
export interface SekmeIstegi {
  sekme: PanoSekmesi;
  damga: number;
}

// Another device of the same account joined a voice channel: where this one had been.
export interface YeniCihazKaydi {
  roomId: string;
  channelName: string;
  communityId: string;
}

export interface AnaIslemleri {
  toplulukAc(id: string): void; // "home" opens the dashboard
  kanalAc(id: string): void;
  sohbetAc(esId: string): void; // a user id or a group id
  panoAc(sekme: PanoSekmesi): void;
  ayarlarAc(sekme?: string): void;
  gorunumAc(g: Gorunum): void;
  diyalogAc(d: AnaDiyalog): void;
  yeniCihazBildir(k: YeniCihazKaydi | null): void; // the voice room reports the take-over; null clears it
}

// Dialogs the main screen's buttons open; the screens that own them register them in `alanlar.tsx`.
export type AnaDiyalog = 'topluluk' | 'grup' | 'topluluk-ayarlari' | 'katki-defteri';

export interface AnaDurumBilgisi {
  uid: string;
  profil: Profil | null;
  kuresel: boolean; // global administrator for this session
  topluluklar: Topluluk[]; // the user's, in their order
  hepsi: Topluluk[]; // every listed community (discover reads these)
  gorunum: Gorunum;
  secili: string; // "home" or a community id
  kanal: string;
  es: string | null; // the direct-message partner
  profilSekmesi: 'profile' | 'settings';
  ayarSekmesi: string | null;
  sekmeIstegi: SekmeIstegi | null;
  yeniCihaz: YeniCihazKaydi | null;
}

export interface AnaEkranBaglami extends AnaDurumBilgisi, AnaIslemleri {}

const Baglam = createContext<AnaEkranBaglami | null>(null);
export const AnaEkranSaglayici = Baglam.Provider;

export function useAnaEkran(): AnaEkranBaglami {
  const b = useContext(Baglam);
  if (!b) throw new Error('useAnaEkran: outside the main screen');
  return b;
}
