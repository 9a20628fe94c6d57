// Calls and voice channels around the main screen in Chromium against a real quvana-sunucu:
// the floating incoming-call panel and the sidebar's call card, the call room's own leave ending
// the call, a channel invitation's "Katıl" with its checks, listener mode and a server mute.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 300_000;

const rig = ekranSuitesi({ tarayiciArgumanlari: ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream', '--autoplay-policy=no-user-gesture-required'] }, SURE);

const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null, update_tray_menu: null, update_global_shortcuts: null };
const EKRAN = { kabuk: KABUK, genislik: 1280, yukseklik: 760 };

const panoyaDon = (s: Page) => s.locator('nav[aria-label="Topluluklar"]').getByRole('button', { name: 'Arkadaşlar' }).click();
const toastDugmesi = (s: Page, metin: string, dugme: string) =>
  s.locator('[data-sonner-toast]').filter({ hasText: metin }).getByRole('button', { name: dugme });

async function ikiKisi(onek: string) {
  const A = await hesapAc(rig, `${onek}-a@quvana.test`, { username: `${onek}ayse`, fullName: 'Ayşe Yılmaz', instrument: 'Keman' });
  const B = await hesapAc(rig, `${onek}-b@quvana.test`, { username: `${onek}bora`, fullName: 'Bora Demir', instrument: 'Bas' });
  await A.a.belgeler.doc(`communities/${onek}grup`).set({
    name: 'Prova Grubu', shortName: 'PRV', ownerId: A.uid, members: [A.uid, B.uid], admins: [],
    channels: [
      { id: `${onek}-genel`, name: 'genel', type: 'text' },
      { id: `${onek}-oda`, name: 'Prova Odası', type: 'voice' },
      { id: `${onek}-konser`, name: 'Konser', type: 'voice', konser: true },
    ],
  });
  return { A, B };
}

rigTesti('the floating panel answers a call from anywhere; the call room\'s own leave ends the call for both', async () => {
  const { A, B } = await ikiKisi('pnl');
  const oda = [A.uid, B.uid].sort().join('_');
  await A.a.db.ref(`recent_dms/${A.uid}/${B.uid}`).set(Date.now());
  const sa = await anaEkranOlarak(rig, 'pnl-a@quvana.test', EKRAN);
  const sb = await anaEkranOlarak(rig, 'pnl-b@quvana.test', EKRAN);
  await panoyaDon(sa);
  await sa.locator(`[data-dm="${B.uid}"]`).click();
  await sa.locator('[data-arama-baslat]').click();

  // the callee's page opens the conversation; leaving it brings up the floating panel
  await sb.locator('[data-arama-gorunumu="incoming"]').waitFor({ timeout: 30_000 });
  await sb.locator('[data-topluluk="pnlgrup"]').click();
  const panel = sb.locator('[data-gelen-arama-paneli]');
  await panel.getByText('Sesli arama başlatıyor...').waitFor({ timeout: 30_000 });
  await panel.getByText('Ayşe Yılmaz').waitFor();
  await sb.locator('[data-arama-karti="incoming"]').getByText('Ayşe Yılmaz arıyor...').waitFor();
  await ekranGoruntusu(sb, 'gelen-arama-paneli');

  // minimising leaves the bouncing button; the card stays in the sidebar
  await panel.locator('[data-arama-kucult]').click();
  await sb.locator('[data-gelen-arama]').waitFor({ timeout: 30_000 });
  expect(await panel.count()).toBe(0);

  // the caller away from the conversation: the sidebar card with the microphone selector
  await sa.locator('[data-topluluk="pnlgrup"]').click();
  const kart = sa.locator('[data-arama-karti="outgoing"]');
  await kart.getByText('Bora Demir aranıyor...').waitFor({ timeout: 30_000 });
  await expect.poll(() => kart.locator('[data-arama-mikrofonu] option').first().textContent(), { timeout: 30_000 }).toBe('Sistem Varsayılanı');
  await ekranGoruntusu(sa, 'arama-kenar-karti');

  await sb.locator('[data-gelen-arama]').click();
  await sb.locator('[data-arama-cevapla]').click();
  await sa.locator('[data-arama-karti="connected"]').getByText('Bora Demir ile sesli').waitFor({ timeout: 120_000 });
  await sb.locator('[data-arama-gorunumu="connected"] [data-arama-sonlandir]').waitFor({ timeout: 120_000 });
  await expect.poll(async () => (await A.a.db.ref(`calls/${oda}/status`).get()).val(), { timeout: 30_000 }).toBe('connected');

  // the call room's own leave is a hang-up
  await sb.locator('[data-arama-gorunumu="connected"] [data-arama-sonlandir]').click();
  await sa.getByText('Arama sonlandırıldı.').waitFor({ timeout: 30_000 });
  await expect.poll(async () => (await A.a.db.ref(`calls/${oda}`).get()).val(), { timeout: 30_000 }).toBeNull();
  await sa.locator('[data-arama-karti]').waitFor({ state: 'detached', timeout: 30_000 });
}, SURE);

rigTesti('a channel invitation joins with the checks; listener mode and a server mute', async () => {
  const { A, B } = await ikiKisi('dvt');
  await A.a.belgeler.doc('communities/dvtbaska').set({ name: 'Başka', shortName: 'BSK', ownerId: A.uid, members: [A.uid], admins: [], channels: [{ id: 'dvtbaska-oda', name: 'Oda', type: 'voice' }] });
  const sb = await anaEkranOlarak(rig, 'dvt-b@quvana.test', EKRAN);
  const davet = (communityId: string, channelId: string, channelName: string) =>
    A.a.db.ref(`voice_invites/${B.uid}`).set({ inviterId: A.uid, inviterName: 'Ayşe Yılmaz', inviterAvatar: '', channelId, channelName, communityId, timestamp: Date.now() });

  // a community the invitee is not in: refused with the checks' message
  await davet('dvtbaska', 'dvtbaska-oda', 'Oda');
  await toastDugmesi(sb, 'Ayşe Yılmaz sizi "Oda" kanalına davet etti.', 'Katıl').click({ timeout: 30_000 });
  await sb.getByText('Bu topluluğa erişimin yok. Davet eden kişiden seni topluluğa eklemesini iste.').waitFor({ timeout: 30_000 });

  await davet('dvtgrup', 'dvt-oda', 'Prova Odası');
  await toastDugmesi(sb, 'Ayşe Yılmaz sizi "Prova Odası" kanalına davet etti.', 'Katıl').click({ timeout: 30_000 });
  await sb.locator('[data-ses-odasi="dvt-oda"] [data-ayril]').waitFor({ timeout: 120_000 });
  await expect.poll(async () => Object.keys(((await B.a.db.ref('rooms/dvt-oda/ses_hesaplari').get()).val() as object | null) ?? {}), { timeout: 60_000 }).toEqual([B.uid]);
  expect(await B.a.db.ref(`voice_invites/${B.uid}`).get().then((x) => x.val())).toBeNull();

  // a moderator's server mute closes the open microphone
  await A.a.belgeler.doc('communities/dvtgrup').set({ serverMuted: [B.uid] }, { merge: true });
  await sb.getByText('Topluluk yöneticisi mikrofonunu kapattı.').first().waitFor({ timeout: 30_000 });
  await expect.poll(() => sb.evaluate(() => localStorage.getItem('quvana_is_muted')), { timeout: 30_000 }).toBe('true');
  await A.a.belgeler.doc('communities/dvtgrup').set({ serverMuted: [] }, { merge: true });

  // a concert channel is joined as a listener: the microphone stays shut until "Sahneye çık"
  await sb.locator('[data-kanal="dvt-konser"]').click();
  await sb.locator('[data-kanala-katil]').getByText('Dinleyici Olarak Katıl').click();
  await sb.getByText('Odayı dinliyorsun.').waitFor({ timeout: 60_000 });
  const benimKaydim = async () => {
    const l = Object.values(((await B.a.db.ref('rooms/dvt-konser/voice_peers').get()).val() as Record<string, { accountId?: string; dinleyici?: boolean; isMuted?: boolean }> | null) ?? {});
    return l.find((p) => p.accountId === B.uid) ?? null;
  };
  await expect.poll(async () => (await benimKaydim())?.dinleyici, { timeout: 60_000 }).toBe(true);
  await sb.locator('[data-mikrofon]').click();
  await sb.getByText('Konser alanındasın.').waitFor({ timeout: 30_000 });
  // the listener line and the listeners chip, which names the user
  await sb.locator('[data-dinleyici-satiri]').getByText('Seyircisin · burada konuşamazsın').waitFor({ timeout: 30_000 });
  expect(await sb.locator('[data-dinleyenler="1"]').getAttribute('title')).toMatch(/^Dinleyenler: \S/);
  await ekranGoruntusu(sb, 'dinleyici-modu');
  await sb.locator('[data-sahneye-cik]').click();
  await sb.getByText('Sahnedesin.').waitFor({ timeout: 30_000 });
  await sb.locator('[data-dinleyenler]').waitFor({ state: 'detached', timeout: 30_000 });
  await expect.poll(async () => (await benimKaydim())?.dinleyici, { timeout: 30_000 }).toBe(false);
  await sb.locator('[data-mikrofon]').click();
  await expect.poll(async () => (await benimKaydim())?.isMuted, { timeout: 30_000 }).toBe(false);
}, SURE);

rigTesti('a friend sees which room the user sits in; the reconnect offer joins the last channel again', async () => {
  const { A, B } = await ikiKisi('kut');
  await A.a.belgeler.doc(`users/${A.uid}/friends/${B.uid}`).set({ since: 1 });
  await B.a.belgeler.doc(`users/${B.uid}/friends/${A.uid}`).set({ since: 1 });
  const kutu = async () => (await B.a.db.ref(`ses_odasi/${B.uid}/${A.uid}`).get()).val() as Record<string, unknown> | null;
  const sa = await anaEkranOlarak(rig, 'kut-a@quvana.test', EKRAN);
  await sa.locator('[data-topluluk="kutgrup"]').click();
  await sa.locator('[data-kanal="kut-oda"]').click();
  await sa.locator('[data-kanala-katil]').click();
  await expect.poll(kutu, { timeout: 60_000 }).toMatchObject({ c: 'kutgrup', k: 'kut-oda' });
  expect(((await kutu())?.t as number) > 0).toBe(true);
  await sa.locator('[data-ses-odasi="kut-oda"] [data-ayril]').click();
  await expect.poll(kutu, { timeout: 30_000 }).toBeNull();

  // a page that closed in a room offers it again at the next start
  await sa.evaluate(() => localStorage.setItem('quvana_last_voice_channel', JSON.stringify({ roomId: 'kut-oda', channelId: 'kut-oda', channelName: 'Prova Odası', communityId: 'kutgrup' })));
  await sa.reload();
  await sa.locator('[data-ana-ekran]').waitFor({ timeout: 60_000 });
  await panoyaDon(sa);
  // the home screen offers it
  await sa.locator('[data-kenar]').getByRole('button', { name: 'Arkadaşlar', exact: true }).click();
  const kart = sa.locator('[data-yeniden-baglan="kut-oda"]');
  await kart.getByText('Prova Odası').waitFor({ timeout: 30_000 });
  await kart.getByText('Prova Grubu').waitFor();
  // a feed row on the friends tab, a banner on the others
  await kart.getByRole('button', { name: 'Yeniden bağlanma önerisini kapat' }).waitFor();
  await sa.getByRole('tab', { name: 'Keşfet' }).click();
  await kart.getByText('Son sesli kanala yeniden bağlanmak ister misiniz?').waitFor({ timeout: 30_000 });
  await kart.getByText('Prova Odası · Prova Grubu').waitFor();
  await ekranGoruntusu(sa, 'yeniden-baglan-karti');
  await kart.locator('[data-yeniden-baglan-katil]').click();
  await sa.locator('[data-ses-odasi="kut-oda"] [data-ayril]').waitFor({ timeout: 120_000 });
  await expect.poll(kutu, { timeout: 60_000 }).toMatchObject({ c: 'kutgrup', k: 'kut-oda' });
  expect(await kart.count()).toBe(0);
}, SURE);
