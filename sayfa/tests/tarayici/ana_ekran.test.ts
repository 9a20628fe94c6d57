// The main screen in Chromium against a real quvana-sunucu: communities in the stored
// order, a reorder that survives a reload, a shared community's rename arriving live,
// and the title bar's buttons reaching the shell.
import { afterAll, beforeAll, expect, test } from 'vitest';
import WebSocket from 'ws';
import type { Page } from 'playwright-core';
import { arkaOlustur, type Arka } from '../../src/arka/index';
import { sunucuTasimasi } from '../../src/arka/sunucu';
import { ekranGoruntusu, ekranRigiKur, rigVar, type EkranRigi } from './ekran_rigi';

const SURE = 180_000;
let rig: EkranRigi;

async function hesap(email: string): Promise<{ a: Arka; uid: string }> {
  const a = arkaOlustur(sunucuTasimasi({ http: rig.sunucu.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
  const k = await a.auth.createUserWithEmailAndPassword(email, 'gizli-sifre-1');
  await rig.sunucu.test('dogrula', { email });
  await k.reload();
  return { a, uid: k.uid };
}

// Opens the main screen as the given account (the development route signs in with it).
async function olarakAc(email: string, kabuk: Record<string, unknown> = {}, genislik = 1280, yukseklik = 720): Promise<Page> {
  const s = await rig.ac('https-uyarisi', { kabuk, genislik, yukseklik });
  await s.evaluate((e) => {
    localStorage.clear();
    localStorage.setItem('quvana_gelistirme_hesabi', JSON.stringify({ email: e, parola: 'gizli-sifre-1' }));
  }, email);
  await s.goto(s.url().replace('ekran=https-uyarisi', 'ekran=ana'));
  await s.locator('[data-ana-ekran]').waitFor({ timeout: 60_000 });
  return s;
}

const sira = (s: Page) => s.locator('[data-topluluk-seridi] [data-topluluk]').evaluateAll((l) => l.map((e) => e.getAttribute('data-topluluk')));

beforeAll(async () => {
  if (rigVar) rig = await ekranRigiKur();
}, SURE);
afterAll(async () => rig?.kapat());

test.skipIf(!rigVar)(
  'communities in the stored order, reordered and kept; a rename by another member shows live; the title bar reaches the shell',
  async () => {
    const A = await hesap('ana-a@quvana.test');
    const B = await hesap('ana-b@quvana.test');
    const kanallar = [
      { id: 'k-duyuru', name: 'duyurular', type: 'text' },
      { id: 'k-genel', name: 'genel', type: 'text' },
      { id: 'k-prova', name: 'Prova Odası', type: 'voice' },
    ];
    const yaz = (id: string, name: string) =>
      A.a.belgeler.doc(`communities/${id}`).set({ name, shortName: '', ownerId: A.uid, members: [A.uid, B.uid], admins: [B.uid], channels: kanallar });
    await yaz('caz', 'Caz Kulübü');
    await yaz('metal', 'Metal Atölyesi');
    await B.a.belgeler.doc(`communities/yabanci`).set({ name: 'Başkasının', ownerId: B.uid, members: [B.uid] });
    await A.a.belgeler.doc(`users/${A.uid}`).set({ username: 'ayse', fullName: 'Ayşe Yılmaz', communityOrder: ['metal', 'caz'] });

    const pencere: string[] = [];
    const s = await olarakAc('ana-a@quvana.test', {
      'plugin:window|is_maximized': false,
      'plugin:window|minimize': () => void pencere.push('minimize'),
      'plugin:window|toggle_maximize': () => void pencere.push('toggle_maximize'),
      'plugin:window|close': () => void pencere.push('close'),
      'plugin:window|start_dragging': null,
      baslatici_gorunumu_yaz: null,
    });
    await expect.poll(() => sira(s), { timeout: 30_000 }).toEqual(['metal', 'caz']);
    await ekranGoruntusu(s, 'ana');

    // Selecting opens the community and lists its channels.
    await s.locator('[data-topluluk="caz"]').click();
    await s.locator('[data-kanal="k-genel"]').waitFor(); // opening a community selects its first text channel
    await expect.poll(() => s.locator('[data-konum-basligi]').innerText()).toBe('Caz Kulübü · #duyurular');
    await ekranGoruntusu(s, 'ana-topluluk');

    // Reorder by drag and drop; the order is written to the profile and survives a reload.
    await s.locator('[data-topluluk="caz"]').dragTo(s.locator('[data-topluluk="metal"]'));
    await expect.poll(() => sira(s)).toEqual(['caz', 'metal']);
    await expect
      .poll(async () => (await A.a.belgeler.doc(`users/${A.uid}`).get()).data()?.communityOrder, { timeout: 15_000 })
      .toEqual(['caz', 'metal']);
    await s.reload();
    await expect.poll(() => sira(s), { timeout: 30_000 }).toEqual(['caz', 'metal']);

    // Another member (an administrator there) renames a shared community: it shows up without a reload.
    await B.a.belgeler.doc('communities/metal').update({ name: 'Metal Stüdyosu' });
    await s.locator('[data-topluluk="metal"][title="Metal Stüdyosu"]').waitFor({ timeout: 15_000 });

    // The title bar's buttons reach the shell.
    await s.getByRole('button', { name: 'Minimize' }).click();
    await s.getByRole('button', { name: 'Maximize' }).click();
    await s.getByRole('button', { name: 'Close' }).click();
    await expect.poll(() => pencere).toEqual(['minimize', 'toggle_maximize', 'close']);

    // The sidebar width follows its handle within its bounds and is kept.
    await s.locator('[data-topluluk="caz"]').click();
    const tutamak = await s.locator('[data-kenar-tutamagi]').boundingBox();
    await s.mouse.move(tutamak!.x + 4, tutamak!.y + 200);
    await s.mouse.down();
    await s.mouse.move(100, 300, { steps: 4 });
    await s.mouse.up();
    expect(await s.locator('[data-kenar]').evaluate((e) => e.getBoundingClientRect().width)).toBe(180);
    expect(await s.evaluate(() => localStorage.getItem('quvana_kenar_genislik'))).toBe('180');

    // The same screen on a large display.
    const genis = await olarakAc('ana-a@quvana.test', { 'plugin:window|is_maximized': true }, 1920, 1080);
    await genis.locator('[data-topluluk="metal"]').click();
    await genis.getByRole('button', { name: 'Restore Down' }).waitFor();
    await ekranGoruntusu(genis, 'ana-1920');
    A.a.kapat();
    B.a.kapat();
  },
  SURE,
);
