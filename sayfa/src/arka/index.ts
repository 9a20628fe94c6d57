// The page's backend facade. Screens use only this module; which backend stands behind
// it (quvana-sunucu, or the in-memory one in tests) is decided where it is created.
import { Agac } from './agac';
import { Belgeler } from './belgeler';
import { Kimlik, type Kalicilik } from './kimlik';
import { sunucuTasimasi } from './sunucu';
import type { Tasima } from './tasima';
import { adresler } from './adresler';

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
  belgeIslemi,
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
export * from './adresler';
export { OZETLER, YASAKLAR } from './toplulukOzeti';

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

// The page's backend at its build-time address, signed-in state kept in `kalicilik`.
export function varsayilanArka(kalicilik: Kalicilik = null): Arka {
  return arkaOlustur(sunucuTasimasi({ http: adresler.arka, ws: adresler.agac }), kalicilik);
}
