// The small audio menus and the companion card in Chromium against the engine on its scripted
// sound card: the quick menu lists the engine's devices and stores a choice, the latency
// menu stores its mode, the processing panel shows the boost and locks the delay to the
// tempo, and the companion card shows the engine's status of an absent companion app.
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import type { Page } from 'playwright-core';
import { anaEkranOlarak, ekranGoruntusu, hesapAc, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const BEKLE = { timeout: 30_000 };

describe.skipIf(!rigVar)('audio menus against the engine', () => {
  const rig = ekranSuitesi({ motor: true }, 240_000);
  let sayfa: Page;

  beforeAll(async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    sayfa = await rig.ac('ses-menuleri', { yukseklik: 1000, genislik: 1400 });
    await sayfa.evaluate(() => {
      localStorage.setItem('quvana_audio_mode', 'engine');
      localStorage.setItem('quvana_audio_backend', 'wasapi_shared');
    });
    await sayfa.reload();
    await sayfa.locator('[data-ses-menusu="wasapi"]').waitFor(BEKLE);
  }, 240_000);
  afterAll(async () => {
    vi.restoreAllMocks();
  });

  test('the quick menu lists the engine’s devices and stores the chosen output', async () => {
    const menu = sayfa.locator('[data-ses-menusu]');
    await menu.getByText('Ses yolu: Düşük Gecikme').waitFor(BEKLE);
    const secenekler = menu.getByRole('option');
    await expect.poll(() => secenekler.count(), BEKLE).toBeGreaterThan(2);
    // the last listbox is the output list: "Windows’un varsayılanı" first, then the engine's outputs
    const cikis = menu.getByRole('listbox').last().getByRole('option');
    expect(await cikis.first().innerText()).toContain('Windows’un varsayılanı');
    const ad = (await cikis.nth(1).innerText()).trim();
    await cikis.nth(1).click();
    await expect.poll(() => cikis.nth(1).getAttribute('aria-selected'), BEKLE).toBe('true');
    await expect.poll(() => sayfa.evaluate(() => localStorage.getItem('quvana_wasapi_output_id')), BEKLE).toBeTruthy();
    expect(ad.length).toBeGreaterThan(0);
  });

  test('the latency menu stores and announces its mode', async () => {
    await sayfa.getByRole('button', { name: 'Gecikme modu' }).click();
    await sayfa.getByRole('menuitemradio', { name: /^Rahat/ }).click();
    await expect.poll(() => sayfa.evaluate(() => localStorage.getItem('quvana_gecikme_kipi')), BEKLE).toBe('kalite');
    await expect.poll(() => sayfa.getByRole('button', { name: 'Gecikme modu' }).getAttribute('title'), BEKLE).toBe('Gecikme modu: Rahat');
  });

  test('the processing panel shows the boost and locks the delay to the room tempo', async () => {
    const panel = sayfa.locator('[data-ses-isleme-paneli]');
    await panel.getByText(/^Yükseltme açık \(\+6\.0 dB\)/).waitFor(BEKLE);
    await panel.getByText('Tempoya kilitle').waitFor(BEKLE);
    await panel.getByRole('button', { name: '1/8.' }).click();
    await panel.getByText("120 BPM'e kilitli").waitFor(BEKLE);
    await ekranGoruntusu(sayfa, 'ses-menuleri');
  });

  test('in the main screen the microphone button’s right click opens the menu, whose settings button opens the device tab', async () => {
    const { a, uid } = await hesapAc(rig, 'menu@quvana.test', { username: 'menuci', fullName: 'Menü Cü', isConfigured: true });
    await a.belgeler.doc('communities/prova').set({ name: 'Prova', shortName: '', ownerId: uid, members: [uid] });
    const ana = await anaEkranOlarak(rig, 'menu@quvana.test', { yukseklik: 900 });
    // the sidebar (with the own microphone button) belongs to a community
    await ana.locator('[data-topluluk="prova"]').click();
    await ana.getByTitle(/^Mikrofonu (Aç|Kapat)$/).click({ button: 'right' });
    const menu = ana.locator('[data-ses-menusu]');
    await menu.getByText('Ses yolu: Sistem Sesi').waitFor(BEKLE);
    await menu.getByTitle('Ayarlar › Cihazlar').click();
    await ana.locator('[data-ayarlar="devices"]').waitFor(BEKLE);
    await expect.poll(() => menu.count(), BEKLE).toBe(0);
    await ana.context().close();
    a.kapat();
  });

  test('the companion card shows the engine’s status of an absent companion app', async () => {
    const ayar = await rig.ac('ayarlar-cihazlar', { yukseklik: 900 });
    await ayar.evaluate(() => {
      localStorage.setItem('quvana_audio_mode', 'engine');
      localStorage.setItem('quvana_audio_backend', 'connect');
    });
    await ayar.reload();
    await ayar.getByText('Quvana Connect bu bilgisayarda bulunamadı. Kurup açınca kendiliğinden bağlanır.').waitFor(BEKLE);
    await ayar.getByText('Quvana Connect açılınca şeritleri burada görünür.').waitFor(BEKLE);
    await ayar.getByTitle('Quvana Connect yolu nedir?').click();
    await ekranGoruntusu(ayar, 'ayarlar-connect');
    await ayar.context().close();
  });
});
