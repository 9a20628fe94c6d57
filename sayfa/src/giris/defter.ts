// The consent ledger's storage: the user's private account document, which only its
// owner reads and writes; older accounts kept it in the public profile.
import { arrayUnion, deleteField, type Arka } from '../arka';
import { defterOku, type Defter } from './yasalBelgeler';

export const ozelBelgeYolu = (uid: string) => `users/${uid}/ozel/hesap`;

async function oku(arka: Arka, yol: string): Promise<Record<string, unknown>> {
  try {
    return ((await arka.belgeler.doc(yol).get()).data() as Record<string, unknown> | undefined) ?? {};
  } catch {
    return {};
  }
}

export async function sozlesmeDefteriOku(arka: Arka, uid: string): Promise<{ sozlesmeler: Defter; fikirler: unknown[] }> {
  const [ozel, genel] = await Promise.all([oku(arka, ozelBelgeYolu(uid)), oku(arka, `users/${uid}`)]);
  return { sozlesmeler: defterOku(ozel.sozlesmeler ?? genel.sozlesmeler), fikirler: fikirleriBirlestir(ozel, genel) };
}

// Ideas of both documents, each id once (the private copy first).
function fikirleriBirlestir(ozel: Record<string, unknown>, genel: Record<string, unknown>): unknown[] {
  const gorulen = new Set<string>();
  return [...(Array.isArray(ozel.fikirler) ? ozel.fikirler : []), ...(Array.isArray(genel.fikirler) ? genel.fikirler : [])].filter((f) => {
    const id = (f as { id?: unknown } | null)?.id;
    if (typeof id !== 'string' || gorulen.has(id)) return false;
    gorulen.add(id);
    return true;
  });
}

/** The stored ideas read afresh for a change; unlike the ledger's reader a failed read
 * throws, so a write-back never rests on a list that merely failed to load. */
export async function fikirleriTazeOku(arka: Pick<Arka, 'belgeler'>, uid: string): Promise<unknown[]> {
  const [ozel, genel] = await Promise.all(
    [ozelBelgeYolu(uid), `users/${uid}`].map(async (y) => ((await arka.belgeler.doc(y).get()).data() as Record<string, unknown> | undefined) ?? {}),
  );
  return fikirleriBirlestir(ozel, genel);
}

export function sozlesmeDefteriYaz(arka: Arka, uid: string, defter: Defter): Promise<void> {
  return arka.belgeler.doc(ozelBelgeYolu(uid)).set({ sozlesmeler: defter }, { merge: true });
}

const TASINAN_ALANLAR = ['email', 'fikirler', 'sozlesmeler'] as const;
const tasimalar = new Map<string, Promise<void>>();

// Once per user and page: what older accounts kept in the public profile moves into the
// private document (the e-mail is only removed). A failed read leaves the profile untouched.
// Callers get the same promise, so none reads the documents halfway through the move.
export function ozelVeriyiTasi(arka: Pick<Arka, 'belgeler'>, uid: string, uyar: (...a: unknown[]) => void = console.warn): Promise<void> {
  let p = tasimalar.get(uid);
  if (!p) {
    p = tasi(arka, uid).catch((e) => {
      tasimalar.delete(uid);
      uyar('>>> [ozel veri] ozel belgeye tasinamadi:', e);
    });
    tasimalar.set(uid, p);
  }
  return p;
}

async function tasi(arka: Pick<Arka, 'belgeler'>, uid: string): Promise<void> {
  const genel = ((await arka.belgeler.doc(`users/${uid}`).get()).data() as Record<string, unknown> | undefined) ?? {};
  if (!TASINAN_ALANLAR.some((a) => genel[a] !== undefined)) return;
  const ozel = arka.belgeler.doc(ozelBelgeYolu(uid));
  const varOlan = ((await ozel.get()).data() as Record<string, unknown> | undefined) ?? {};
  const yama: Record<string, unknown> = {};
  if (genel.sozlesmeler !== undefined && varOlan.sozlesmeler === undefined) yama.sozlesmeler = genel.sozlesmeler;
  if (Array.isArray(genel.fikirler) && genel.fikirler.length) yama.fikirler = arrayUnion(...genel.fikirler);
  if (Object.keys(yama).length) await ozel.set(yama, { merge: true });
  await arka.belgeler.doc(`users/${uid}`).update(Object.fromEntries(TASINAN_ALANLAR.map((a) => [a, deleteField()])));
}

// Replaces the ideas with the given list; a copy the public profile still holds goes too,
// and a refusal there leaves the private list as written.
export async function fikirleriYaz(arka: Pick<Arka, 'belgeler'>, uid: string, fikirler: unknown[]): Promise<void> {
  await arka.belgeler.doc(ozelBelgeYolu(uid)).set({ fikirler }, { merge: true });
  await arka.belgeler.doc(`users/${uid}`).update({ fikirler: deleteField() }).catch(() => undefined);
}
