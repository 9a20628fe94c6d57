// A DAW session in Chromium against quvana-sunucu: the community's owner starts it, edits and
// records; another signed-in user watches the project, the owner's cursor and recording live and
// cannot change anything.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { tonDosyasi } from './ses_kosumu';

describe.skipIf(!rigVar)('DAW session', () => {
  const rig = ekranSuitesi({ mikrofonTonu: 330, tarayiciArgumanlari: ['--autoplay-policy=no-user-gesture-required'] }, 180_000);
  let sahip: Page;
  let izleyen: Page;
  const klasor = mkdtempSync(join(tmpdir(), 'quvana-daw-oturum-'));

  beforeAll(async () => {
    sahip = await rig.ac('daw-oturum');
    await sahip.getByText('Henüz bir oturum yok. Başlattığında kimlerin dahil olacağını seçersin.').waitFor({ timeout: 60_000 });
  }, 180_000);
  afterAll(async () => {
    rmSync(klasor, { recursive: true, force: true });
  });

  test('the owner starts a session; the editor goes live and keeps the project', async () => {
    await sahip.getByRole('button', { name: 'Oturumu başlat' }).click();
    await sahip.getByText('Oturum açık · 1 kişi').waitFor({ timeout: 30_000 });
    await sahip.getByText('Yayında · 1').waitFor();
    await sahip.getByLabel('Kanal Kanal 1').waitFor();
    await sahip.getByLabel('Ses dosyası seç').setInputFiles(tonDosyasi(join(klasor, 'ton.wav'), 440, 0.4, 1));
    await sahip.getByText('1 ses eklendi.').first().waitFor({ timeout: 30_000 });
    await expect.poll(() => sahip.locator('[data-klip]').count()).toBe(1);
  });

  test('another user watches the same project live and cannot change it', async () => {
    const topluluk = await sahip.locator('[data-topluluk]').getAttribute('data-topluluk');
    izleyen = await rig.ac('daw-oturum');
    await izleyen.goto(izleyen.url() + '&topluluk=' + encodeURIComponent(topluluk!));
    await izleyen.getByText('İzliyorsun. Değişiklik yapamazsın; yetkili seni oturuma eklerse düzenleyebilirsin.').waitFor({ timeout: 60_000 });
    await expect.poll(() => izleyen.locator('[data-klip]').count(), { timeout: 30_000 }).toBe(1);
    // the owner's edit arrives
    await sahip.locator('[data-klip]').first().click({ position: { x: 30, y: 40 } });
    await sahip.keyboard.press('Control+D');
    await expect.poll(() => izleyen.locator('[data-klip]').count(), { timeout: 30_000 }).toBe(2);
    // the shared sound was fetched: no notice about sounds that failed or were not sent
    await expect.poll(() => izleyen.getByText(/ses indirilemedi|henüz gönderilmedi/).count()).toBe(0);
    // Delete as a watcher changes nothing
    await izleyen.locator('[data-klip]').first().click({ position: { x: 30, y: 40 } });
    await izleyen.keyboard.press('Delete');
    await izleyen.getByRole('button', { name: 'Ses ekle' }).and(izleyen.locator(':disabled')).waitFor();
    expect(await izleyen.locator('[data-klip]').count()).toBe(2);
    expect(await sahip.locator('[data-klip]').count()).toBe(2);
    await ekranGoruntusu(izleyen, 'daw-oturum-izleyen');
    await ekranGoruntusu(sahip, 'daw-oturum');
  });

  test("the watcher sees the owner's cursor where the owner seeks, marked while it plays", async () => {
    const imlec = izleyen.locator('[data-imlec]');
    // a click on the ruler below the loop strip seeks
    await sahip.getByLabel('Cetvel').click({ position: { x: 40, y: 26 } });
    await expect.poll(() => imlec.count(), { timeout: 30_000 }).toBe(1);
    await expect.poll(async () => Number(await imlec.getAttribute('data-konum')), { timeout: 30_000 }).toBeGreaterThan(0);
    // looping keeps it playing however long the watcher takes to see it
    await sahip.getByRole('button', { name: 'Döngü (L)' }).click();
    await sahip.getByRole('button', { name: 'Çal', exact: true }).click();
    await expect.poll(() => imlec.textContent(), { timeout: 30_000 }).toMatch(/ ▶$/);
    await ekranGoruntusu(izleyen, 'daw-oturum-imlec');
    await sahip.getByRole('button', { name: 'Durdur' }).click();
    await sahip.getByRole('button', { name: 'Döngü (L)' }).click();
    await expect.poll(() => imlec.textContent(), { timeout: 30_000 }).not.toMatch(/▶/);
  });

  test("the owner's take shows as a recording at the watcher while it runs, then arrives with its sound", async () => {
    await sahip.getByLabel('Kanal Kanal 1').getByRole('button', { name: 'Bu kanala kaydet' }).click();
    await sahip.getByRole('button', { name: 'Başa sar (Home)' }).click();
    await sahip.getByTitle('Kayda başla (R)').click();
    const uzak = izleyen.locator('[data-kayit-bolgesi="uzak"]');
    await expect.poll(() => uzak.count(), { timeout: 30_000 }).toBe(1);
    expect(await uzak.getAttribute('title')).toMatch(/ kaydediyor$/);
    await expect.poll(() => uzak.textContent(), { timeout: 30_000 }).toMatch(/ 0:0[1-9]$/);
    await ekranGoruntusu(izleyen, 'daw-oturum-uzak-kayit');
    await sahip.getByTitle('Kaydı bitir (R)').click();
    await sahip.getByText(/kaydedildi\.$/).waitFor({ timeout: 30_000 });
    await expect.poll(() => uzak.count(), { timeout: 30_000 }).toBe(0);
    const kayitKlibi = (s: Page) => s.getByLabel('Kanal 1 şeridi', { exact: true }).locator('[data-klip]').filter({ hasText: /^Kanal 1 \d\d:\d\d:\d\d/ });
    await expect.poll(() => kayitKlibi(izleyen).count(), { timeout: 30_000 }).toBe(1);
    // the take's sound was published and fetched
    await expect.poll(() => izleyen.getByText(/ses indirilemedi|henüz gönderilmedi/).count(), { timeout: 30_000 }).toBe(0);
    expect(await sahip.getByText(/diğerleri duyamayacak/).count()).toBe(0);
  });
});
