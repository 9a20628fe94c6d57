// Binds the remote operations to the page's backend facade.
import { ARKA_ADRESI, type Arka } from '../../arka';
import { rtdbAdresiAyarla } from './adresler';
import { arkaBagla, type ArkaBaglantisi } from './oturum';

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

// The page's own backend, at its build-time address.
export function varsayilanArkayiBagla(a: Arka): void {
  rtdbAdresiAyarla(ARKA_ADRESI.replace(/^http/, 'ws').replace(/\/+$/, '') + '/agac');
  arkaBagla(arkadanBaglanti(a));
}
