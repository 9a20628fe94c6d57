// A DAW session in Chromium against quvana-sunucu: the community's owner starts it and edits;
// another signed-in user watches the same project live and cannot change it.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ekranGoruntusu, ekranRigiKur, rigVar, type EkranRigi } from './ekran_rigi';
import { tonDosyasi } from './ses_kosumu';

describe.skipIf(!rigVar)('DAW session', () => {
  let rig: EkranRigi;
  let sahip: Page;
  let izleyen: Page;
  const klasor = mkdtempSync(join(tmpdir(), 'quvana-daw-oturum-'));

  beforeAll(async () => {
    rig = await ekranRigiKur({ tarayiciArgumanlari: ['--autoplay-policy=no-user-gesture-required'] });
    sahip = await rig.ac('daw-oturum');
    await sahip.getByText('Henüz bir oturum yok. Başlattığında kimlerin dahil olacağını seçersin.').waitFor({ timeout: 60_000 });
  }, 180_000);
  afterAll(async () => {
    await rig?.kapat();
    rmSync(klasor, { recursive: true, force: true });
  });

  test('the owner starts a session; the editor goes live and keeps the project', async () => {
    await sahip.getByRole('button', { name: 'Oturumu başlat' }).click();
    await sahip.getByText('Oturum açık · 1 kişi').waitFor({ timeout: 30_000 });
    await sahip.getByText('Yayında · 1').waitFor();
    await sahip.getByLabel('Kanal Kanal 1').waitFor();
    await sahip.getByLabel('Ses dosyası seç').setInputFiles(tonDosyasi(join(klasor, 'ton.wav'), 440, 0.4, 1));
    await sahip.getByText('1 ses eklendi.').waitFor({ timeout: 30_000 });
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
});
