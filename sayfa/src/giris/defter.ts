// The consent ledger's storage: the user's private account document, which only its
// owner reads and writes; older accounts kept it in the public profile.
import type { Arka } from '../arka';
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
  const sozlesmeler = defterOku(ozel.sozlesmeler ?? genel.sozlesmeler);
  const gorulen = new Set<string>();
  const fikirler = [
    ...(Array.isArray(ozel.fikirler) ? ozel.fikirler : []),
    ...(Array.isArray(genel.fikirler) ? genel.fikirler : []),
  ].filter((f) => {
    const id = (f as { id?: unknown } | null)?.id;
    if (typeof id !== 'string' || gorulen.has(id)) return false;
    gorulen.add(id);
    return true;
  });
  return { sozlesmeler, fikirler };
}

export function sozlesmeDefteriYaz(arka: Arka, uid: string, defter: Defter): Promise<void> {
  return arka.belgeler.doc(ozelBelgeYolu(uid)).set({ sozlesmeler: defter }, { merge: true });
}
