// "Verilerimi indir": what the account's owner can read about themselves, gathered into one file.
import type { Arka, Kullanici } from '../../arka';
import { ozelBelgeYolu } from '../../giris/defter';

export const DISA_AKTARIM_ACIKLAMASI = 'Quvana hesabına ait, hesap sahibinin kendisinin erişebildiği veriler.';

export interface HesapBilgisi {
  uid: string;
  eposta: string | null;
  epostaDogrulandi: boolean;
  girisYontemleri: string[];
  olusturulma: string | null;
  sonGiris: string | null;
}

export interface DisaAktarim {
  olusturma: string;
  aciklama: string;
  hesap: HesapBilgisi;
  profil: Record<string, unknown> | null;
  ozel: Record<string, unknown> | null;
  arkadaslar: Record<string, unknown>[];
  topluluklar: { id: string; ad: string }[];
}

type Kayit = Record<string, unknown>;

// Seconds since the epoch in the token's claims, as ISO time.
const iddiaZamani = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? new Date(v * 1000).toISOString() : null);

export function disaAktarimKaydi(g: {
  simdi: Date;
  hesap: HesapBilgisi;
  profil: Kayit | null;
  ozel: Kayit | null;
  arkadaslar: { id: string; veri: Kayit }[] | null;
  topluluklar: { id: string; veri: Kayit }[] | null;
}): DisaAktarim {
  return {
    olusturma: g.simdi.toISOString(),
    aciklama: DISA_AKTARIM_ACIKLAMASI,
    hesap: g.hesap,
    profil: g.profil,
    ozel: g.ozel,
    arkadaslar: (g.arkadaslar ?? []).map((a) => ({ id: a.id, ...a.veri })),
    topluluklar: (g.topluluklar ?? []).map((t) => ({ id: t.id, ad: typeof t.veri.name === 'string' ? t.veri.name : typeof t.veri.ad === 'string' ? t.veri.ad : '' })),
  };
}

const belgeler = async (p: Promise<{ forEach(f: (d: { id: string; data(): Kayit | undefined }) => void): void }>) => {
  try {
    const liste: { id: string; veri: Kayit }[] = [];
    (await p).forEach((d) => liste.push({ id: d.id, veri: d.data() ?? {} }));
    return liste;
  } catch {
    return null;
  }
};

// The profile and private record must be readable; friends and communities count as absent on error.
export async function verilerimiTopla(arka: Arka, k: Kullanici, simdi = new Date()): Promise<DisaAktarim> {
  const [profil, ozel, arkadaslar, topluluklar, jeton] = await Promise.all([
    arka.belgeler.doc(`users/${k.uid}`).get().then((b) => (b.data() as Kayit | undefined) ?? null),
    arka.belgeler.doc(ozelBelgeYolu(k.uid)).get().then((b) => (b.data() as Kayit | undefined) ?? null),
    belgeler(arka.belgeler.collection(`users/${k.uid}/friends`).get()),
    belgeler(arka.belgeler.collection('communities').where('members', 'array-contains', k.uid).get()),
    k.getIdTokenResult().then((j) => j.claims).catch(() => ({}) as Kayit),
  ]);
  return disaAktarimKaydi({
    simdi,
    hesap: {
      uid: k.uid,
      eposta: k.email,
      epostaDogrulandi: k.emailVerified,
      girisYontemleri: k.providerData.map((p) => p.providerId),
      olusturulma: iddiaZamani(k.olusturma),
      sonGiris: iddiaZamani((jeton as Kayit).auth_time),
    },
    profil,
    ozel,
    arkadaslar,
    topluluklar,
  });
}
