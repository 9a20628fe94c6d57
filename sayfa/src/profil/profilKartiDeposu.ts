// The public card's store: `kartlar/{name}` readable by everyone, its name kept in the profile.
import { deleteField, gateBase, serverTimestamp, type Arka } from '../arka';
import { KART_ADI_KALIBI, kartBelgeYolu, kartKaydiOku, type KartKaydi } from '../ortak/uzak/kart';

const kartRef = (arka: Arka, ad: string) => {
  if (!KART_ADI_KALIBI.test(ad)) throw new Error('Geçersiz kart adı');
  return arka.belgeler.doc(kartBelgeYolu(ad));
};

export async function kartiOku(arka: Arka, ad: string): Promise<KartKaydi | null> {
  const s = await kartRef(arka, ad).get();
  return s.exists() ? kartKaydiOku(s.data()) : null;
}

// Renaming deletes the old card in the same batch: the old address stops at once.
export async function kartiYayinla(arka: Arka, uid: string, eskiAd: string | null, yeniAd: string, kart: KartKaydi): Promise<void> {
  const b = arka.belgeler.batch();
  if (eskiAd && eskiAd !== yeniAd) b.delete(kartRef(arka, eskiAd));
  b.set(kartRef(arka, yeniAd), { ...kart, guncel: serverTimestamp() });
  b.update(arka.belgeler.doc(`users/${uid}`), { kartAdi: yeniAd });
  try {
    await b.commit();
  } catch (e) {
    console.error('>>> [profil karti] yayinlanamadi:', e);
    throw e;
  }
}

export async function kartiKaldir(arka: Arka, uid: string, ad: string): Promise<void> {
  await arka.belgeler
    .batch()
    .delete(kartRef(arka, ad))
    .update(arka.belgeler.doc(`users/${uid}`), { kartAdi: deleteField() })
    .commit();
}

/** Free for this account (true), held by another (false), unknown (null). */
export async function kartAdiBosMu(arka: Arka, ad: string, uid: string): Promise<boolean | null> {
  try {
    const s = await kartRef(arka, ad).get();
    if (!s.exists()) return true;
    return (s.data() as { uid?: unknown })?.uid === uid;
  } catch {
    return null;
  }
}

export async function hypeToplami(uid: string): Promise<number | null> {
  const kapi = gateBase();
  if (!kapi) return null;
  const iptal = new AbortController();
  const z = setTimeout(() => iptal.abort(), 8000);
  try {
    const r = await fetch(`${kapi}/hype/toplam?uid=${encodeURIComponent(uid)}`, { signal: iptal.signal });
    if (!r.ok) return null;
    const j = (await r.json()) as { toplam?: unknown };
    return typeof j?.toplam === 'number' ? j.toplam : null;
  } catch {
    return null;
  } finally {
    clearTimeout(z);
  }
}
