// Friend operations against the in-memory backend with the real rules: two accounts send,
// accept, reject, withdraw and remove.
import { expect, test } from 'vitest';
import { arkaOlustur, BellekArka, type Arka } from '../arka';
import kurallar from '../../../quvana-sunucu/kurallar.json';
import { arkadasEkle, arkadasiCikar, kisiyeIstekGonder, istegiGeriCek, istegiKabulEt, istegiReddet, istekOku, yeniGelenIstek, type IstekDurumu } from './arkadaslik';

async function hesap(s: BellekArka, email: string, profil: Record<string, unknown>) {
  const a = arkaOlustur(s);
  const k = await a.auth.createUserWithEmailAndPassword(email, 'gizli-parola');
  await a.belgeler.doc(`users/${k.uid}`).set(profil);
  return { a, uid: k.uid, profil };
}
const istekler = async (a: Arka) => (await a.belgeler.collection('friendRequests').get()).docs.map((d) => istekOku(d.id, d.data()));
const arkadaslar = async (a: Arka, uid: string) => (await a.belgeler.collection(`users/${uid}/friends`).get()).docs.map((d) => d.id);
const bos: IstekDurumu = { arkadaslar: [], gelen: [], giden: [] };

test('request, the refusals before it, accept and remove', async () => {
  const s = new BellekArka(kurallar);
  const A = await hesap(s, 'a@q.test', { username: 'ayse', fullName: 'Ayşe Kaya', avatar: 'https://r/a.png' });
  const B = await hesap(s, 'b@q.test', { username: 'bora', name: 'Bora' });
  const benA = { uid: A.uid, profil: A.profil };

  expect(await arkadasEkle(A.a, benA, ' AYSE ', bos)).toEqual({ tur: 'hata', metin: 'Kendinize arkadaşlık isteği gönderemezsiniz!' });
  expect(await arkadasEkle(A.a, benA, 'kimse', bos)).toEqual({ tur: 'hata', metin: '"kimse" kullanıcısı bulunamadı!' });
  expect(await arkadasEkle(A.a, benA, 'Bora', bos)).toEqual({ tur: 'basari', metin: '"Bora" kullanıcısına arkadaşlık isteği gönderildi.' });
  const [istek] = await istekler(A.a);
  expect(istek).toMatchObject({ id: `${A.uid}_${B.uid}`, senderId: A.uid, senderName: 'Ayşe Kaya', senderUsername: 'ayse', senderAvatar: 'https://r/a.png', receiverId: B.uid, receiverUsername: 'bora', receiverName: 'Bora', status: 'pending' });
  expect(await arkadasEkle(A.a, benA, 'bora', { ...bos, giden: [istek] })).toMatchObject({ tur: 'uyari' });
  expect(await arkadasEkle(B.a, { uid: B.uid, profil: B.profil }, 'ayse', { ...bos, gelen: [istek] })).toMatchObject({ tur: 'bilgi' });

  // Only the receiver accepts.
  expect((await istegiKabulEt(A.a, A.uid, { id: istek.id, senderId: B.uid })).tur).toBe('hata');
  expect(await istegiKabulEt(B.a, B.uid, istek)).toEqual({ tur: 'basari', metin: 'Arkadaşlık isteği kabul edildi.' });
  expect(await arkadaslar(A.a, A.uid)).toEqual([B.uid]);
  expect(await arkadaslar(B.a, B.uid)).toEqual([A.uid]);
  const a1 = (await A.a.belgeler.doc(`users/${A.uid}/friends/${B.uid}`).get()).data();
  const b1 = (await B.a.belgeler.doc(`users/${B.uid}/friends/${A.uid}`).get()).data();
  expect(a1).toEqual({ uid: B.uid, addedAt: b1?.addedAt });
  expect(await istekler(A.a)).toEqual([]);
  expect(await arkadasEkle(A.a, benA, 'bora', { ...bos, arkadaslar: [B.uid] })).toEqual({ tur: 'uyari', metin: '"Bora" ile zaten arkadaşsınız!' });

  expect(await arkadasiCikar(A.a, A.uid, B.uid)).toEqual({ tur: 'basari', metin: 'Arkadaş listenizden çıkarıldı.' });
  expect(await arkadaslar(A.a, A.uid)).toEqual([]);
  expect(await arkadaslar(B.a, B.uid)).toEqual([]);
});

test('reject and withdraw delete the request', async () => {
  const s = new BellekArka(kurallar);
  const A = await hesap(s, 'a@q.test', { username: 'ayse' });
  const B = await hesap(s, 'b@q.test', { username: 'bora' });
  await arkadasEkle(A.a, A, 'bora', bos);
  expect(await istegiReddet(B.a, `${A.uid}_${B.uid}`)).toEqual({ tur: 'bilgi', metin: 'Arkadaşlık isteği reddedildi.' });
  await arkadasEkle(A.a, A, 'bora', bos);
  expect(await istegiGeriCek(A.a, `${A.uid}_${B.uid}`)).toEqual({ tur: 'bilgi', metin: 'Arkadaşlık isteği geri çekildi.' });
  expect(await istekler(A.a)).toEqual([]);
});

test('the person card sends the same request by id, with the same refusals', async () => {
  const s = new BellekArka(kurallar);
  const A = await hesap(s, 'a@q.test', { username: 'ayse', fullName: 'Ayşe Kaya' });
  const B = await hesap(s, 'b@q.test', { username: 'bora', fullName: 'Bora Demir' });
  expect(await kisiyeIstekGonder(A.a, A, A.uid, A.profil, bos)).toEqual({ tur: 'hata', metin: 'Kendinize arkadaşlık isteği gönderemezsiniz!' });
  expect(await kisiyeIstekGonder(A.a, A, B.uid, B.profil, { ...bos, arkadaslar: [B.uid] })).toEqual({ tur: 'uyari', metin: '"Bora Demir" ile zaten arkadaşsınız!' });
  expect(await kisiyeIstekGonder(A.a, A, B.uid, B.profil, bos)).toEqual({ tur: 'basari', metin: '"Bora Demir" kullanıcısına arkadaşlık isteği gönderildi.' });
  const [istek] = await istekler(A.a);
  expect(istek).toMatchObject({ id: `${A.uid}_${B.uid}`, senderName: 'Ayşe Kaya', receiverUsername: 'bora', receiverName: 'Bora Demir' });
  expect((await kisiyeIstekGonder(A.a, A, B.uid, B.profil, { ...bos, giden: [istek] })).tur).toBe('uyari');
  expect((await kisiyeIstekGonder(B.a, B, A.uid, A.profil, { ...bos, gelen: [istek] })).tur).toBe('bilgi');
});

test('the newest unseen request is announced only when the list grows after the first snapshot', () => {
  const i = (id: string, createdAt: string) => istekOku(id, { createdAt });
  expect(yeniGelenIstek(null, [i('a', '1')])).toBeNull();
  expect(yeniGelenIstek(new Set(['a']), [i('a', '1'), i('b', '3'), i('c', '2')])?.id).toBe('b');
  expect(yeniGelenIstek(new Set(['a', 'b']), [i('c', '2')])).toBeNull();
});
