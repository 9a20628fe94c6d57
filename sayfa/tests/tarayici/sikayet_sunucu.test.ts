// Reports against a real quvana-sunucu: a member files one, the administrator sees it and is
// notified, the reporter reads only their own and can neither change nor remove it.
import WebSocket from 'ws';
import { expect } from 'vitest';
import { arkaOlustur, sunucuTasimasi } from '../../src/arka/index';
import { sikayetGonder } from '../../src/ana/sikayet';
import { hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const rig = ekranSuitesi({}, 300_000);

rigTesti('a report is stored for administrators and its reporter reads only their own', async () => {
  const yonUid = (await hesapAc(rig, 'sik-yon@quvana.test', { username: 'yon', fullName: 'Yönetici' })).uid;
  await hesapAc(rig, 'sik-a@quvana.test', { username: 'ayse', fullName: 'Ayşe' });
  await hesapAc(rig, 'sik-b@quvana.test', { username: 'bora', fullName: 'Bora' });
  await rig.sunucu.yonetici(yonUid);
  const giris = async (e: string) => {
    const a = arkaOlustur(sunucuTasimasi({ http: rig.sunucu.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
    const k = await a.auth.signInWithEmailAndPassword(e, 'gizli-sifre-1');
    return { a, uid: k.uid };
  };
  const Y = await giris('sik-yon@quvana.test');
  const A = await giris('sik-a@quvana.test');
  const B = await giris('sik-b@quvana.test');
  const reddedildi = (p: Promise<unknown>) => p.then(() => 'izin', () => 'red');

  await sikayetGonder(A.a, { kullaniciId: B.uid, kullaniciAd: 'Bora', mesaj: { id: 'm1', metin: 'spam spam', yer: 'dms/x' } }, 'spam', '', { uid: A.uid, ad: 'Ayşe' });
  const hepsi = (await Y.a.db.ref('feedback').get()).val() as Record<string, Record<string, unknown>>;
  const [id] = Object.keys(hepsi);
  expect(hepsi[id]).toMatchObject({ userId: A.uid, tur: 'sikayet', okundu: false, bildirim: { hedefId: B.uid, sebep: 'spam', mesajId: 'm1' } });
  const bildirimler = Object.values(((await Y.a.db.ref(`notifications/${yonUid}`).get()).val() ?? {}) as Record<string, { title: string; body: string }>);
  expect(bildirimler).toEqual([expect.objectContaining({ title: 'Yeni içerik bildirimi', body: 'Ayşe, Bora bildirdi: Spam ya da dolandırıcılık' })]);

  // The reporter reads their own report only; the reported and the list stay closed.
  expect((await A.a.db.ref(`feedback/${id}`).get()).val()).toMatchObject({ metin: hepsi[id].metin });
  expect(await reddedildi(A.a.db.ref('feedback').get())).toBe('red');
  expect(await reddedildi(B.a.db.ref(`feedback/${id}`).get())).toBe('red');
  // A filed report is final for its reporter; the administrator marks and removes it.
  expect(await reddedildi(A.a.db.ref(`feedback/${id}/metin`).set('geri aldım'))).toBe('red');
  expect(await reddedildi(A.a.db.ref(`feedback/${id}`).remove())).toBe('red');
  expect(await reddedildi(Y.a.db.ref(`feedback/${id}/okundu`).set(true))).toBe('izin');
  expect(await reddedildi(Y.a.db.ref(`feedback/${id}`).remove())).toBe('izin');
}, 120_000);
