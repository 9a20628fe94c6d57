// The room paths a visit writes and removes, as plain maps for one database update.
import { ciftYolu, type Kayit } from './odaKurallari';

// What the registration writes next to the participant record: the account's registration and,
// with a UDP path, the published address.
export function kayitGuncellemesi(peerId: string, uid: string, udpKaydi: Kayit | null): Record<string, unknown> {
  const g: Record<string, unknown> = { [`ses_hesaplari/${uid}`]: peerId };
  if (udpKaydi) g[`udp_adres/${peerId}`] = udpKaydi;
  return g;
}

// Everything of this page in the room, for the disconnect hook and for leaving: the record, the
// registration, the address and the signal pairs in both directions with every peer met.
export function temizlikYollari(peerId: string, uid: string | null, udpVar: boolean, gorulenEsler: Iterable<string>): Record<string, null> {
  const c: Record<string, null> = { [`voice_peers/${peerId}`]: null };
  if (uid) c[`ses_hesaplari/${uid}`] = null;
  if (udpVar) c[`udp_adres/${peerId}`] = null;
  for (const es of gorulenEsler) {
    c[`signals/${ciftYolu(peerId, es)}`] = null;
    c[`signals/${ciftYolu(es, peerId)}`] = null;
  }
  return c;
}

// Whether a new snapshot of the participant records differs from the last one in the
// enough-over-UDP lists only (then nothing but the duplicate audio needs another look).
export function sadeceUdpYeterDegisti(eski: Record<string, Kayit>, yeni: Record<string, Kayit>): boolean {
  return (
    Object.keys(yeni).length === Object.keys(eski).length &&
    Object.keys(yeni).every((k) => {
      if (!eski[k]) return false;
      return JSON.stringify({ ...eski[k], udpYeter: null }) === JSON.stringify({ ...yeni[k], udpYeter: null });
    })
  );
}
