// The screen rig on the connectivity screens against a real quvana-sunucu, and on the
// placeholder main screen for a signed-in test user with quvana-engine-sahte behind the
// scripted shell; each screen is saved as a screenshot in the build folder.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { existsSync, statSync } from 'node:fs';
import { ekranGoruntusu, ekranRigiKur, rigVar, type EkranRigi } from './ekran_rigi';

const kaydedildi = (yol: string) => existsSync(yol) && statSync(yol).size > 1000;

describe.skipIf(!rigVar)('screen rig', () => {
  let rig: EkranRigi;
  beforeAll(async () => {
    rig = await ekranRigiKur({ motor: true });
  }, 180_000);
  afterAll(async () => {
    await rig?.kapat();
  });

  test('the connectivity screens render against the server and are saved', async () => {
    const cevrimici = await rig.ac('cevrimici');
    await cevrimici.locator('#cevrimici').waitFor();
    expect(kaydedildi(await ekranGoruntusu(cevrimici, 'cevrimici'))).toBe(true);

    const cevrimdisi = await rig.ac('cevrimdisi');
    await cevrimdisi.getByText('İnternete bağlı değilsiniz').waitFor();
    await cevrimdisi.getByRole('button', { name: 'Tekrar dene' }).waitFor();
    expect(kaydedildi(await ekranGoruntusu(cevrimdisi, 'cevrimdisi'))).toBe(true);

    const https = await rig.ac('https-uyarisi');
    await https.getByText('Güvenli bağlantıya geç').waitFor();
    expect(kaydedildi(await ekranGoruntusu(https, 'https-uyarisi'))).toBe(true);
  });

  test('a screen that needs a user opens signed in, and reaches the engine through the shell', async () => {
    const sayfa = await rig.ac('ana');
    // A fresh account chooses its username first.
    await sayfa.locator('[data-kullanici-adi-kurulumu]').waitFor({ timeout: 60_000 });
    await sayfa.getByLabel('Kullanıcı Adı').fill('rigkullanici');
    await sayfa.getByLabel('Ad Soyad').fill('Rig Kullanıcı');
    await sayfa.getByRole('button', { name: 'Kaydet ve Giriş Yap' }).click();
    await sayfa.getByText('Ses motoru bağlı').waitFor({ timeout: 30_000 });
    expect(rig.kabukCagrilari.map((c) => c[0])).toContain('get_capture_engine_info');
    expect(rig.motor!.gunluk()).toMatch(/Istemci baglandi/);
    const hesap = await sayfa.evaluate(() => JSON.parse(localStorage.getItem('quvana_gelistirme_hesabi') ?? 'null'));
    expect(hesap.email).toMatch(/^gelistirici-[0-9a-f]{8}@quvana\.test$/);
    const giris = await fetch(`${rig.sunucu.adres}/hesap/giris`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: hesap.email, password: hesap.parola }),
    });
    expect(((await giris.json()) as { user: { emailVerified: boolean } }).user.emailVerified).toBe(true);
    expect(kaydedildi(await ekranGoruntusu(sayfa, 'ana'))).toBe(true);
  });
});
