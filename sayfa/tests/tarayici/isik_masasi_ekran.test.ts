// The lighting desks in Chromium against a real quvana-sunucu: the event's light technician
// plays the console, and a listener's page, reading the same event and the room's player
// records, draws the venue with exactly those lights; a member who is no technician cannot
// take the lights over by publishing a state of their own.
import { afterAll, expect } from 'vitest';
import type { Page } from 'playwright-core';
import type { Arka } from '../../src/arka';
import { bosEtkinlik, etkinlikYazimi, rolAyarla, sahneEtkinligiYolu } from '../../src/sahne/etkinlik';
import { ekranGoruntusu, ekranOlarak, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;
const BEKLE = { timeout: 30_000 };
const rig = ekranSuitesi({}, SURE);
const kapanacak: Arka[] = [];
afterAll(() => kapanacak.forEach((a) => a.kapat()));

const konsolMetni = (s: Page) => s.locator('[data-isik-metni]').getAttribute('data-isik-metni');
const izlenen = (s: Page) => s.locator('[data-isik-izleme]').getAttribute('data-isik-izleme');

rigTesti(
  "the light technician's console drives the lights a listener's page draws",
  async () => {
    const A = await hesapAc(rig, 'isikci-a@quvana.test', { username: 'isikci', fullName: 'Işık Ayşe' });
    const B = await hesapAc(rig, 'isik-dinleyen@quvana.test', { username: 'izleyen', fullName: 'Bora İzler' });
    kapanacak.push(A.a, B.a);
    const topluluk = `is${Date.now().toString(36)}`;
    const kanal = `${topluluk}-konser`;
    await A.a.belgeler.doc(`communities/${topluluk}`).set({ name: 'Işık Grubu', ownerId: A.uid, admins: [A.uid], members: [A.uid, B.uid] });
    const e = rolAyarla({ ...bosEtkinlik('kulup', A.uid), aktif: true }, A.uid, 'isikci', true);
    await A.a.belgeler.doc(sahneEtkinligiYolu(topluluk, kanal)).set(etkinlikYazimi(e));
    const adres = `&topluluk=${topluluk}&kanal=${kanal}`;

    const sb = await ekranOlarak(rig, 'isik-dinleyen@quvana.test', `isik-izleme${adres}`, { genislik: 960, yukseklik: 600 });
    const sa = await ekranOlarak(rig, 'isikci-a@quvana.test', `isik-masasi${adres}`, { genislik: 1280, yukseklik: 1000 });
    const konsol = sa.locator('[data-isik-konsolu]');
    await konsol.getByRole('heading', { name: 'Işık Masası' }).waitFor(BEKLE);
    await expect.poll(() => sb.locator('[data-masa-sahibi]').getAttribute('data-masa-sahibi'), BEKLE).toBe(A.uid);

    // keys and a scene with its fade; the listener ends on the same state
    await sa.keyboard.press('3');
    await konsol.getByRole('button', { name: 'Rave' }).click();
    await sa.keyboard.press('k');
    const rave = '1.2.100.1.0.1.0.3.1.5.90.4.120.90.80.0.50.255.0.2.4.1.0';
    await expect.poll(() => konsolMetni(sa), BEKLE).toBe(rave);
    await expect.poll(() => izlenen(sb), BEKLE).toBe(rave);
    await sb.locator('canvas[data-kare]').waitFor(BEKLE);

    // a fader drag and a memory: stored, recalled after a blackout
    const sis = konsol.getByRole('slider', { name: 'Sis' });
    const k = (await sis.boundingBox())!;
    await sa.mouse.move(k.x + k.width / 2, k.y + k.height / 2);
    await sa.mouse.down();
    await sa.mouse.move(k.x + k.width / 2, k.y + 2, { steps: 4 });
    await sa.mouse.up();
    await expect.poll(() => sis.getAttribute('aria-valuenow'), BEKLE).toBe('100');
    await konsol.getByRole('button', { name: 'Kaydet', exact: true }).click();
    await konsol.locator('[data-hafiza="1"]').click();
    await konsol.locator('[data-hafiza="1"][data-dolu]').waitFor(BEKLE);
    const kayitli = await konsolMetni(sa);
    await sa.keyboard.press('b');
    await expect.poll(() => izlenen(sb), BEKLE).toMatch(/^1\.2\.0\.0\.0\.1\.0\./);
    await konsol.locator('[data-hafiza="1"]').click();
    await expect.poll(() => izlenen(sb), BEKLE).toBe(kayitli);
    await ekranGoruntusu(sa, 'isik-masasi');
    await ekranGoruntusu(sb, 'isik-izleme');

    // the member publishes lights of their own: no technician, so nobody draws them
    const oda = kanal;
    await B.a.db.ref(`rooms/${oda}/voice_peers/sahte-b`).set({ accountId: B.uid });
    await B.a.db.ref(`rooms/${oda}/game_positions/sahte-b`).set({ x: 0, y: 0, moving: false, onStage: false, at: Date.now(), accountId: B.uid, isik: '1.1.0.0.0.0.0' });
    await sb.waitForTimeout(1500);
    expect(await sb.locator('[data-masa-sahibi]').getAttribute('data-masa-sahibi')).toBe(A.uid);
    expect(await izlenen(sb)).toBe(kayitli);
    await B.a.db.ref(`rooms/${oda}/game_positions/sahte-b`).remove();

    // the small panel writes the same state
    await sa.close();
    const sp = await ekranOlarak(rig, 'isikci-a@quvana.test', `isik-paneli${adres}`, { genislik: 900, yukseklik: 800 });
    const panel = sp.locator('[data-isik-paneli]');
    await panel.getByRole('button', { name: 'Mavi' }).waitFor(BEKLE);
    await panel.getByRole('button', { name: 'Karartma' }).click();
    await expect.poll(() => konsolMetni(sp), BEKLE).toBe('1.0.0.0.0.0.0');
    await panel.getByRole('button', { name: 'Konser Başlıyor' }).click();
    await panel.getByRole('button', { name: 'Mavi' }).click();
    await expect.poll(() => konsolMetni(sp), BEKLE).toBe('1.2.100.1.0.1.15');
    await ekranGoruntusu(sp, 'isik-paneli');
  },
  SURE,
);
