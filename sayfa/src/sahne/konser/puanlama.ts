// The end-of-concert votes: one document per voter and poll under the stage event. The
// server's rules let a voter write only their own vote in the open poll and read only their
// own; the organisers count and list.
import { serverTimestamp, type Arka } from '../../arka';
import { yerelOku, yerelYaz } from '../../ortak/depo';
import { oyAnahtari, oylariTopla, sahneEtkinligiYolu, type Oylama } from '../etkinlik';

export const GECILDI_ANAHTARI = 'quvana_puan_gecildi_v1';
export const SONUC_GORULDU_ANAHTARI = 'quvana_puan_sonuc_goruldu_v1';
const HATIRLANAN = 30;

const puanlarYolu = (cid: string, eid: string) => `${sahneEtkinligiYolu(cid, eid)}/puanlar`;

export async function oyGonder(arka: Arka, cid: string, eid: string, tur: string, uid: string, puan: string): Promise<void> {
  try {
    await arka.belgeler.doc(`${puanlarYolu(cid, eid)}/${oyAnahtari(tur, uid)}`).set({ tur, oyveren: uid, puan, zaman: serverTimestamp() });
  } catch (e) {
    console.error('>>> [konser puani] oy yazilamadi (Firestore kurali?):', e);
    throw e;
  }
}

export async function oyVerdiMi(arka: Arka, cid: string, eid: string, tur: string, uid: string): Promise<boolean> {
  try {
    return (await arka.belgeler.doc(`${puanlarYolu(cid, eid)}/${oyAnahtari(tur, uid)}`).get()).exists();
  } catch (e) {
    console.error('>>> [konser puani] oy okunamadi:', e);
    return false;
  }
}

const oylar = (arka: Arka, cid: string, eid: string, tur: string) =>
  arka.belgeler.collection(puanlarYolu(cid, eid)).where('tur', '==', tur);

/** Counted by the server; nothing is downloaded. */
export const oySay = (arka: Arka, cid: string, eid: string, tur: string): Promise<number> => oylar(arka, cid, eid, tur).count();

/** The poll closed with its tally; the caller stores it in the event. */
export async function oylamayiKapat(arka: Arka, cid: string, eid: string, oylama: Oylama): Promise<Oylama> {
  const s = await oylar(arka, cid, eid, oylama.tur).get();
  return { ...oylama, acik: false, ...oylariTopla(oylama, s.docs.map((d) => d.data()?.puan)) };
}

function liste(anahtar: string): string[] {
  try {
    const v: unknown = JSON.parse(yerelOku(anahtar) ?? '[]');
    return Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : [];
  } catch {
    return [];
  }
}

/** Remembers a poll id: at most the last 30 earlier ids stay, newest last. */
export function hatirla(anahtar: string, tur: string): void {
  const l = liste(anahtar).filter((x) => x !== tur).slice(-HATIRLANAN);
  yerelYaz(anahtar, JSON.stringify([...l, tur]));
}

export const hatirlaniyor = (anahtar: string, tur: string): boolean => liste(anahtar).includes(tur);
