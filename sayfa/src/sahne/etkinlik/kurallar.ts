// The event rules for listeners: muting, speech, bubbles and games. Crew are never bound by them.
import { ekipte, SUSTURMA_SINIRI, type SahneEtkinligi } from './etkinlik';

export const susturulabilir = (e: SahneEtkinligi | null, uid: string | null | undefined): boolean =>
  !!e?.aktif && !!uid && !ekipte(e, uid);

export const etkinlikteSusturulmus = (e: SahneEtkinligi | null, uid: string | null | undefined): boolean =>
  susturulabilir(e, uid) && e!.susturulanlar.includes(uid!);

/** The event with uid muted or unmuted; the same object when nothing is to change. */
export function susturmaAyarla(e: SahneEtkinligi, uid: string, sustur: boolean): SahneEtkinligi {
  const susturulmus = e.susturulanlar.includes(uid);
  if (susturulmus === sustur || (sustur && !susturulabilir(e, uid))) return e;
  const liste = sustur ? [...e.susturulanlar, uid] : e.susturulanlar.filter((x) => x !== uid);
  return { ...e, susturulanlar: liste.slice(0, SUSTURMA_SINIRI) };
}

function kuralla(e: SahneEtkinligi | null, uid: string | null | undefined, kural: 'konusma' | 'balon'): boolean {
  if (!e?.aktif || ekipte(e, uid)) return true;
  if (etkinlikteSusturulmus(e, uid)) return false;
  return e.kurallar[kural] === 'herkes';
}

export const konusabilir = (e: SahneEtkinligi | null, uid: string | null | undefined) => kuralla(e, uid, 'konusma');
/** Speech bubbles, the chat bar and reactions. */
export const balonAcik = (e: SahneEtkinligi | null, uid: string | null | undefined) => kuralla(e, uid, 'balon');
/** Muting does not stop games. */
export const oynayabilir = (e: SahneEtkinligi | null, uid: string | null | undefined): boolean =>
  !e?.aktif || ekipte(e, uid) || e.kurallar.oyunlar === 'herkes';
