// One contract for every implementation of the facade: the in-memory backend in unit
// tests and quvana-sunucu in the browser-suite run.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Arka } from './index';
import { ArkaHatasi, YETKI_YOK, type Deger } from './ortak';
import type { Anlik } from './agac';
import { arrayRemove, arrayUnion, belgeIslemi, deleteField, increment, serverTimestamp, type SorguAnligi } from './belgeler';

export interface SozlesmeOrtami {
  yeniArka(): Arka;
  dogrula(email: string): Promise<void>;
  // Drops the page's connection on the server side, as a killed page would.
  dusur(a: Arka): Promise<void>;
  kapat(): Promise<void>;
}

let sayac = 0;
export const yeniEposta = () => `k${Date.now().toString(36)}${(sayac++).toString(36)}@ornek.com`;

export async function bekle(kosul: () => boolean, ms = 5000): Promise<void> {
  const son = Date.now() + ms;
  while (!kosul()) {
    if (Date.now() > son) throw new Error('beklenen durum gelmedi');
    await new Promise((r) => setTimeout(r, 10));
  }
}

async function hataKodu(p: Promise<unknown>): Promise<string> {
  try {
    await p;
  } catch (e) {
    return e instanceof ArkaHatasi ? e.code : String(e);
  }
  return 'hata yok';
}

export function sozlesme(ad: string, kur: () => Promise<SozlesmeOrtami>): void {
  describe(ad, () => {
    let o: SozlesmeOrtami;
    const acik: Arka[] = [];
    const yeni = () => {
      const a = o.yeniArka();
      acik.push(a);
      return a;
    };
    const uye = async () => {
      const a = yeni();
      const email = yeniEposta();
      const k = await a.auth.createUserWithEmailAndPassword(email, 'gizli-sifre-1');
      return { a, email, uid: k.uid };
    };

    beforeAll(async () => {
      o = await kur();
    });
    afterAll(async () => {
      acik.forEach((a) => a.kapat());
      await o?.kapat();
    });

    test('accounts: register, errors, sign-in, token claims, verification, profile, delete', async () => {
      const a = yeni();
      const durumlar: (string | null)[] = [];
      a.auth.onAuthStateChanged((k) => durumlar.push(k?.uid ?? null));
      const email = yeniEposta();
      const k = await a.auth.createUserWithEmailAndPassword(email, 'gizli-sifre-1');
      expect(k.email).toBe(email);
      expect(k.emailVerified).toBe(false);
      expect(k.providerData.map((p) => p.providerId)).toEqual(['password']);
      expect(a.auth.currentUser?.uid).toBe(k.uid);

      const hatalar = await Promise.all([
        hataKodu(yeni().auth.createUserWithEmailAndPassword(email, 'gizli-sifre-2')),
        hataKodu(yeni().auth.createUserWithEmailAndPassword(yeniEposta(), 'kisa')),
        hataKodu(yeni().auth.createUserWithEmailAndPassword('adres-degil', 'gizli-sifre-1')),
        hataKodu(yeni().auth.signInWithEmailAndPassword(email, 'yanlis-sifre')),
        hataKodu(yeni().auth.signInWithEmailAndPassword(yeniEposta(), 'gizli-sifre-1')),
      ]);
      expect(hatalar).toEqual([
        'auth/email-already-in-use',
        'auth/weak-password',
        'auth/invalid-email',
        'auth/invalid-credential',
        'auth/invalid-credential',
      ]);

      let sonuc = await k.getIdTokenResult();
      expect(sonuc.claims.user_id).toBe(k.uid);
      expect(sonuc.claims.email_verified).toBe(false);
      await o.dogrula(email);
      sonuc = await k.getIdTokenResult(true);
      expect(sonuc.claims.email_verified).toBe(true);
      await k.reload();
      expect(k.emailVerified).toBe(true);

      await a.auth.updateProfile({ displayName: 'Sahne Adı', photoURL: 'https://ornek.com/a.png' });
      expect(a.auth.currentUser?.displayName).toBe('Sahne Adı');
      await a.auth.sendEmailVerification();
      await a.auth.sendPasswordResetEmail(yeniEposta()); // the same answer without an account

      await a.auth.signOut();
      expect(a.auth.currentUser).toBeNull();
      const b = yeni();
      const k2 = await b.auth.signInWithEmailAndPassword(email.toUpperCase(), 'gizli-sifre-1');
      expect(k2.uid).toBe(k.uid);
      expect(k2.displayName).toBe('Sahne Adı');
      await b.auth.deleteUser();
      expect(await hataKodu(yeni().auth.signInWithEmailAndPassword(email, 'gizli-sifre-1'))).toBe(
        'auth/invalid-credential',
      );
      await bekle(() => durumlar.length === 3);
      expect(durumlar).toEqual([null, k.uid, null]);
    });

    test('tree: set, get, multi-path update, remove, push order, server time, bad values', async () => {
      const { a, uid } = await uye();
      const r = a.db.ref(`users/${uid}`);
      await r.set({ ad: 'A', liste: ['x', 'y'], bos: {}, yok: null });
      expect((await r.get()).val()).toEqual({ ad: 'A', liste: { 0: 'x', 1: 'y' } });
      await r.update({ 'ic/sayi': 3, ad: null, zaman: a.db.serverTimestamp() });
      const v = (await r.get()).val() as Record<string, Deger>;
      expect(v.ad).toBeUndefined();
      expect(v.ic).toEqual({ sayi: 3 });
      expect(Math.abs(Number(v.zaman) - Date.now())).toBeLessThan(60_000);
      const kimlikler = [];
      for (let i = 0; i < 5; i++) kimlikler.push(r.child('kutu').push(i).key!);
      expect([...kimlikler].sort()).toEqual(kimlikler);
      await r.child('kutu').push('son').tamam;
      expect((await r.child('kutu').get()).numChildren()).toBe(6);
      expect(await hataKodu(r.child('a').set({ 'kotu.anahtar': 1 }))).toBe('gecersiz');
      await r.remove();
      expect((await r.get()).exists()).toBe(false);
    });

    test('tree: listeners fire in order with child events; queries page by key', async () => {
      const { a, uid } = await uye();
      const b = yeni();
      await b.auth.signInWithEmailAndPassword(a.auth.currentUser!.email!, 'gizli-sifre-1');
      const r = a.db.ref(`users/${uid}/mesajlar`);
      const degerler: Deger[] = [];
      const olaylar: string[] = [];
      const rb = b.db.ref(`users/${uid}/mesajlar`);
      rb.on('value', (s) => degerler.push(s.val()));
      rb.on('child_added', (s) => olaylar.push(`+${s.key}`));
      rb.on('child_changed', (s) => olaylar.push(`~${s.key}`));
      rb.on('child_removed', (s) => olaylar.push(`-${s.key}`));
      await bekle(() => degerler.length === 1);
      for (let i = 1; i <= 5; i++) await r.child(`m${i}`).set(i);
      await r.child('m2').set(20);
      await r.child('m1').remove();
      await bekle(() => degerler.length === 8);
      expect(degerler[0]).toBeNull();
      expect(degerler.map((d) => Object.keys(d ?? {}).length)).toEqual([0, 1, 2, 3, 4, 5, 5, 4]);
      expect(olaylar).toEqual(['+m1', '+m2', '+m3', '+m4', '+m5', '~m2', '-m1']);

      const son2 = await r.orderByKey().limitToLast(2).get();
      expect(Object.keys(son2.val() as object)).toEqual(['m4', 'm5']);
      const onceki = await r.orderByKey().endBefore('m4').limitToLast(2).get();
      expect(Object.keys(onceki.val() as object)).toEqual(['m2', 'm3']);
      const sirali: string[] = [];
      (await r.get()).forEach((c: Anlik) => void sirali.push(c.key!));
      expect(sirali).toEqual(['m2', 'm3', 'm4', 'm5']);

      const sonlar: Deger[] = [];
      const birak = rb.orderByKey().limitToLast(1).on('value', (s) => sonlar.push(s.val()));
      await bekle(() => sonlar.length === 1);
      await r.child('m6').set(6);
      await bekle(() => sonlar.length === 2);
      expect(sonlar).toEqual([{ m5: 5 }, { m6: 6 }]);
      birak();
    });

    test('tree: transactions from two pages do not lose increments', async () => {
      const { a, email, uid } = await uye();
      const b = yeni();
      await b.auth.signInWithEmailAndPassword(email, 'gizli-sifre-1');
      const artir = (x: Arka) => x.db.ref(`users/${uid}/sayac`).transaction((v) => (typeof v === 'number' ? v + 1 : 1));
      await Promise.all([...Array(10)].flatMap(() => [artir(a), artir(b)]));
      expect((await a.db.ref(`users/${uid}/sayac`).get()).val()).toBe(20);
      const vazgec = await a.db.ref(`users/${uid}/sayac`).transaction(() => undefined);
      expect(vazgec.committed).toBe(false);
    });

    test('tree: a dropped page runs its onDisconnect operations; cancel keeps a value', async () => {
      const { a, uid } = await uye();
      const izleyici = (await uye()).a;
      const r = a.db.ref(`presence/${uid}`);
      await r.set('online');
      await r.onDisconnect().set('offline');
      const kalan = a.db.ref(`users/${uid}/kalici`);
      await kalan.set(1);
      await kalan.onDisconnect().remove();
      await kalan.onDisconnect().cancel();
      const goren: Deger[] = [];
      izleyici.db.ref(`presence/${uid}`).on('value', (s) => goren.push(s.val()));
      await bekle(() => goren.includes('online'));
      await o.dusur(a);
      await bekle(() => goren.includes('offline'));
      expect((await izleyici.db.ref(`users/${uid}/kalici`).get()).val()).toBe(1);
    });

    test('tree: .info/connected follows going offline and online; server offset is a number', async () => {
      const { a } = await uye();
      const durum: Deger[] = [];
      a.db.ref('.info/connected').on('value', (s) => durum.push(s.val()));
      await bekle(() => durum.includes(true));
      a.db.goOffline();
      await bekle(() => durum[durum.length - 1] === false);
      a.db.goOnline();
      await bekle(() => durum[durum.length - 1] === true);
      expect(typeof (await a.db.ref('.info/serverTimeOffset').get()).val()).toBe('number');
    });

    test('rules: own nodes only; room records belong to their account; refusals store nothing', async () => {
      const x = await uye();
      const y = await uye();
      const misafir = yeni();
      expect(await hataKodu(x.a.db.ref(`users/${y.uid}/ad`).set('baskasi'))).toBe(YETKI_YOK);
      expect(await hataKodu(misafir.db.ref(`users/${x.uid}`).get())).toBe(YETKI_YOK);
      expect(await hataKodu(x.a.db.ref('baska/bir/yer').set(1))).toBe(YETKI_YOK);

      const odalar = x.a.db.ref('rooms/oda1/voice_peers');
      await odalar.child('peer_x').set({ id: 'peer_x', accountId: x.uid, isMuted: false });
      await odalar.child('peer_x/isMuted').set(true);
      expect(await hataKodu(y.a.db.ref('rooms/oda1/voice_peers/peer_x/isMuted').set(false))).toBe(YETKI_YOK);
      expect(await hataKodu(y.a.db.ref('rooms/oda1/voice_peers/peer_x').remove())).toBe(YETKI_YOK);
      expect(await hataKodu(y.a.db.ref('rooms/oda1/voice_peers/peer_y').set({ accountId: x.uid }))).toBe(YETKI_YOK);
      // signals: only the two sides of a pair, once registered with their own record
      await y.a.db.ref('rooms/oda1/voice_peers/peer_y').set({ id: 'peer_y', accountId: y.uid });
      expect(await hataKodu(y.a.db.ref('rooms/oda1/signals/peer_y_to_peer_x/offer').set({ sdp: 'v=0' }))).toBe(YETKI_YOK);
      await y.a.db.ref('rooms/oda1').update({ [`ses_hesaplari/${y.uid}`]: 'peer_y' });
      await y.a.db.ref('rooms/oda1/signals/peer_y_to_peer_x/offer').set({ sdp: 'v=0' });
      expect(await hataKodu(y.a.db.ref('rooms/oda1/signals').remove())).toBe(YETKI_YOK);
      expect(await hataKodu(x.a.db.ref('rooms/oda1/signals/peer_y_to_peer_x').get())).toBe(YETKI_YOK);
      expect(await hataKodu(y.a.db.ref('rooms/oda1').update({ [`ses_hesaplari/${x.uid}`]: 'peer_y' }))).toBe(YETKI_YOK);
      expect(await hataKodu(x.a.db.ref('rooms/oda1').get())).toBe(YETKI_YOK); // reads are granted per branch
      expect((await x.a.db.ref('rooms/oda1/voice_peers/peer_x').get()).val()).toEqual({
        id: 'peer_x',
        accountId: x.uid,
        isMuted: true,
      });
      expect((await x.a.db.ref('rooms/oda1/ses_hesaplari').get()).val()).toEqual({ [y.uid]: 'peer_y' });
      expect((await y.a.db.ref('rooms/oda1/signals/peer_y_to_peer_x/offer').get()).val()).toEqual({ sdp: 'v=0' });

      // A listener loses its right on sign-out and is cancelled.
      const iptaller: string[] = [];
      x.a.db.ref('rooms/oda1/voice_peers').on('value', () => {}, (e) => iptaller.push(e.code));
      const reddedilen: string[] = [];
      misafir.db.ref('rooms/oda1/voice_peers').on('value', () => {}, (e) => reddedilen.push(e.code));
      await bekle(() => reddedilen.length === 1);
      await x.a.auth.signOut();
      await bekle(() => iptaller.length === 1);
      expect([...iptaller, ...reddedilen]).toEqual([YETKI_YOK, YETKI_YOK]);
    });

    test('documents: set, merge, update with transforms, delete, batches all or nothing', async () => {
      const { a, uid } = await uye();
      const r = a.belgeler.doc(`users/${uid}`);
      await r.set({ ad: 'A', ic: { x: 1, y: 2 }, etiket: ['gitar'], sayac: 1 });
      await r.set({ ic: { y: 3 }, yeni: true }, { merge: true });
      await r.update({ 'ic.x': increment(4), sayac: increment(1), etiket: arrayUnion('ses', 'gitar'), ad: deleteField() });
      await r.update({ etiket: arrayRemove('gitar'), zaman: serverTimestamp() });
      const v = (await r.get()).data()!;
      expect(Math.abs(Number(v.zaman) - Date.now())).toBeLessThan(60_000);
      delete v.zaman;
      expect(v).toEqual({ ic: { x: 5, y: 3 }, etiket: ['ses'], sayac: 2, yeni: true });
      expect(await hataKodu(a.belgeler.doc(`users/${uid}/notlar/yok`).update({ a: 1 }))).toBe('not-found');

      const notlar = a.belgeler.collection(`users/${uid}/notlar`);
      await a.belgeler.batch().set(notlar.doc('n1'), { a: 1 }).set(notlar.doc('n2'), { a: 2 }).commit();
      const baskasi = (await uye()).uid;
      const reddedilen = a.belgeler.batch().delete(notlar.doc('n1')).set(a.belgeler.doc(`users/${baskasi}`), { a: 1 });
      expect(await hataKodu(reddedilen.commit())).toBe(YETKI_YOK);
      expect((await notlar.doc('n1').get()).exists()).toBe(true);
      await r.delete();
      expect((await r.get()).exists()).toBe(false);
    });

    test('documents: conditional updates from two pages do not lose appends; the rules still judge them', async () => {
      const { a, email, uid } = await uye();
      const b = yeni();
      await b.auth.signInWithEmailAndPassword(email, 'gizli-sifre-1');
      const r = (x: Arka) => x.belgeler.doc(`users/${uid}`);
      await r(a).set({ liste: [] });
      const ekle = (x: Arka, n: number) => belgeIslemi(r(x), (v) => ({ liste: [...(v!.liste as number[]), n] }));
      expect(await Promise.all([0, 1, 2].flatMap((i) => [ekle(a, i), ekle(b, 10 + i)]))).toEqual(Array(6).fill(true));
      expect(((await r(a).get()).get('liste') as number[]).sort((x, y) => x - y)).toEqual([0, 1, 2, 10, 11, 12]);
      expect(await belgeIslemi(r(a), () => null)).toBe(false);
      const baskasi = (await uye()).a;
      expect(await hataKodu(belgeIslemi(r(baskasi), () => ({ liste: [] })))).toBe(YETKI_YOK);
      expect((await r(a).get()).get('liste')).toHaveLength(6);
    });

    test('documents: queries with filters, order, limit and count; live query and document listeners', async () => {
      const { a, uid } = await uye();
      const b = yeni();
      await b.auth.signInWithEmailAndPassword(a.auth.currentUser!.email!, 'gizli-sifre-1');
      const k = a.belgeler.collection(`users/${uid}/kayitlar`);
      const anliklar: SorguAnligi[] = [];
      b.belgeler
        .collection(`users/${uid}/kayitlar`)
        .where('aktif', '==', true)
        .orderBy('yas', 'desc')
        .onSnapshot((s) => anliklar.push(s));
      const belgeGoren: unknown[] = [];
      b.belgeler.doc(`users/${uid}/kayitlar/k1`).onSnapshot((s) => belgeGoren.push(s.get('yas') ?? null));
      await bekle(() => anliklar.length === 1 && belgeGoren.length === 1);
      await k.doc('k1').set({ yas: 30, aktif: true, etiket: ['gitar'] });
      await k.doc('k2').set({ yas: 25, aktif: true, etiket: ['davul'] });
      await k.doc('k3').set({ yas: 41, aktif: false, etiket: [] });
      await k.doc('k2').update({ yas: 35 });
      await k.doc('k1').delete();
      await bekle(() => anliklar.length === 5);
      expect(anliklar.map((s) => s.docs.map((d) => d.id).join(','))).toEqual(['', 'k1', 'k1,k2', 'k2,k1', 'k2']);
      expect(anliklar.map((s) => s.docChanges().map((c) => `${c.type}:${c.doc.id}`).join(','))).toEqual([
        '', 'added:k1', 'added:k2', 'modified:k2', 'removed:k1',
      ]);
      await bekle(() => belgeGoren.length === 3);
      expect(belgeGoren).toEqual([null, 30, null]);

      const ids = async (q: ReturnType<typeof k.where>) => (await q.get()).docs.map((d) => d.id);
      expect(await ids(k.where('etiket', 'array-contains', 'davul'))).toEqual(['k2']);
      expect(await ids(k.where('yas', '>=', 35).orderBy('yas'))).toEqual(['k2', 'k3']);
      expect(await ids(k.orderBy('yas', 'desc').limit(1))).toEqual(['k3']);
      expect(await k.where('aktif', '==', true).count()).toBe(1);
    });

    test('documents: rules keep users to their own profile and never grant isGlobalAdmin', async () => {
      const x = await uye();
      const y = await uye();
      const kendi = x.a.belgeler.doc(`users/${x.uid}`);
      await kendi.set({ fullName: 'X', isConfigured: false });
      const redler = await Promise.all([
        hataKodu(x.a.belgeler.doc(`users/${y.uid}`).set({ fullName: 'başkası' })),
        hataKodu(kendi.update({ isGlobalAdmin: true })),
        hataKodu(kendi.set({ fullName: 'X', isGlobalAdmin: false })),
        hataKodu(y.a.belgeler.doc(`users/${y.uid}`).set({ isGlobalAdmin: true }, { merge: true })),
        hataKodu(y.a.belgeler.doc(`users/${x.uid}`).delete()),
        hataKodu(yeni().belgeler.collection('users').get()),
        hataKodu(yeni().belgeler.doc(`users/${x.uid}`).get()),
      ]);
      expect(redler).toEqual(Array(7).fill(YETKI_YOK));
      expect((await y.a.belgeler.doc(`users/${x.uid}`).get()).data()).toEqual({ fullName: 'X', isConfigured: false });
      expect((await y.a.belgeler.collection('users').where('fullName', '==', 'X').get()).size).toBeGreaterThan(0);
    });

    test('documents: community rights follow owner, administrators and roles; joining only by a join path', async () => {
      const [sahip, yon, mod, u1, x] = await Promise.all([uye(), uye(), uye(), uye(), uye()]);
      const cid = `custom-${Date.now().toString(36)}${(sayac++).toString(36)}`;
      const yol = `communities/${cid}`;
      await sahip.a.belgeler.doc(yol).set({
        id: cid,
        name: 'Topluluk',
        ownerId: sahip.uid,
        admins: [sahip.uid, yon.uid],
        members: [sahip.uid, yon.uid, mod.uid, u1.uid],
        memberCount: 4,
        // kick and mute
        roles: [{ id: 'role-1', name: 'Mod', position: 1, permissions: 8 | 32, memberIds: [mod.uid] }],
        davetAyari: 'herkes',
        discoverStatus: 'none',
      });
      const c = (a: Arka) => a.belgeler.doc(yol);
      await c(yon.a).update({ name: 'Yeni Ad' });
      await c(mod.a).update({ serverMuted: arrayUnion(u1.uid) });
      const redler = await Promise.all([
        hataKodu(c(u1.a).update({ name: 'Benim' })),
        hataKodu(c(u1.a).update({ admins: arrayUnion(u1.uid) })),
        hataKodu(c(u1.a).update({ roles: [{ id: 'role-1', position: 1, permissions: 8191, memberIds: [u1.uid] }] })),
        hataKodu(c(mod.a).update({ serverMuted: arrayUnion(yon.uid) })),
        hataKodu(c(mod.a).update({ name: 'Mod Adı' })),
        hataKodu(c(yon.a).update({ ownerId: yon.uid })),
        hataKodu(c(yon.a).delete()),
        hataKodu(c(x.a).update({ members: arrayUnion(x.uid), memberCount: increment(1) })),
        hataKodu(x.a.belgeler.doc(yol).set({ ownerId: x.uid })),
        hataKodu(c(sahip.a).update({ discoverStatus: 'approved' })), // the global administrators decide
      ]);
      expect(redler).toEqual(Array(10).fill(YETKI_YOK));
      await c(yon.a).update({ discoverStatus: 'pending', discoverAppliedAt: Date.now() });

      // Joining: the community and the join record in one batch, through a path that holds.
      // A join through an invite also counts its use.
      const katil = (a: Arka, uid: string, kayit: { yol: string; anahtar: string }) => {
        const p = a.belgeler
          .batch()
          .update(a.belgeler.doc(yol), { members: arrayUnion(uid), memberCount: increment(1) })
          .set(a.belgeler.doc(`${yol}/katilimlar/${uid}`), { ...kayit, zaman: serverTimestamp() });
        if (kayit.yol === 'davet') p.update(a.belgeler.doc(`davetler/${kayit.anahtar}`), { kullanim: increment(1) });
        return p.commit();
      };
      expect(await hataKodu(katil(x.a, x.uid, { yol: 'kesfet', anahtar: '' }))).toBe(YETKI_YOK);
      // An unknown invite has no counter to raise: the batch is refused before the rules.
      expect(await hataKodu(katil(x.a, x.uid, { yol: 'davet', anahtar: 'YOKBOYLE12' }))).toBe('not-found');
      const kod = `D${Date.now().toString(36).slice(-9)}`.padEnd(10, 'X');
      expect(await hataKodu(x.a.belgeler.doc(`davetler/${kod}`).set({ toplulukId: cid, olusturan: x.uid }))).toBe(
        YETKI_YOK,
      );
      await u1.a.belgeler.doc(`davetler/${kod}`).set({ toplulukId: cid, olusturan: u1.uid, bitis: null, sinir: 1 });
      await katil(x.a, x.uid, { yol: 'davet', anahtar: kod });
      expect((await x.a.belgeler.doc(`davetler/${kod}`).get()).get('kullanim')).toBe(1);
      // Its one use is spent: nobody else comes in through it.
      const z = await uye();
      expect(await hataKodu(katil(z.a, z.uid, { yol: 'davet', anahtar: kod }))).toBe(YETKI_YOK);
      expect((await c(x.a).get()).data()).toMatchObject({ memberCount: 5 });
      expect((await c(x.a).get()).get('members')).toContain(x.uid);

      // Leaving takes only oneself; kicking needs the right and a lower rank.
      expect(await hataKodu(c(x.a).update({ members: arrayRemove(u1.uid) }))).toBe(YETKI_YOK);
      await c(x.a).update({ members: arrayRemove(x.uid), memberCount: increment(-1) });
      expect(await hataKodu(c(mod.a).update({ members: arrayRemove(yon.uid) }))).toBe(YETKI_YOK);
      await c(mod.a).update({ members: arrayRemove(u1.uid), memberCount: increment(-1) });
      expect((await c(sahip.a).get()).get('members')).toEqual([sahip.uid, yon.uid, mod.uid]);
      await c(sahip.a).delete();
    });

    test('documents: outsiders read a community only as its summary, members the whole record', async () => {
      const [sahip, u1, x, y] = await Promise.all([uye(), uye(), uye(), uye()]);
      const cid = `custom-${Date.now().toString(36)}${(sayac++).toString(36)}`;
      const yol = `communities/${cid}`;
      await sahip.a.belgeler.doc(yol).set({
        id: cid,
        name: 'Özet',
        ownerId: sahip.uid,
        admins: [sahip.uid],
        members: [sahip.uid, u1.uid],
        memberCount: 2,
        roles: [{ id: 'role-1', name: 'Gitar', position: 1, permissions: 8, memberIds: [u1.uid] }],
        bannedUsers: { [y.uid]: { name: 'Y' } },
        channels: [{ id: `${cid}-jam`, name: 'Jam Odası', type: 'voice' }],
        davetAyari: 'herkes',
        discoverStatus: 'none',
      });
      const ozet = (a: Arka) => a.belgeler.doc(`toplulukOzetleri/${cid}`);
      const redler = await Promise.all([
        hataKodu(x.a.belgeler.doc(yol).get()),
        hataKodu(y.a.belgeler.doc(yol).get()),
        hataKodu(x.a.belgeler.collection('communities').get()),
        hataKodu(x.a.belgeler.collection('communities').where('members', 'array-contains', u1.uid).get()),
        hataKodu(x.a.belgeler.collection(`${yol}/katilimlar`).get()),
        hataKodu(x.a.belgeler.doc(`toplulukYasaklari/${y.uid}`).get()),
        hataKodu(ozet(sahip.a).set({ name: 'Özet', memberCount: 999999 })),
      ]);
      expect(redler).toEqual(Array(7).fill(YETKI_YOK));
      expect((await ozet(x.a).get()).data()).toEqual({
        name: 'Özet', memberCount: 2, isDiscoverable: false, discoverStatus: 'none', davetAyari: 'herkes', channels: [],
      });
      expect((await y.a.belgeler.doc(`toplulukYasaklari/${y.uid}`).get()).data()).toEqual({ topluluklar: [cid] });
      expect((await u1.a.belgeler.doc(yol).get()).get('roles')).toHaveLength(1);
      const benim = await u1.a.belgeler.collection('communities').where('members', 'array-contains', u1.uid).get();
      expect(benim.docs.map((d) => d.id)).toContain(cid);

      // Joining from outside by the join code: the count from the summary, one more.
      const kod = `K${Date.now().toString(36).toUpperCase()}${(sayac++).toString(36).toUpperCase()}`;
      await sahip.a.belgeler.doc(`katilmaKodlari/${kod}`).set({ toplulukId: cid, olusturan: sahip.uid });
      const sayi = (await ozet(x.a).get()).get('memberCount') as number;
      await x.a.belgeler.batch()
        .update(x.a.belgeler.doc(yol), { members: arrayUnion(x.uid), memberCount: sayi + 1 })
        .set(x.a.belgeler.doc(`${yol}/katilimlar/${x.uid}`), { yol: 'kod', anahtar: kod, zaman: serverTimestamp() })
        .commit();
      expect((await ozet(x.a).get()).get('memberCount')).toBe(3);
      expect((await x.a.belgeler.doc(yol).get()).get('members')).toContain(x.uid);

      // Lifting the ban empties the list; deleting the record takes its summary along.
      await sahip.a.belgeler.doc(yol).update({ bannedUsers: {} });
      expect((await y.a.belgeler.doc(`toplulukYasaklari/${y.uid}`).get()).exists()).toBe(false);
      await sahip.a.belgeler.doc(yol).delete();
      expect((await ozet(x.a).get()).exists()).toBe(false);
    });

    test('documents: a stage event\'s crew patch only their own fields, at once; votes only in one\'s own name', async () => {
      const [sahip, org, bil, guv, muz, x, y, z] = await Promise.all([uye(), uye(), uye(), uye(), uye(), uye(), uye(), uye()]);
      const cid = `sahne-${Date.now().toString(36)}${(sayac++).toString(36)}`;
      const hepsi = [sahip, org, bil, guv, muz, x, y, z].map((k) => k.uid);
      await sahip.a.belgeler.doc(`communities/${cid}`).set({ name: 'S', ownerId: sahip.uid, admins: [sahip.uid], members: hepsi, memberCount: hepsi.length });
      const yol = `communities/${cid}/sahneEtkinligi/k`;
      const tur = 'tsahne01';
      await sahip.a.belgeler.doc(yol).set({
        aktif: true, biletli: true, mekan: 'salon', baslatan: sahip.uid, biletler: [], susturulanlar: [],
        roller: { duzenleyen: [org.uid], biletci: [bil.uid], guvenlik: [guv.uid], muzisyen: [muz.uid] },
        kurallar: { konusma: 'herkes', balon: 'herkes' },
        oylama: { tur, acik: true, muzisyenler: [muz.uid], adlar: ['M'], baslangic: 1 },
      });
      const e = (k: { a: Arka }) => k.a.belgeler.doc(yol);
      // Three desks at once: none of their entries is lost.
      await Promise.all([
        e(bil).update({ biletler: arrayUnion(x.uid) }),
        e(org).update({ 'roller.sesci': arrayUnion(y.uid) }),
        e(guv).update({ susturulanlar: arrayUnion(y.uid) }),
      ]);
      const oy = (k: { a: Arka }, kimin: string, oyveren = kimin) =>
        k.a.belgeler.doc(`${yol}/puanlar/${tur}_${kimin}`).set({ tur, oyveren, puan: '4', zaman: serverTimestamp() });
      const redler = await Promise.all([
        hataKodu(e(bil).update({ 'roller.muzisyen': arrayUnion(bil.uid) })),
        hataKodu(e(y).update({ biletler: arrayUnion(y.uid) })),
        hataKodu(e(org).update({ 'roller.duzenleyen': arrayUnion(y.uid) })),
        hataKodu(e(guv).update({ biletler: arrayUnion(y.uid) })),
        hataKodu(e(bil).update({ biletler: arrayUnion('kötü kimlik!') })),
        hataKodu(oy(y, x.uid)),
        hataKodu(oy(x, x.uid, y.uid)),
        hataKodu(oy(z, z.uid)),
        hataKodu(oy(muz, muz.uid)),
      ]);
      expect(redler).toEqual(Array(9).fill(YETKI_YOK));
      await oy(x, x.uid);
      // The votes stay secret: nobody reads another's, and only the organisers count them.
      const oylar = (k: { a: Arka }) => k.a.belgeler.collection(`${yol}/puanlar`).where('tur', '==', tur);
      expect(await Promise.all([hataKodu(y.a.belgeler.doc(`${yol}/puanlar/${tur}_${x.uid}`).get()), hataKodu(oylar(x).count())]))
        .toEqual([YETKI_YOK, YETKI_YOK]);
      expect(await oylar(org).count()).toBe(1);
      expect((await x.a.belgeler.doc(`${yol}/puanlar/${tur}_${x.uid}`).get()).get('puan')).toBe('4');
      const d = (await e(sahip).get()).data()!;
      expect(d.biletler).toEqual([x.uid]);
      expect(d.susturulanlar).toEqual([y.uid]);
      expect(d.roller).toMatchObject({ sesci: [y.uid], muzisyen: [muz.uid], duzenleyen: [org.uid], biletci: [bil.uid] });
      expect((await sahip.a.belgeler.doc(`${yol}/puanlar/${tur}_${x.uid}`).get()).get('oyveren')).toBe(x.uid);
    });

    test('documents: a public card name belongs to its writer', async () => {
      const [x, y] = await Promise.all([uye(), uye()]);
      const ad = `kart${Date.now().toString(36)}${(sayac++).toString(36)}`;
      const kart = x.a.belgeler.doc(`kartlar/${ad}`);
      await kart.set({ uid: x.uid, ad: 'X', guncel: serverTimestamp() });
      const redler = await Promise.all([
        hataKodu(y.a.belgeler.doc(`kartlar/${ad}`).set({ uid: y.uid, ad: 'Y' })),
        hataKodu(y.a.belgeler.doc(`kartlar/${ad}`).delete()),
        hataKodu(y.a.belgeler.doc(`kartlar/${ad}-y`).set({ uid: x.uid, ad: 'X' })),
        hataKodu(kart.update({ uid: y.uid })),
      ]);
      expect(redler).toEqual(Array(4).fill(YETKI_YOK));
      expect((await yeni().belgeler.doc(`kartlar/${ad}`).get()).get('ad')).toBe('X');
      await kart.delete();
    });
  });
}
