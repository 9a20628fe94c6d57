// What a new user meets first, in Chromium against a real quvana-sunucu and the engine: a
// machine whose only network is loopback still counts as online, the first-run dialogs and
// the engine's status line fit a 1280×720 window without covering a button, text typed right
// before a click is all there when the click acts, and a voice room in a window without WebRTC
// whose engine cannot open the sound card says so.
import { expect } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { Motor, SAHTE_MOTOR_YOLU } from './baglanti_ortak';

const SURE = 180_000;
const rig = ekranSuitesi({ motor: true }, SURE);
const KABUK = { baslatici_gorunumu_yaz: null, 'plugin:window|is_maximized': false };

const kutu = async (l: Locator) => {
  const k = await l.boundingBox();
  if (!k) throw new Error('gorunmuyor: ' + String(l));
  return k;
};
type Kutu = Awaited<ReturnType<typeof kutu>>;
const ortusur = (a: Kutu, b: Kutu) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const pencerede = (s: Page, k: Kutu) => {
  const { width, height } = s.viewportSize()!;
  return k.x >= 0 && k.y >= 0 && k.x + k.width <= width && k.y + k.height <= height;
};

rigTesti(
  'on a loopback-only machine the browser says offline, yet a user of the local backend is online',
  async () => {
    await hesapAc(rig, 'yerel-ag@quvana.test', { username: 'yerelag', fullName: 'Yerel Ağ', isConfigured: true });
    const s = await rig.ac('https-uyarisi', { kabuk: KABUK });
    // What the browser reports when loopback is the only interface.
    await s.addInitScript(() => Object.defineProperty(Navigator.prototype, 'onLine', { get: () => false }));
    await s.evaluate(() => {
      localStorage.clear();
      localStorage.setItem('quvana_gelistirme_hesabi', JSON.stringify({ email: 'yerel-ag@quvana.test', parola: 'gizli-sifre-1' }));
    });
    await s.goto(s.url().replace('ekran=https-uyarisi', 'ekran=ana'));
    await s.locator('[data-ana-ekran]').waitFor({ timeout: 60_000 });
    expect(await s.evaluate(() => navigator.onLine)).toBe(false);
    // The browser's offline event only asks the backend again.
    await s.evaluate(() => window.dispatchEvent(new Event('offline')));
    await s.getByText('Ses motoru bağlı').waitFor({ timeout: 30_000 });
    expect(await s.getByText('İnternete bağlı değilsiniz').count()).toBe(0);
  },
  SURE,
);

rigTesti(
  'a new account: the studio set-up button is in the window, and the engine line covers neither the send button nor the main area',
  async () => {
    const s = await rig.ac('https-uyarisi', { kabuk: KABUK });
    await s.evaluate(() => localStorage.clear());
    await s.goto(s.url().replace('ekran=https-uyarisi', 'ekran=ana'));
    await s.locator('[data-kullanici-adi-kurulumu]').waitFor({ timeout: 60_000 });
    await s.getByLabel('Kullanıcı Adı').fill('yenikullanici');
    await s.getByLabel('Ad Soyad').fill('Yeni Kullanıcı');
    await s.getByRole('button', { name: 'Kaydet ve Giriş Yap' }).click();

    const tamamla = s.getByRole('button', { name: 'Kurulumu Tamamla ve Giriş Yap' });
    await tamamla.waitFor({ timeout: 30_000 });
    expect(pencerede(s, await kutu(tamamla))).toBe(true);
    await ekranGoruntusu(s, 'studyo-kurulumu');
    await tamamla.click({ trial: true }); // nothing lies over it
    await tamamla.click();
    await s.locator('[data-studyo-kurulumu]').waitFor({ state: 'detached', timeout: 30_000 });

    const durum = s.locator('[data-motor-durumu]');
    for (const [genislik, yukseklik] of [[1280, 720], [1920, 1080]]) {
      await s.setViewportSize({ width: genislik, height: yukseklik });
      await s.locator('[data-topluluk][title="Caz Atölyesi"]').click();
      const gonder = s.getByRole('button', { name: 'Gönder' });
      await gonder.waitFor({ timeout: 30_000 });
      await s.getByText('Ses motoru bağlı').waitFor({ timeout: 30_000 });
      expect(ortusur(await kutu(durum), await kutu(gonder))).toBe(false);
      expect(pencerede(s, await kutu(gonder))).toBe(true);
      // Below the main area, so no button of any screen sits under it.
      expect((await kutu(durum)).y).toBeGreaterThanOrEqual((await kutu(s.locator('[data-ana-ekran] main'))).y + (await kutu(s.locator('[data-ana-ekran] main'))).height - 0.5);
      await ekranGoruntusu(s, `sohbet-motor-durumu-${genislik}`);
    }
  },
  SURE,
);

rigTesti(
  'a join code whose last key goes out together with the click joins with the whole code',
  async () => {
    const A = await hesapAc(rig, 'hizli-yazan@quvana.test', { username: 'hizliyazan', fullName: 'Hızlı Yazan', isConfigured: true });
    const ek = Date.now().toString(36); // a retry joins a community of its own
    const cid = `hizli-${ek}`;
    const kod = `HIZLI-${ek.toUpperCase()}`;
    await rig.sunucu.test('belge', {
      yol: `communities/${cid}`,
      veri: { id: cid, name: `Hızlı Oda ${ek}`, ownerId: 'baskasi', members: ['baskasi'], admins: ['baskasi'], memberCount: 1,
        isDiscoverable: false, discoverStatus: 'none', channels: [{ id: `${cid}-genel`, name: 'genel', type: 'text' }] },
    });
    await rig.sunucu.test('belge', { yol: `katilmaKodlari/${kod}`, veri: { toplulukId: cid } });

    const s = await anaEkranOlarak(rig, 'hizli-yazan@quvana.test', { kabuk: KABUK });
    await s.getByRole('tab', { name: 'Keşfet' }).click({ timeout: 30_000 });
    const alan = s.getByPlaceholder('Davet bağlantısı ya da topluluk kodu');
    const katil = s.locator('form').filter({ has: alan }).getByRole('button', { name: 'Katıl' });
    const k = await kutu(katil);
    await alan.click();
    await s.keyboard.type(kod.slice(0, -1).toLowerCase());
    // The last key and the click leave together, with no frame between them.
    await Promise.all([s.keyboard.press(kod.slice(-1).toLowerCase()), s.mouse.click(k.x + k.width / 2, k.y + k.height / 2)]);
    await s.getByText(`"Hızlı Oda ${ek}" topluluğuna katıldınız!`).first().waitFor({ timeout: 30_000 });
    const uyeler = async () => ((await A.a.belgeler.doc(`communities/${cid}`).get()).data()?.members as string[]) ?? [];
    await expect.poll(uyeler, { timeout: 30_000 }).toContain(A.uid);
    A.a.kapat();
  },
  SURE,
);

rigTesti(
  'a voice room in a window without WebRTC, whose engine cannot open the sound card, names the card and offers the device settings',
  async () => {
    const motor = new Motor(SAHTE_MOTOR_YOLU, { QUVANA_SAHTE_ACILMAZ: '1' });
    await motor.baslat();
    try {
      const A = await hesapAc(rig, 'aygitsiz@quvana.test', { username: 'aygitsiz', fullName: 'Aygıtsız Ayla', isConfigured: true });
      const topluluk = `ayg${Date.now().toString(36)}`;
      await A.a.belgeler.doc(`communities/${topluluk}`).set({
        name: 'Aygıtsız Grup', shortName: 'AYG', ownerId: A.uid, members: [A.uid], admins: [], channels: [{ id: `${topluluk}-oda`, name: 'Prova', type: 'voice' }],
      });
      const s = await rig.ac('https-uyarisi', {
        kabuk: { ...KABUK, get_capture_engine_info: () => ({ port: motor.port, running: motor.calisiyor, jeton: motor.jeton }) },
      });
      // The desktop window's web view has no WebRTC.
      await s.addInitScript(() => {
        for (const ad of ['RTCPeerConnection', 'webkitRTCPeerConnection']) delete (window as unknown as Record<string, unknown>)[ad];
      });
      await s.evaluate(() => {
        localStorage.clear();
        localStorage.setItem('quvana_gelistirme_hesabi', JSON.stringify({ email: 'aygitsiz@quvana.test', parola: 'gizli-sifre-1' }));
      });
      await s.goto(s.url().replace('ekran=https-uyarisi', 'ekran=ana'));
      await s.locator(`[data-topluluk="${topluluk}"]`).click({ timeout: 60_000 });
      await s.locator(`[data-kanal="${topluluk}-oda"]`).click();
      await s.locator('[data-kanala-katil]').click();

      const durum = s.locator('[data-oda-durumu]');
      await durum.getByText('Ses aygıtı açılamadı').waitFor({ timeout: 60_000 });
      expect(await durum.innerText()).toContain("'default'");
      await s.locator('[data-ses-yolu="yok"]').waitFor();
      expect(await s.getByText('güvenlik duvarı', { exact: false }).count()).toBe(0);
      await ekranGoruntusu(s, 'oda-aygit-acilmadi');
      await s.locator('[data-oda-ipucu]').getByRole('button', { name: 'Ses aygıtı ayarları' }).click();
      await expect.poll(() => s.locator('[data-konum-basligi]').innerText()).toBe('Profil');
      A.a.kapat();
    } finally {
      await motor.kapat();
    }
  },
  SURE,
);
