// What both lighting desks read of the event: whether the own account may run the lights and
// whether another technician present holds the desk.
import { masaSahibi, rolVar, useSahneEtkinligi, type IsikDurumu } from '../etkinlik';
import type { Kisi } from '../panel/etkinlikPaneli';

export interface IsikMasasiOzellikleri {
  toplulukId: string | null;
  kanalId: string | null;
  uid: string;
  /** Accounts present: every voice peer's (the own one may be among them). */
  hesaplar?: readonly string[];
  /** The room's people, for the desk holder's name. */
  kisiler?: readonly Kisi[];
  /** The own light state, kept by the room and published in the own player record. */
  isik: IsikDurumu;
  isikDegistir(d: IsikDurumu): void;
}

export interface IsikMasasiDurumu {
  /** The own account is the running event's light technician. */
  yetkili: boolean;
  /** Another technician present holds the desk: their name, or null when unknown; undefined when not. */
  baskasinda: string | null | undefined;
}

export function masaDurumu(
  etkinlik: Parameters<typeof masaSahibi>[0], uid: string, hesaplar: readonly string[], kisiler: readonly Kisi[],
): IsikMasasiDurumu {
  const yetkili = rolVar(etkinlik, uid, 'isikci');
  const sahip = masaSahibi(etkinlik, 'isikci', [uid, ...hesaplar]);
  const baskasinda = yetkili && sahip && sahip !== uid ? (kisiler.find((k) => k.uid === sahip)?.ad || null) : undefined;
  return { yetkili, baskasinda };
}

export function useIsikMasasi(p: IsikMasasiOzellikleri): IsikMasasiDurumu {
  const { etkinlik } = useSahneEtkinligi(p.toplulukId, p.kanalId, p.uid);
  return masaDurumu(etkinlik, p.uid, p.hesaplar ?? [], p.kisiler ?? []);
}
