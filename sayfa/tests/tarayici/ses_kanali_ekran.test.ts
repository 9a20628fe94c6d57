// The voice channel around the room in Chromium against a real quvana-sunucu: joining shows
// the user jamming to others and keeps the last channel; a move takes the user into another
// channel, a removal out of it; leaving (or a jamming status left behind) reads "online".
import { afterAll, beforeAll, expect, test } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, ekranRigiKur, hesapAc, rigVar, type EkranRigi } from './ekran_rigi';

const SURE = 240_000;
let rig: EkranRigi;

beforeAll(async () => {
  if (rigVar) rig = await ekranRigiKur({ tarayiciArgumanlari: ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream'] });
}, SURE);
afterAll(async () => {
  await rig?.kapat();
});

const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null, update_tray_menu: null, update_global_shortcuts: null };

test.skipIf(!rigVar)(
  'join, move, removal and leave keep the status and the last channel',
  async () => {
    const A = await hesapAc(rig, 'kanal-a@quvana.test');
    const B = await hesapAc(rig, 'kanal-b@quvana.test');
    await A.a.belgeler.doc('communities/grup').set({
      name: 'Prova Grubu', shortName: 'PRV', ownerId: A.uid, members: [A.uid, B.uid], admins: [],
      channels: [
        { id: 'k-genel', name: 'genel', type: 'text' },
        { id: 'k-oda', name: 'Prova Odası', type: 'voice' },
        { id: 'k-sahne', name: 'Sahne', type: 'voice' },
      ],
    });
    await A.a.belgeler.doc(`users/${A.uid}`).set({ username: 'ayse', fullName: 'Ayşe Yılmaz', instrument: 'Keman' });
    await B.a.belgeler.doc(`users/${B.uid}`).set({ username: 'bora', fullName: 'Bora Demir', instrument: 'Bas' });
    const durum = async () => (await B.a.belgeler.doc(`users/${A.uid}`).get()).data()?.status;

    const s = await anaEkranOlarak(rig, 'kanal-a@quvana.test', { kabuk: KABUK, genislik: 1280, yukseklik: 760 });
    await s.locator('[data-topluluk="grup"]').click();
    await s.locator('[data-kanal="k-oda"]').click();
    await s.locator('[data-kanala-katil]').click();
    await s.locator('[data-oda-durumu]').waitFor({ timeout: 60_000 });
    await expect.poll(durum, { timeout: 30_000 }).toBe('jamming');
    await expect
      .poll(() => s.evaluate(() => JSON.parse(localStorage.getItem('quvana_last_voice_channel') ?? 'null')), { timeout: 30_000 })
      .toMatchObject({ roomId: 'k-oda', channelName: 'Prova Odası', communityId: 'grup' });

    // the footer's mute reaches the room; the tray menu follows
    await s.locator('footer button[title="Mikrofonu Kapat"]').first().click();
    await s.locator('[data-mikrofon][aria-pressed="true"]').waitFor({ timeout: 30_000 });
    await expect
      .poll(() => rig.kabukCagrilari.filter(([k]) => k === 'update_tray_menu').at(-1)?.[1], { timeout: 30_000 })
      .toEqual({ isConnected: true, isMuted: true, isDeafened: false });
    await s.locator('[data-mikrofon]').click();
    await s.locator('footer button[title="Mikrofonu Kapat"]').first().waitFor({ timeout: 30_000 });

    // a move to the stage channel (written here by the user's own account; the rules keep
    // others out of the node until moderators get their own term)
    await A.a.db.ref(`voice_moves/${A.uid}`).set({ channelId: 'k-sahne', channelName: 'Sahne', by: 'Bora', at: Date.now() });
    await s.getByText('Bora seni "Sahne" kanalına taşıdı.').waitFor({ timeout: 30_000 });
    await s.locator('[data-ses-odasi="k-sahne"] [data-ayril]').waitFor({ timeout: 60_000 });
    await expect.poll(async () => (await A.a.db.ref(`voice_moves/${A.uid}`).get()).val(), { timeout: 30_000 }).toBeNull();
    expect(await s.getByText('Ses odasından ayrıldınız.').count()).toBe(0); // a switch is not a leave
    await ekranGoruntusu(s, 'ses-kanali-tasima');

    // a removal: out of the room, back to online, the last channel forgotten
    await A.a.db.ref(`voice_moves/${A.uid}`).set({ cikar: true, by: 'Bora', at: Date.now() });
    await s.getByText('Bora seni ses kanalından çıkardı.').waitFor({ timeout: 30_000 });
    await s.locator('[data-kanala-katil]').waitFor({ timeout: 60_000 });
    await expect.poll(durum, { timeout: 30_000 }).toBe('online');
    expect(await s.evaluate(() => localStorage.getItem('quvana_last_voice_channel'))).toBeNull();

    // a jamming status left behind by a page that closed in a room is reset
    await A.a.belgeler.doc(`users/${A.uid}`).set({ status: 'jamming' }, { merge: true });
    await expect.poll(durum, { timeout: 60_000 }).toBe('online');
  },
  SURE,
);
