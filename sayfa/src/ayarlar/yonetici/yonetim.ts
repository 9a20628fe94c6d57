// The panel's backend operations: user search and bans written to both databases.
import type { Arka } from '../../arka';
import { belgeKimligiMi, kisiAdi, kullaniciAdiTerimi, type KullaniciKaydi, type IslemSonucu, kaldirmaSonucu, yasakSonucu } from './yonetimModeli';

const kayitOlarak = (id: string, v: Record<string, unknown> | undefined): KullaniciKaydi => ({
  id,
  username: typeof v?.username === 'string' ? v.username : undefined,
  fullName: typeof v?.fullName === 'string' ? v.fullName : undefined,
  avatar: typeof v?.avatar === 'string' ? v.avatar : undefined,
});

// By id, then by user name (without "@", lower-cased), then by full name.
export async function kullaniciAra(arka: Arka, sorgu: string): Promise<KullaniciKaydi[]> {
  const q = sorgu.trim();
  if (!q) return [];
  if (belgeKimligiMi(q)) {
    const b = await arka.belgeler.doc(`users/${q}`).get();
    if (b.exists()) return [kayitOlarak(q, b.data())];
  }
  const ad = kullaniciAdiTerimi(q);
  if (ad) {
    const s = await arka.belgeler.collection('users').where('username', '==', ad).limit(10).get();
    if (s.docs.length) return s.docs.map((d) => kayitOlarak(d.id, d.data()));
  }
  const s = await arka.belgeler.collection('users').where('fullName', '==', q).limit(10).get();
  return s.docs.map((d) => kayitOlarak(d.id, d.data()));
}

export interface Yonetici {
  uid: string;
  ad: string;
}

// Both databases in parallel; the outcome names which one failed.
export async function yasakla(arka: Arka, y: Yonetici, hedef: KullaniciKaydi, sebep: string): Promise<IslemSonucu> {
  const ad = kisiAdi(hedef);
  if (hedef.id === y.uid) return { tur: 'hata', metin: 'Kendini yasaklayamazsın.', kapat: false };
  if (!sebep.trim()) return { tur: 'hata', metin: 'Sebep yazmadan yasaklama yapılamaz.', kapat: false };
  const kayit = {
    reason: sebep.trim(),
    bannedAt: Date.now(),
    bannedBy: y.uid,
    bannedByName: y.ad,
    username: hedef.username ?? '',
    fullName: hedef.fullName ?? '',
  };
  try {
    const [agac, belge] = await Promise.allSettled([
      arka.db.ref(`banned_users/${hedef.id}`).set(kayit),
      arka.belgeler.doc(`banned_users/${hedef.id}`).set(kayit),
    ]);
    if (agac.status === 'rejected' && belge.status === 'rejected') console.error('Yasaklama basarisiz:', agac.reason, belge.reason);
    else if (agac.status === 'rejected') console.error('RTDB yasak kaydi yazilamadi:', agac.reason);
    else if (belge.status === 'rejected') console.error('Firestore yasak kaydi yazilamadi:', belge.reason);
    return yasakSonucu(ad, agac.status === 'fulfilled', belge.status === 'fulfilled', y.uid);
  } catch (e) {
    return { tur: 'hata', metin: `Yasaklanamadı: ${e instanceof Error ? e.message : String(e)}`, kapat: false };
  }
}

export async function yasagiKaldir(arka: Arka, y: Yonetici, uid: string): Promise<IslemSonucu> {
  const [agac, belge] = await Promise.allSettled([
    arka.db.ref(`banned_users/${uid}`).remove(),
    arka.belgeler.doc(`banned_users/${uid}`).delete(),
  ]);
  if (agac.status === 'rejected') console.error('RTDB yasak kaydi silinemedi:', agac.reason);
  else if (belge.status === 'rejected') console.error('Firestore yasak kaydi silinemedi:', belge.reason);
  return kaldirmaSonucu(agac.status === 'fulfilled', belge.status === 'fulfilled', y.uid);
}
