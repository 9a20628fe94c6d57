// The page's backend facade. Screens use only this module; which backend stands behind
// it (quvana-sunucu, or the in-memory one in tests) is decided where it is created.
import { Agac } from './agac';
import { Belgeler } from './belgeler';
import { Kimlik, type Kalicilik } from './kimlik';
import { sunucuTasimasi } from './sunucu';
import type { Tasima } from './tasima';

export { Agac, Anlik, Ref, type KopuncaIslemleri, type OlayTuru } from './agac';
export {
  Belgeler,
  BelgeAnligi,
  BelgeRef,
  Sorgu,
  SorguAnligi,
  Toplu,
  arrayRemove,
  arrayUnion,
  deleteField,
  increment,
  serverTimestamp,
  type Alanlar,
  type BelgeDegisimi,
  type Islec,
} from './belgeler';
export { Kimlik, Kullanici, jetonIcerigi, type JetonSonucu, type Kalicilik } from './kimlik';
export { ArkaHatasi, SUNUCU_ZAMANI, YETKI_YOK, pushKimligi, type Deger } from './ortak';
export type { Tasima } from './tasima';
export { sunucuTasimasi, type SunucuAdresi } from './sunucu';
export { BellekArka } from './bellek';

export interface Arka {
  auth: Kimlik;
  db: Agac;
  belgeler: Belgeler;
  kapat(): void;
}

export function arkaOlustur(tasima: Tasima, kalicilik: Kalicilik = null): Arka {
  const auth = new Kimlik(tasima, kalicilik);
  const db = new Agac(tasima, auth);
  return {
    auth,
    db,
    belgeler: new Belgeler(db),
    kapat() {
      db.kapat();
      auth.kapat();
    },
  };
}

// Build settings: the backend's address (defaults to the local quvana-sunucu).
export const ARKA_ADRESI: string = import.meta.env?.VITE_QUVANA_ARKA ?? 'http://127.0.0.1:7850';

let varsayilan: Arka | null = null;

// The page's one backend, made on first use.
export function arka(): Arka {
  if (!varsayilan) {
    let depo: Storage | null = null;
    try {
      depo = globalThis.localStorage ?? null;
    } catch {
      depo = null;
    }
    varsayilan = arkaOlustur(sunucuTasimasi({ http: ARKA_ADRESI }), depo);
  }
  return varsayilan;
}
