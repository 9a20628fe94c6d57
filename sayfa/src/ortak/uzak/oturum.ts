// What the remote operations use of the backend facade: the app context's backend,
// seen through a few calls, so that they run against the real client or a double.
import type { Arka } from '../../arka';

export interface OturumKullanicisi {
  uid: string;
  idJetonu(): Promise<string>;
}

export interface ArkaBaglantisi {
  kullanici(): OturumKullanicisi | null;
  // Realtime database.
  agacDinle(yol: string, geri: (deger: unknown) => void): () => void;
  agacYaz(yol: string, deger: unknown): Promise<void>;
  baglantiDinle(geri: (bagli: boolean) => void): () => void;
  cevrimdisi(): void;
  cevrimici(): void;
  // Document database: merge fields into a document.
  belgeBirlestir(yol: string, alanlar: Record<string, unknown>): Promise<void>;
  cikisYap(): Promise<void>;
}

export function arkadanBaglanti(a: Arka): ArkaBaglantisi {
  return {
    kullanici: () => {
      const k = a.auth.currentUser;
      return k ? { uid: k.uid, idJetonu: () => k.getIdToken() } : null;
    },
    agacDinle: (yol, geri) => a.db.ref(yol).on('value', (s) => geri(s.val())),
    agacYaz: (yol, deger) => a.db.ref(yol).set(deger),
    baglantiDinle: (geri) => a.db.ref('.info/connected').on('value', (s) => geri(s.val() === true)),
    cevrimdisi: () => a.db.goOffline(),
    cevrimici: () => a.db.goOnline(),
    belgeBirlestir: (yol, alanlar) => a.belgeler.doc(yol).set(alanlar, { merge: true }),
    cikisYap: () => a.auth.signOut(),
  };
}

const baglantilar = new WeakMap<Arka, ArkaBaglantisi>();

let kuruluArka: Arka | null = null;

// Called by the app context when it is installed (`uygulamaKur`).
export function arkaKur(a: Arka | null): void {
  kuruluArka = a;
}

// The installed app's backend; null before the app is set up.
export function arkaBagi(): ArkaBaglantisi | null {
  const a = kuruluArka;
  if (!a) return null;
  let b = baglantilar.get(a);
  if (!b) baglantilar.set(a, (b = arkadanBaglanti(a)));
  return b;
}

export const aktifKullanici = (): OturumKullanicisi | null => arkaBagi()?.kullanici() ?? null;
