// The settings' account and audio tabs in Chromium against quvana-sunucu: privacy switches
// write the user's document, the data export downloads the account's own data, the
// notification switches lock while notifications are off, the general tab shows updates,
// downloads and the donation card, and the audio tab stores what it sets.
import { readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import type { Arka } from '../../src/arka';
import { ekranGoruntusu, ekranOlarak, hesapAc, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const BEKLE = { timeout: 30_000 };
const EPOSTA = 'ayar-hesap@quvana.test';

describe.skipIf(!rigVar)('settings: account and audio tabs', () => {
  const rig = ekranSuitesi({ motor: true }, 240_000);
  let a: Arka;
  let uid: string;
  // one signed-in page, moved between tabs
  let sayfa: Page;

  beforeAll(async () => {
    ({ a, uid } = await hesapAc(rig, EPOSTA, { username: 'ayarci', fullName: 'Ayar Cı', isConfigured: true }));
    await a.belgeler.doc('communities/c1').set({ name: 'Caz Atölyesi', ownerId: uid, members: [uid] });
    sayfa = await ekranOlarak(rig, EPOSTA, 'ayarlar-gizlilik', { yukseklik: 1100, kabuk: { vst3_onbellek: null, vst_guncelleme_durumu: null } });
    await sayfa.getByText('Verilerimi indir').waitFor(BEKLE);
  }, 240_000);
  afterAll(async () => {
    a?.kapat();
  });

  const sekmeyeGec = async (id: string) => {
    await sayfa.locator(`[data-ayar-sekmesi="${id}"]`).click();
    await sayfa.locator(`[data-ayarlar="${id}"]`).waitFor(BEKLE);
  };

  test('privacy: switches write the user document; the export holds the own account', async () => {
    const belge = async () => (await a.belgeler.doc(`users/${uid}`).get()).data() ?? {};
    await sayfa.getByRole('switch', { name: 'Provada olduğumu gizle' }).click();
    await sayfa.getByRole('switch', { name: 'Yalnızca arkadaşlarım mesaj atabilir ve arayabilir' }).click();
    await expect.poll(belge, BEKLE).toMatchObject({ jammingGizli: true, yalnizcaArkadaslar: true });

    await sayfa.getByRole('switch', { name: 'IP Adresimi Gizle' }).click();
    await sayfa.getByRole('switch', { name: 'Anonim kullanım istatistiği gönder' }).click();
    expect(await sayfa.evaluate(() => [localStorage.getItem('quvana_ip_gizle'), localStorage.getItem('quvana_istatistik_kapali')])).toEqual(['1', '1']);

    const [indirilen] = await Promise.all([sayfa.waitForEvent('download', BEKLE), sayfa.getByRole('button', { name: 'İndir' }).click()]);
    expect(indirilen.suggestedFilename()).toMatch(/^quvana-verilerim-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.json$/);
    const veri = JSON.parse(readFileSync((await indirilen.path())!, 'utf8'));
    expect(veri).toMatchObject({
      aciklama: 'Quvana hesabına ait, hesap sahibinin kendisinin erişebildiği veriler.',
      hesap: { uid, eposta: EPOSTA, epostaDogrulandi: true, girisYontemleri: ['password'] },
      profil: { username: 'ayarci', jammingGizli: true },
      topluluklar: [{ id: 'c1', ad: 'Caz Atölyesi' }],
    });
    expect(veri.hesap.olusturulma).toMatch(/^\d{4}-/);
    expect(veri.hesap.sonGiris).toMatch(/^\d{4}-/);
    await sayfa.locator('[data-belge="kosullar"] summary').click();
    await ekranGoruntusu(sayfa, 'ayarlar-gizlilik');

    // the side navigation indexes the tab's cards and scrolls to the chosen one
    const dizin = sayfa.getByRole('list', { name: 'Bu sekmedeki kartlar' });
    const kap = (await sayfa.locator('main').boundingBox())!;
    await dizin.getByRole('button', { name: 'IP Adresimi Gizle' }).click();
    const kart = sayfa.locator('[data-ayar-karti="IP Adresimi Gizle"]');
    await expect.poll(async () => Math.round((await kart.boundingBox())!.y - kap.y), BEKLE).toBe(16);
    expect(await dizin.getByRole('button').count()).toBe(7);
  });

  test('notifications: off locks the other switches, the slider and the test buttons', async () => {
    await sekmeyeGec('bildirimler');
    await sayfa.getByRole('switch', { name: 'Bildirimler' }).click();
    for (const ad of ['Direkt Mesajlar', 'Mesaj Önizlemesi']) await expect.poll(() => sayfa.getByRole('switch', { name: ad }).isDisabled(), BEKLE).toBe(true);
    expect(await sayfa.getByLabel('Ekranda kalma süresi').isDisabled()).toBe(true);
    expect(await sayfa.getByRole('button', { name: 'Deneme Bildirimi Gönder' }).isDisabled()).toBe(true);
    expect(await sayfa.evaluate(() => localStorage.getItem('quvana_desktop_notifications_enabled'))).toBe('false');
    await sayfa.getByRole('switch', { name: 'Bildirimler' }).click();
    await sayfa.getByLabel('Ekranda kalma süresi').fill('9');
    expect(JSON.parse((await sayfa.evaluate(() => localStorage.getItem('quvana_bildirim_ayarlari')))!)).toMatchObject({ acik: true, sureSn: 9 });
    await ekranGoruntusu(sayfa, 'ayarlar-bildirimler');
  });

  test('general: updates without a launcher, every download, the closed donation card', async () => {
    await sekmeyeGec('genel');
    await sayfa.getByText('Bu kurulum otomatik güncellemeyi kullanmıyor; ayar burada etkisiz.').waitFor(BEKLE);
    expect(await sayfa.getByRole('switch', { name: 'Diğer platformları da güncelle' }).isDisabled()).toBe(true);
    expect(await sayfa.locator('[data-indirme]').count()).toBe(6);
    await sayfa.locator(`[data-ayar-karti="Quvana'ya Destek Ol"]`).waitFor(BEKLE);
    await ekranGoruntusu(sayfa, 'ayarlar-genel');
  });

  test('audio: packet time, jitter target and idle leave are stored', async () => {
    await sekmeyeGec('audio');
    await sayfa.getByRole('radio', { name: '5 ms', exact: true }).click();
    await sayfa.getByText(/^Çok düşük: en az gecikme, zayıf ağda/).waitFor(BEKLE);
    await sayfa.getByRole('button', { name: 'OTOMATİK' }).click();
    await sayfa.getByText('40 ms').waitFor(BEKLE);
    await sayfa.getByRole('switch', { name: 'Yalnız kalınca otomatik ayrıl' }).click();
    await sayfa.getByLabel('Bekleme süresi').selectOption('10');
    expect(
      await sayfa.evaluate(() =>
        ['quvana_opus_ptime', 'quvana_jitter_target_ms', 'quvana_afk_timeout_enabled', 'quvana_afk_timeout_minutes'].map((k) => localStorage.getItem(k)),
      ),
    ).toEqual(['5', '40', 'true', '10']);
    await ekranGoruntusu(sayfa, 'ayarlar-ses');
    await sekmeyeGec('appearance');
    await sayfa.getByRole('button', { name: 'Büyük' }).click();
    expect(await sayfa.evaluate(() => [document.documentElement.style.fontSize, localStorage.getItem('quvana_font_scale')])).toEqual(['18px', '18']);
    await ekranGoruntusu(sayfa, 'ayarlar-gorunum');
  });
});
