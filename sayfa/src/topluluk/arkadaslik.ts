// Friendship: requests (`friendRequests/{sender}_{receiver}`), accepting, rejecting,
// withdrawing and removing a friend (`users/{uid}/friends/{friendId}` on both sides), and the
// live request lists the bell and the home screen share.
import { useEffect, useSyncExternalStore } from 'react';
import type { Arka } from '../arka';
import { bildirimGonder } from '../bildirim';
import { izinHatasi } from '../ana/davetler';

export interface ArkadaslikIstegi {
  id: string;
  senderId: string;
  senderName: string;
  senderUsername: string;
  senderAvatar: string;
  receiverId: string;
  receiverUsername: string;
  receiverName: string;
  status: string;
  createdAt: string;
}

export const istekKimligi = (gonderen: string, alici: string) => `${gonderen}_${alici}`;

const metin = (v: unknown) => (typeof v === 'string' ? v : '');

export function istekOku(id: string, v: unknown): ArkadaslikIstegi {
  const o = (v && typeof v === 'object' ? v : {}) as Record<string, unknown>;
  return {
    id,
    senderId: metin(o.senderId),
    senderName: metin(o.senderName),
    senderUsername: metin(o.senderUsername),
    senderAvatar: metin(o.senderAvatar),
    receiverId: metin(o.receiverId),
    receiverUsername: metin(o.receiverUsername),
    receiverName: metin(o.receiverName),
    status: metin(o.status),
    createdAt: metin(o.createdAt),
  };
}

export interface Sonuc {
  tur: 'basari' | 'uyari' | 'bilgi' | 'hata';
  metin: string;
}

type Profil = Record<string, unknown> | null | undefined;
const alan = (p: Profil, a: string) => (typeof p?.[a] === 'string' ? (p[a] as string) : '');

export interface Ben {
  uid: string;
  profil: Profil; // users/{uid}
}

export const gonderenAdi = (p: Profil) => alan(p, 'fullName') || alan(p, 'name') || 'Yeni Müzisyen';

export interface IstekDurumu {
  arkadaslar: readonly string[];
  gelen: readonly ArkadaslikIstegi[];
  giden: readonly ArkadaslikIstegi[];
}

// Sends a friend request to the account with that user name.
export async function arkadasEkle(arka: Arka, ben: Ben, girdi: string, d: IstekDurumu): Promise<Sonuc> {
  const ad = girdi.trim().toLocaleLowerCase('tr');
  if (ad === alan(ben.profil, 'username').toLocaleLowerCase('tr')) return { tur: 'hata', metin: 'Kendinize arkadaşlık isteği gönderemezsiniz!' };
  try {
    const s = await arka.belgeler.collection('users').where('username', '==', ad).limit(1).get();
    const bulunan = s.docs[0];
    if (!bulunan) return { tur: 'hata', metin: `"${ad}" kullanıcısı bulunamadı!` };
    return await istekGonder(arka, ben, bulunan.id, bulunan.data() ?? {}, d, ad);
  } catch (e) {
    return istekHatasi(e);
  }
}

// The same request to a known account (the person card has the id and the profile).
export async function kisiyeIstekGonder(arka: Arka, ben: Ben, hedef: string, p: Profil, d: IstekDurumu): Promise<Sonuc> {
  if (hedef === ben.uid) return { tur: 'hata', metin: 'Kendinize arkadaşlık isteği gönderemezsiniz!' };
  try {
    return await istekGonder(arka, ben, hedef, p, d, alan(p, 'username'));
  } catch (e) {
    return istekHatasi(e);
  }
}

async function istekGonder(arka: Arka, ben: Ben, hedef: string, p: Profil, d: IstekDurumu, ad: string): Promise<Sonuc> {
  const bulunanAd = alan(p, 'fullName') || alan(p, 'name') || alan(p, 'username') || ad;
  if (d.arkadaslar.includes(hedef)) return { tur: 'uyari', metin: `"${bulunanAd}" ile zaten arkadaşsınız!` };
  if (d.giden.some((i) => i.receiverId === hedef)) return { tur: 'uyari', metin: 'Bu kullanıcıya zaten gönderilmiş bekleyen bir arkadaşlık isteğiniz var!' };
  if (d.gelen.some((i) => i.senderId === hedef))
    return { tur: 'bilgi', metin: 'Bu kullanıcıdan size zaten gelen bir arkadaşlık isteği var! Ana sayfadaki Bekleyen sekmesinden kabul edebilirsiniz.' };
  await arka.belgeler.doc(`friendRequests/${istekKimligi(ben.uid, hedef)}`).set({
    senderId: ben.uid,
    senderName: gonderenAdi(ben.profil),
    senderUsername: alan(ben.profil, 'username'),
    senderAvatar: alan(ben.profil, 'avatar'),
    receiverId: hedef,
    receiverUsername: alan(p, 'username'),
    receiverName: alan(p, 'fullName') || alan(p, 'name'),
    status: 'pending',
    createdAt: new Date().toISOString(),
  });
  return { tur: 'basari', metin: `"${bulunanAd}" kullanıcısına arkadaşlık isteği gönderildi.` };
}

function istekHatasi(e: unknown): Sonuc {
  if (izinHatasi(e)) return { tur: 'hata', metin: "Arkadaşlık isteği gönderilemedi: hesabın henüz yetkilendirilmemiş görünüyor. Quvana'yı kapatıp yeniden açmayı dene." };
  return { tur: 'hata', metin: `Arkadaşlık isteği gönderilirken hata oluştu: ${hataMetni(e)}` };
}

const hataMetni = (e: unknown) => (e as Error)?.message ?? String(e);

// Both entries with the same time, and the request gone, in one batch (the rules let the
// receiver write the sender's entry only so).
export async function istegiKabulEt(arka: Arka, uid: string, istek: Pick<ArkadaslikIstegi, 'id' | 'senderId'>): Promise<Sonuc> {
  try {
    const addedAt = new Date().toISOString();
    const b = arka.belgeler;
    await b
      .batch()
      .set(b.doc(`users/${uid}/friends/${istek.senderId}`), { uid: istek.senderId, addedAt })
      .set(b.doc(`users/${istek.senderId}/friends/${uid}`), { uid, addedAt })
      .delete(b.doc(`friendRequests/${istek.id}`))
      .commit();
    return { tur: 'basari', metin: 'Arkadaşlık isteği kabul edildi.' };
  } catch (e) {
    return { tur: 'hata', metin: `İstek kabul edilirken hata oluştu: ${hataMetni(e)}` };
  }
}

async function istegiSil(arka: Arka, id: string, tamam: string, hata: string): Promise<Sonuc> {
  try {
    await arka.belgeler.doc(`friendRequests/${id}`).delete();
    return { tur: 'bilgi', metin: tamam };
  } catch (e) {
    return { tur: 'hata', metin: `${hata}${hataMetni(e)}` };
  }
}
export const istegiReddet = (arka: Arka, id: string) => istegiSil(arka, id, 'Arkadaşlık isteği reddedildi.', 'İstek reddedilirken hata oluştu: ');
export const istegiGeriCek = (arka: Arka, id: string) => istegiSil(arka, id, 'Arkadaşlık isteği geri çekildi.', 'İstek geri çekilirken hata oluştu: ');

// The own entry first; the friend's side may be refused, which is only logged.
export async function arkadasiCikar(arka: Arka, uid: string, id: string): Promise<Sonuc> {
  try {
    await arka.belgeler.doc(`users/${uid}/friends/${id}`).delete();
    await arka.belgeler.doc(`users/${id}/friends/${uid}`).delete().catch((e: unknown) => console.warn('>>> [arkadas] karsi taraf silinemedi:', e));
    return { tur: 'basari', metin: 'Arkadaş listenizden çıkarıldı.' };
  } catch (e) {
    return { tur: 'hata', metin: `Arkadaş çıkarılırken hata oluştu: ${hataMetni(e)}` };
  }
}

// --- live request lists, shared by the bell and the home screen -------------------------------

export interface Istekler {
  gelen: ArkadaslikIstegi[];
  giden: ArkadaslikIstegi[];
}
let istekler: Istekler = { gelen: [], giden: [] };
const dinleyenler = new Set<() => void>();
function istekleriKoy(d: Partial<Istekler>) {
  istekler = { ...istekler, ...d };
  dinleyenler.forEach((f) => f());
}

export function useIstekler(): Istekler {
  return useSyncExternalStore(
    (f) => {
      dinleyenler.add(f);
      return () => dinleyenler.delete(f);
    },
    () => istekler,
  );
}

// The newest request that arrived since the previous snapshot, when the list grew.
export function yeniGelenIstek(onceki: ReadonlySet<string> | null, liste: readonly ArkadaslikIstegi[]): ArkadaslikIstegi | null {
  if (!onceki || liste.length <= onceki.size) return null;
  const yeni = liste.filter((i) => !onceki.has(i.id));
  if (!yeni.length) return null;
  return yeni.reduce((a, b) => (b.createdAt > a.createdAt ? b : a));
}

const enYeniOnce = (l: ArkadaslikIstegi[]) => l.sort((a, b) => (a.createdAt < b.createdAt ? 1 : a.createdAt > b.createdAt ? -1 : 0));

// Listens to the user's pending requests in and out; a newly arrived one is announced.
export function useIstekIzleyicisi(arka: Arka, uid: string, istekleriAc: () => void): void {
  useEffect(() => {
    let onceki: Set<string> | null = null;
    const q = arka.belgeler.collection('friendRequests');
    const kapat = [
      q.where('receiverId', '==', uid).where('status', '==', 'pending').onSnapshot(
        (s) => {
          const l = enYeniOnce(s.docs.map((d) => istekOku(d.id, d.data())));
          const yeni = yeniGelenIstek(onceki, l);
          if (yeni)
            bildirimGonder({
              tur: 'arkadas',
              baslik: yeni.senderName || 'Biri',
              baglam: 'Arkadaşlık isteği',
              govde: 'Sana arkadaşlık isteği gönderdi.',
              avatar: yeni.senderAvatar,
              ac: istekleriAc,
            });
          onceki = new Set(l.map((i) => i.id));
          istekleriKoy({ gelen: l });
        },
        (e) => console.error('>>> [istek] gelen istekler okunamadi:', e),
      ),
      q.where('senderId', '==', uid).where('status', '==', 'pending').onSnapshot(
        (s) => istekleriKoy({ giden: enYeniOnce(s.docs.map((d) => istekOku(d.id, d.data()))) }),
        (e) => console.error('>>> [istek] giden istekler okunamadi:', e),
      ),
    ];
    return () => {
      kapat.forEach((k) => k());
      istekleriKoy({ gelen: [], giden: [] });
    };
  }, [arka, uid, istekleriAc]);
}
