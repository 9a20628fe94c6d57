// The presence writer against a real quvana-sunucu, from Node: online while connected, offline
// when the page drops (the server's drop registration), and repaired when another device of the
// same account drops while this one stays connected.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import WebSocket from 'ws';
import { arkaOlustur, sunucuTasimasi, type Arka } from '../../src/arka/index';
import { bekle, yeniEposta } from '../../src/arka/sozlesme';
import { varlikBaslat } from '../../src/ana/varlik';
import { sunucuBaslat, sunucuVar, SUNUCU_PROGRAMI, type TestSunucusu } from './arka_sunucu';

const olana = (k: () => boolean) => bekle(k, 20_000);

describe.skipIf(!sunucuVar)(`presence on quvana-sunucu (${SUNUCU_PROGRAMI})`, () => {
  let s: TestSunucusu;
  const acik: { arka: Arka; dur: () => void }[] = [];
  const eposta = yeniEposta();

  function sayfa(): Arka {
    const arka = arkaOlustur(sunucuTasimasi({ http: s.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
    acik.push({ arka, dur: () => undefined });
    return arka;
  }
  function yaziciBaslat(arka: Arka, uid: string) {
    const profil: Record<string, unknown>[] = [];
    const dur = varlikBaslat({ db: arka.db, uid, profilYaz: async (a) => void profil.push(a), cikiyor: () => false });
    acik.push({ arka, dur });
    return { profil, dur };
  }
  // A page of the account and another member watching its presence.
  async function sayfaVeIzleyici(ilk = false) {
    const a = sayfa();
    const { uid } = ilk
      ? await a.auth.createUserWithEmailAndPassword(eposta, 'gizli-sifre-1')
      : await a.auth.signInWithEmailAndPassword(eposta, 'gizli-sifre-1');
    const izleyici = sayfa();
    await izleyici.auth.createUserWithEmailAndPassword(yeniEposta(), 'gizli-sifre-1');
    const goren: unknown[] = [];
    izleyici.db.ref(`presence/${uid}`).on('value', (x) => goren.push(x.val()));
    return { a, uid, izleyici, goren };
  }

  beforeAll(async () => {
    s = await sunucuBaslat();
  });
  afterAll(async () => {
    acik.forEach((t) => {
      t.dur();
      t.arka.kapat();
    });
    await s?.kapat();
  });

  test('online while connected, offline after the page is gone; the status goes online', async () => {
    const { a, uid, goren } = await sayfaVeIzleyici(true);
    const { profil } = yaziciBaslat(a, uid);
    await olana(() => goren.at(-1) === 'online');
    expect(profil).toContainEqual({ status: 'online' });
    a.kapat();
    await olana(() => goren.at(-1) === 'offline');
  });

  test('a second device dropping out does not leave a connected device offline', async () => {
    const { a, uid, goren } = await sayfaVeIzleyici();
    const b = sayfa();
    await b.auth.signInWithEmailAndPassword(eposta, 'gizli-sifre-1');
    yaziciBaslat(a, uid);
    yaziciBaslat(b, uid);
    await olana(() => goren.at(-1) === 'online');
    const once = goren.length;
    b.kapat();
    // b's drop writes offline; a sees it and writes online again
    await olana(() => goren.slice(once).includes('offline') && goren.at(-1) === 'online');
  });

  test('stopping cancels the drop registration', async () => {
    const { a, uid, izleyici, goren } = await sayfaVeIzleyici();
    const { dur } = yaziciBaslat(a, uid);
    await olana(() => goren.at(-1) === 'online');
    dur();
    // a later write rides the same connection, so the cancel has reached the server by then
    await a.db.ref(`presence/${uid}`).set('online');
    a.kapat();
    await new Promise((r) => setTimeout(r, 500));
    expect((await izleyici.db.ref(`presence/${uid}`).once('value')).val()).toBe('online');
  });

  test('another member cannot write this user presence', async () => {
    const a = sayfa();
    const { uid } = await a.auth.signInWithEmailAndPassword(eposta, 'gizli-sifre-1');
    const kotu = sayfa();
    await kotu.auth.createUserWithEmailAndPassword(yeniEposta(), 'gizli-sifre-1');
    await expect(kotu.db.ref(`presence/${uid}`).set('offline')).rejects.toBeTruthy();
  });
});
