// A shared DAW session in Chromium against quvana-sunucu with a second participant: the owner
// adds a community member to the session, the member opens the same project and edits it, and
// the owner sees every edit live (and the member sees the owner's).
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { arkaOlustur, arrayUnion } from '../../src/arka/index';
import { sunucuTasimasi } from '../../src/arka/sunucu';
import { ekranGoruntusu, rigVar, type EkranRigi } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { tonDosyasi } from './ses_kosumu';
import WebSocket from 'ws';

// The development route's account of a page, signed in from Node.
async function hesabiyla(rig: EkranRigi, sayfa: Page) {
  const h = JSON.parse((await sayfa.evaluate(() => localStorage.getItem('quvana_gelistirme_hesabi')))!) as { email: string; parola: string };
  const a = arkaOlustur(sunucuTasimasi({ http: rig.sunucu.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
  const k = await a.auth.signInWithEmailAndPassword(h.email, h.parola);
  return { a, uid: k.uid };
}

describe.skipIf(!rigVar)('DAW session with a second participant', () => {
  const rig = ekranSuitesi({ mikrofonTonu: 330, tarayiciArgumanlari: ['--autoplay-policy=no-user-gesture-required'] }, 240_000);
  let sahip: Page;
  let uye: Page;
  let topluluk = '';
  const klasor = mkdtempSync(join(tmpdir(), 'quvana-daw-katilimci-'));
  const klipler = (s: Page) => s.locator('[data-klip]');

  beforeAll(async () => {
    sahip = await rig.ac('daw-oturum');
    await sahip.getByText('Henüz bir oturum yok. Başlattığında kimlerin dahil olacağını seçersin.').waitFor({ timeout: 60_000 });
    topluluk = (await sahip.locator('[data-topluluk]').getAttribute('data-topluluk'))!;
    // the second user becomes a member of the owner's community, under a name the panel lists
    uye = await rig.ac('daw-oturum');
    await uye.locator('[data-topluluk]').waitFor({ timeout: 60_000 });
    const u = await hesabiyla(rig, uye);
    await u.a.belgeler.doc(`users/${u.uid}`).set({ fullName: 'Bora Katılımcı' }, { merge: true });
    const s = await hesabiyla(rig, sahip);
    await s.a.belgeler.doc(`communities/${topluluk}`).update({ members: arrayUnion(u.uid) });
    await sahip.reload();
    await sahip.getByText('Henüz bir oturum yok. Başlattığında kimlerin dahil olacağını seçersin.').waitFor({ timeout: 60_000 });
  }, 240_000);
  afterAll(async () => {
    rmSync(klasor, { recursive: true, force: true });
  });

  test('the owner starts a session with a sound and adds the member', async () => {
    await sahip.getByRole('button', { name: 'Oturumu başlat' }).click();
    await sahip.getByText('Oturum açık · 1 kişi').waitFor({ timeout: 30_000 });
    await sahip.getByLabel('Ses dosyası seç').setInputFiles(tonDosyasi(join(klasor, 'ton.wav'), 440, 0.4, 1));
    await sahip.getByText('1 ses eklendi.').first().waitFor({ timeout: 30_000 });
    await sahip.getByRole('button', { name: 'Kişi ekle' }).click();
    await sahip.getByRole('button', { name: 'Bora Katılımcı' }).click();
    await sahip.getByText('Oturum açık · 2 kişi').waitFor({ timeout: 30_000 });
  });

  // A retry goes on from what its first try left: counts come from the page, the track a fresh name.
  let boraninKanali = '';
  let uyeDenemesi = 0;
  const kanalAdlari = (s: Page) => s.getByLabel('Kanal adı', { exact: true });
  const boraninki = (s: Page) => s.getByLabel(`Kanal ${boraninKanali}`, { exact: true });

  test("the member edits the shared project and the owner sees it live", async () => {
    boraninKanali = ++uyeDenemesi === 1 ? 'Bora’nın kanalı' : `Bora’nın kanalı ${uyeDenemesi}`;
    if (!uye.url().includes('&topluluk=')) await uye.goto(uye.url() + '&topluluk=' + encodeURIComponent(topluluk));
    await uye.getByText('Yayında · 2').waitFor({ timeout: 60_000 });
    await expect.poll(() => klipler(uye).count(), { timeout: 30_000 }).toBeGreaterThan(0);
    const klipOnce = await klipler(uye).count();
    const izOnce = await kanalAdlari(uye).count();
    // a participant, not a watcher
    expect(await uye.getByText(/^İzliyorsun\./).count()).toBe(0);
    await expect.poll(() => uye.getByText(/ses indirilemedi|henüz gönderilmedi/).count(), { timeout: 30_000 }).toBe(0);
    // the member duplicates the clip and opens a track
    await klipler(uye).first().click({ position: { x: 30, y: 40 } });
    await expect.poll(() => klipler(uye).first().getAttribute('aria-pressed'), { timeout: 30_000 }).toBe('true');
    await uye.keyboard.press('Control+D');
    await expect.poll(() => klipler(uye).count(), { timeout: 30_000 }).toBe(klipOnce + 1);
    await uye.keyboard.press('Control+T');
    await expect.poll(() => kanalAdlari(uye).count(), { timeout: 30_000 }).toBe(izOnce + 1);
    await expect.poll(() => klipler(sahip).count(), { timeout: 30_000 }).toBe(klipOnce + 1);
    await expect.poll(() => kanalAdlari(sahip).count(), { timeout: 30_000 }).toBe(izOnce + 1);
    // the member renames the new track (the last one); the owner sees the name
    const ad = kanalAdlari(uye).last();
    await ad.fill(boraninKanali);
    await ad.press('Enter');
    await boraninki(sahip).waitFor({ timeout: 30_000 });
    await ekranGoruntusu(sahip, 'daw-oturum-katilimci-sahip');
    await ekranGoruntusu(uye, 'daw-oturum-katilimci');
  });

  test("the owner's edit reaches the member too", async () => {
    await sahip.getByLabel('Tempo').fill('96');
    await sahip.getByLabel('Tempo').press('Enter');
    await expect.poll(() => uye.getByLabel('Tempo').inputValue(), { timeout: 30_000 }).toBe('96');
    expect(await klipler(uye).count()).toBe(await klipler(sahip).count());
  });

  let deneme = 0;
  test('edits made at the same moment on both sides end the same on both', async () => {
    // a retry meets the names and the mute its first run left: a fresh name, a mute set only if off
    const sahibinki = `Sahibin kanalı ${++deneme}`;
    const tempo = async (s: Page, v: string) => {
      await s.getByLabel('Tempo').fill(v);
      await s.getByLabel('Tempo').press('Enter');
    };
    const sustur = boraninki(uye).getByRole('button', { name: 'M' });
    const susturulmus = (await sustur.getAttribute('aria-pressed')) === 'true';
    // different places of the project, and the same place (the tempo) from both
    await Promise.all([
      (async () => {
        // the owner's own track, first in the list
        const ad = sahip.getByLabel('Kanal adı', { exact: true }).first();
        await ad.fill(sahibinki);
        await ad.press('Enter');
        await tempo(sahip, '100');
      })(),
      (async () => {
        await tempo(uye, '120');
        if (!susturulmus) await sustur.click();
      })(),
    ]);
    for (const s of [sahip, uye]) {
      await s.getByLabel(`Kanal ${sahibinki}`, { exact: true }).waitFor({ timeout: 30_000 });
      await expect.poll(() => boraninki(s).getByRole('button', { name: 'M' }).getAttribute('aria-pressed'), { timeout: 30_000 }).toBe('true');
    }
    await expect
      .poll(async () => [await sahip.getByLabel('Tempo').inputValue(), await uye.getByLabel('Tempo').inputValue()], { timeout: 30_000 })
      .toSatisfy(([a, b]: string[]) => a === b && (a === '100' || a === '120'));
    expect(await klipler(sahip).count()).toBe(await klipler(uye).count());
  });
});

