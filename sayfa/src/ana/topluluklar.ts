// The signed-in user's profile and communities as the main screen holds them.
import { useEffect, useRef, useState } from 'react';
import type { Arka } from '../arka';
import { kullaniciTopluluklari, toplulukKaydi, topluluklariBirlestir, type Topluluk } from './anaDurumu';
import { OZETLER, YASAKLAR } from '../arka';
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
    let kapat: (() => void)[] = [];
    let tekrar: ReturnType<typeof setTimeout> | null = null;
    let bitti = false;
    const dinle = () => {
      // The own ban list first: when a record drops out of the user's reach, the reason is
      // already here. Records are read only by members; the rest come as summaries.
      const kayitlar: Record<'uye' | 'sahip' | 'ozet', Topluluk[] | null> = { uye: null, sahip: null, ozet: null };
      let yasaklar = new Set<string>();
      const yay = () => {
        if (!kayitlar.uye || !kayitlar.sahip || !kayitlar.ozet) return;
        const kendi = [...kayitlar.uye, ...kayitlar.sahip.filter((c) => !kayitlar.uye!.some((u) => u.id === c.id))];
        setHepsi(topluluklariBirlestir(kendi, kayitlar.ozet, yasaklar, uid));
        setYuklendi(true);
      };
      const hata = (e: unknown) => {
        console.error('Error listening to communities:', e);
        setYuklendi(true);
        kapat.forEach((k) => k());
        kapat = [];
        if (!bitti && !tekrar) tekrar = setTimeout(() => ((tekrar = null), dinle()), 3000);
      };
      const liste = (ad: keyof typeof kayitlar) => (s: { forEach(f: (d: { id: string; data(): Record<string, unknown> | undefined }) => void): void }) => {
        const l: Topluluk[] = [];
        s.forEach((d) => {
          const c = toplulukKaydi(d.id, d.data() ?? {});
          if (c) l.push(c);
        });
        kayitlar[ad] = l;
        yay();
      };
      const b = arka.belgeler;
      kapat = [
        b.doc(`${YASAKLAR}/${uid}`).onSnapshot((d) => {
          const l = d.exists() ? d.get('topluluklar') : null;
          yasaklar = new Set(Array.isArray(l) ? l.filter((x): x is string => typeof x === 'string') : []);
          yay();
        }, hata),
        b.collection('communities').where('members', 'array-contains', uid).onSnapshot(liste('uye'), hata),
        b.collection('communities').where('ownerId', '==', uid).onSnapshot(liste('sahip'), hata),
        b.collection(OZETLER).onSnapshot(liste('ozet'), hata),
      ];
    };
    dinle();
    return () => {
      bitti = true;
      if (tekrar) clearTimeout(tekrar);
      kapat.forEach((k) => k());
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
