// The voice channel around the room in Chromium against a real quvana-sunucu: joining shows
// the user jamming to others and keeps the last channel; a move takes the user into another
// channel, a removal out of it; leaving (or a jamming status left behind) reads "online".
import { expect } from 'vitest';
import { yasakla } from '../../src/ayarlar/yonetici/yonetim';
import { anaEkranOlarak, ekranGoruntusu, hesapAc, kabukOlayi } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;

const rig = ekranSuitesi({ tarayiciArgumanlari: ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream'] }, SURE);

const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null, update_tray_menu: null, update_global_shortcuts: null };

rigTesti(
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

rigTesti(
  'audio settings from the account and back; the tray items; a removal and a ban end the voice session',
  async () => {
    const A = await hesapAc(rig, 'ayar-a@quvana.test', {
      username: 'cem', fullName: 'Cem Kara', instrument: 'Davul',
      audioSettings: { isMuted: true, isDeafened: false, inputMode: 'mono-right', micGain: 2, compressorEnabled: true, delaySettings: { enabled: true, time: 0.5, feedback: 0.4, mix: 0.3 } },
    });
    const B = await hesapAc(rig, 'ayar-b@quvana.test', { username: 'deniz', fullName: 'Deniz Ak' });
    await rig.sunucu.yonetici(B.uid);
    const topluluk = B.a.belgeler.doc('communities/grup2');
    await topluluk.set({
      name: 'Grup İki', shortName: 'GR2', ownerId: B.uid, members: [B.uid, A.uid], admins: [],
      channels: [{ id: 'g2-genel', name: 'genel', type: 'text' }, { id: 'g2-oda', name: 'Oda', type: 'voice' }],
    });
    const ayarlar = async () => (await A.a.belgeler.doc(`users/${A.uid}`).get()).data()?.audioSettings;
    const odadakiler = async () => Object.values((await B.a.db.ref('rooms/g2-oda/voice_peers').get()).val() ?? {}).map((v) => (v as { accountId?: string }).accountId);

    const s = await anaEkranOlarak(rig, 'ayar-a@quvana.test', { kabuk: KABUK, genislik: 1280, yukseklik: 760 });
    const yerel = () => s.evaluate(() => ['quvana_is_muted', 'quvana_input_mode', 'quvana_mic_gain', 'quvana_compressor_enabled'].map((k) => localStorage.getItem(k)));
    await expect.poll(yerel, { timeout: 30_000 }).toEqual(['true', 'mono-right', '2', 'true']);
    expect(await s.evaluate(() => JSON.parse(localStorage.getItem('quvana_efekt_v1') ?? '{}'))).toMatchObject({ dly_acik: true, dly_ms: 500 });
    // a change goes back to the account (the footer is the community sidebar's)
    await s.locator('[data-topluluk="grup2"]').click();
    await s.locator('footer button[title="Mikrofonu Aç"]').first().click();
    await expect.poll(ayarlar, { timeout: 30_000 }).toMatchObject({ isMuted: false, inputMode: 'mono-right', micGain: 2, delaySettings: { enabled: true, time: 0.5 } });

    // removed from the community while another one is on screen
    const katil = async () => {
      await s.locator('[data-topluluk="grup2"]').click();
      await s.locator('[data-kanal="g2-oda"]').click();
      await s.locator('[data-kanala-katil]').click();
      await expect.poll(odadakiler, { timeout: 60_000 }).toContain(A.uid);
    };
    await katil();

    // the tray's items (and the shortcut keys) flip the state; the room's record and the menu follow
    const benimKaydim = async () =>
      Object.values((await B.a.db.ref('rooms/g2-oda/voice_peers').get()).val() ?? {}).find((v) => (v as { accountId?: string }).accountId === A.uid) as
        { isMuted?: boolean; isDeafened?: boolean } | undefined;
    const sonMenu = () => rig.kabukCagrilari.filter(([k]) => k === 'update_tray_menu').at(-1)?.[1];
    for (let i = 0; i < 3; i++) await kabukOlayi(s, 'tray-toggle-mute', null);
    await expect.poll(benimKaydim, { timeout: 30_000 }).toMatchObject({ isMuted: true, isDeafened: false });
    await expect.poll(sonMenu, { timeout: 30_000 }).toEqual({ isConnected: true, isMuted: true, isDeafened: false });
    // one toast that follows the last press
    expect(await s.getByText('Mikrofon Kapatıldı (Kısayol)').count()).toBe(1);
    expect(await s.getByText('Mikrofon Açıldı (Kısayol)').count()).toBe(0);
    await kabukOlayi(s, 'tray-toggle-deafen', null);
    await s.getByText('Kulaklık Kapatıldı (Kısayol)').waitFor({ timeout: 30_000 });
    await expect.poll(benimKaydim, { timeout: 30_000 }).toMatchObject({ isMuted: true, isDeafened: true });
    await kabukOlayi(s, 'tray-toggle-deafen', null);
    // muted before deafening: stays muted
    await expect.poll(benimKaydim, { timeout: 30_000 }).toMatchObject({ isMuted: true, isDeafened: false });
    await expect.poll(sonMenu, { timeout: 30_000 }).toEqual({ isConnected: true, isMuted: true, isDeafened: false });
    await expect.poll(ayarlar, { timeout: 30_000 }).toMatchObject({ isMuted: true, isDeafened: false });

    await s.getByRole('button', { name: 'Ana Sayfa' }).click();
    await topluluk.update({ members: [B.uid] });
    await s.getByText('"Grup İki" topluluğundan çıkarıldın; ses bağlantın kesildi.').waitFor({ timeout: 30_000 });
    await expect.poll(odadakiler, { timeout: 30_000 }).not.toContain(A.uid);
    await ekranGoruntusu(s, 'ses-kanali-uyelik-kaybi');

    // an account ban given while in a room
    await topluluk.update({ members: [B.uid, A.uid] });
    await katil();
    expect(await yasakla(B.a, { uid: B.uid, ad: 'Deniz Ak' }, { id: A.uid, fullName: 'Cem Kara', username: 'cem' }, 'deneme')).toMatchObject({ tur: 'basari' });
    await expect.poll(odadakiler, { timeout: 30_000 }).not.toContain(A.uid);
  },
  SURE,
);
