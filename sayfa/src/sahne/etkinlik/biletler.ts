// Tickets of a ticketed event: handed out at the door, taken back by security.
import { rolleri, type SahneEtkinligi } from './etkinlik';

/** The same object when uid already holds a ticket. */
export const biletEkle = (e: SahneEtkinligi, uid: string): SahneEtkinligi =>
  e.biletler.includes(uid) ? e : { ...e, biletler: [...e.biletler, uid] };

/** The same object when uid holds none. */
export const biletSil = (e: SahneEtkinligi, uid: string): SahneEtkinligi =>
  e.biletler.includes(uid) ? { ...e, biletler: e.biletler.filter((x) => x !== uid) } : e;

/** Security takes back only a pure listener's ticket. */
export const biletGeriAlinabilir = (e: SahneEtkinligi | null, uid: string | null | undefined): boolean =>
  !!e?.aktif && e.biletli && !!uid && e.biletler.includes(uid) && rolleri(e, uid).every((r) => r === 'dinleyici');
