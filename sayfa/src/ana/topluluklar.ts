// The signed-in user's profile and communities as the main screen holds them.
import { useEffect, useRef, useState } from 'react';
import type { Arka } from '../arka';
import { kullaniciTopluluklari, toplulukKaydi, type Topluluk } from './anaDurumu';
import { searchFields, searchFieldsChanged } from '../ortak/model/metin';
import { profilEkleri, profilKaydi, type Profil, type ProfilEkleri } from './profil';

export type { Profil } from './profil';

const ayniSira = (a: readonly string[] | null, b: readonly string[] | null) =>
  (a ?? []).length === (b ?? []).length && (a ?? []).every((x, i) => x === b?.[i]);

export function useProfilVeTopluluklar(arka: Arka, uid: string | null, hataBildir: (m: string) => void) {
  const [profil, setProfil] = useState<Profil | null>(null);
  const [ekler, setEkler] = useState<ProfilEkleri>({ kuresel: false, bosta: false });
  const [hepsi, setHepsi] = useState<Topluluk[]>([]);
  const [yuklendi, setYuklendi] = useState(false);
  const yazilanSira = useRef<string[] | null>(null);

  useEffect(() => {
    if (!uid) return;
    const k = arka.auth.currentUser;
    return arka.belgeler.doc(`users/${uid}`).onSnapshot(
      (b) => {
        const v = b.exists() ? (b.data() ?? {}) : null;
        if (!v) console.log('Profile does not exist for uid:', uid);
        const p = profilKaydi(v, { displayName: k?.displayName, photoURL: k?.photoURL });
        setEkler(profilEkleri(v));
        if (v) {
          // search reads these fields; they follow the name and username
          const arama = searchFields(p.fullName, p.username);
          if (searchFieldsChanged(v, arama))
            arka.belgeler.doc(`users/${uid}`).set({ ...arama }, { merge: true })
              .catch((e: unknown) => console.error('>>> [arama] arama alanlari yazilamadi:', e));
        }
        // a snapshot from before our own order write would make the carousel jump back
        if (yazilanSira.current && !ayniSira(p.communityOrder, yazilanSira.current)) return;
        setProfil(p);
      },
      (e) => console.error('Error listening to profile:', e),
    );
  }, [arka, uid]);

  useEffect(() => {
    if (!uid) return;
    let kapat: (() => void) | null = null;
    let tekrar: ReturnType<typeof setTimeout> | null = null;
    let bitti = false;
    const dinle = () => {
      kapat = arka.belgeler.collection('communities').onSnapshot(
        (s) => {
          const liste: Topluluk[] = [];
          s.forEach((d) => {
            const c = toplulukKaydi(d.id, d.data() ?? {});
            if (c) liste.push(c);
          });
          setHepsi(liste);
          setYuklendi(true);
        },
        (e) => {
          console.error('Error listening to communities:', e);
          setYuklendi(true);
          kapat?.();
          if (!bitti) tekrar = setTimeout(dinle, 3000);
        },
      );
    };
    dinle();
    return () => {
      bitti = true;
      if (tekrar) clearTimeout(tekrar);
      kapat?.();
    };
  }, [arka, uid]);

  const topluluklar = uid ? kullaniciTopluluklari(hepsi, uid, profil?.communityOrder) : [];

  async function siraKaydet(yeni: string[]): Promise<void> {
    if (!uid) return;
    const onceki = profil;
    yazilanSira.current = yeni;
    setProfil((p) => (p ? { ...p, communityOrder: yeni } : p));
    try {
      await arka.belgeler.doc(`users/${uid}`).set({ communityOrder: yeni }, { merge: true });
    } catch (e) {
      console.error('>>> [siralama] kaydedilemedi:', e);
      hataBildir('Sıralama kaydedilemedi.');
      if (onceki) setProfil(onceki);
    } finally {
      yazilanSira.current = null;
    }
  }

  return { profil, setProfil, ekler, hepsi, topluluklar, yuklendi, siraKaydet };
}
