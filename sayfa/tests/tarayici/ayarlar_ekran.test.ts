// The settings' device tab in Chromium against quvana-sunucu and the engine on its scripted
// sound card: the test opens the monitor, a device or buffer choice restarts it with the new
// configuration, a refused choice falls back and says so, and the effect-chain editor's
// equaliser point reaches the engine's effect set.
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import type { Page } from 'playwright-core';
import { MotorIstemcisi } from '../../src/motor/istemci';
import { yerelIsci } from './baglanti_ortak';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const BEKLE = { timeout: 30_000 };

describe.skipIf(!rigVar)('settings: device tab against the engine', () => {
  const rig = ekranSuitesi({ motor: true }, 240_000);
  let sayfa: Page;
  const istemci = new MotorIstemcisi(() => yerelIsci(() => undefined));
  const motorDurumu = async () => (await istemci.monitorStats()).stats as Record<string, unknown>;

  beforeAll(async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await istemci.connect(rig.motor!.port, rig.motor!.jeton);
    sayfa = await rig.ac('ayarlar-cihazlar', { yukseklik: 1000 });
    await sayfa.evaluate(() => localStorage.setItem('quvana_audio_mode', 'engine'));
    await sayfa.reload();
    await sayfa.locator('[data-cihazlar-sekmesi]').waitFor(BEKLE);
  }, 240_000);
  afterAll(async () => {
    istemci.close();
    vi.restoreAllMocks();
  });

  test('the test opens the monitor; device and buffer choices restart it with them', async () => {
    await sayfa.getByRole('button', { name: 'Mikrofonu Test Et' }).click();
    await sayfa.locator('[data-istatistik]').waitFor(BEKLE);
    await expect.poll(async () => (await motorDurumu()).running, BEKLE).toBe(true);

    await sayfa.getByLabel('Giriş Cihazı').selectOption('default');
    await sayfa.getByText(/^Ayar uygulandı — \d+\.\d ms$/).first().waitFor(BEKLE);
    await sayfa.getByLabel('Tampon').selectOption('128');
    await expect.poll(() => sayfa.locator('[data-deger="Tampon"]').innerText(), BEKLE).toBe('128');
    await expect.poll(async () => (await motorDurumu()).buffer_frames, BEKLE).toBe(128);
    expect(await motorDurumu()).toMatchObject({ running: true, input_device: 'default', output_device: 'default' });
    expect(await sayfa.evaluate(() => [localStorage.getItem('quvana_wasapi_input_id'), localStorage.getItem('quvana_audio_buffer')])).toEqual([
      'default',
      '128',
    ]);
    await ekranGoruntusu(sayfa, 'ayarlar-cihazlar');
  });

  test('a refused choice falls back to the last good setting and says so', async () => {
    // this platform's engine has no ASIO: every start on that path is refused with its text
    await sayfa.getByRole('radio', { name: /^ASIO/ }).click();
    await sayfa.getByLabel('Ses Kartı').waitFor(BEKLE);
    await sayfa.getByLabel('Tampon').selectOption('512');
    await sayfa.getByText(/^ASIO destegi bu surumde derlenmedi\..* — eski ayara dönüldü\.$/).waitFor(BEKLE);
    expect(await motorDurumu()).toMatchObject({ running: true, input_device: 'default', buffer_frames: 128 });
    await ekranGoruntusu(sayfa, 'ayarlar-cihazlar-asio');
    await sayfa.getByRole('radio', { name: /^Sistem Sesi/ }).click();
    await sayfa.getByLabel('Giriş Cihazı').waitFor(BEKLE);
  });

  test('moving an equaliser point changes the engine’s effect set', async () => {
    const efekt = async () => (await istemci.istek('efekt_durum', {})).alanlar as Record<string, unknown>;
    await sayfa.locator('[data-efekt-sekmesi="eq"]').click();
    const nokta = sayfa.locator('[data-eq-noktasi="orta"] circle').nth(1);
    await nokta.scrollIntoViewIfNeeded();
    const k = (await nokta.boundingBox())!;
    const grafik = (await sayfa.locator('[data-buyuk-grafik]').boundingBox())!;
    await sayfa.mouse.move(k.x + k.width / 2, k.y + k.height / 2);
    await sayfa.mouse.down();
    // up a quarter of the graph: about +7 dB
    await sayfa.mouse.move(k.x + k.width / 2 + 10, grafik.y + grafik.height * 0.25, { steps: 5 });
    await sayfa.mouse.up();
    await expect.poll(async () => (await efekt()).eq_acik, BEKLE).toBe(true);
    // The drag's last position may still be on its way to storage when the engine is already on.
    const kayitliEfekt = () => sayfa.evaluate(() => JSON.parse(localStorage.getItem('quvana_efekt_v1')!));
    await expect.poll(async () => (await kayitliEfekt()).eq_orta_db, BEKLE).toBeGreaterThan(5);
    const kayitli = await kayitliEfekt();
    await expect.poll(async () => (await efekt()).eq_orta_db, BEKLE).toBe(kayitli.eq_orta_db);
    expect((await efekt()).eq_orta_hz).toBe(kayitli.eq_orta_hz);

    await sayfa.getByRole('button', { name: 'Reverb kapalı' }).click();
    await expect.poll(async () => (await efekt()).rev_acik, BEKLE).toBe(true);
    await sayfa.locator('[data-efekt-zinciri]').scrollIntoViewIfNeeded();
    await ekranGoruntusu(sayfa, 'ayarlar-efektler');
  });

  test('engine card extras: adaptive packets are stored, the probe says it did not start, a measurement answers', async () => {
    // the engine's microphone frames are what goes to the room
    await expect.poll(() => sayfa.locator('[data-giden]').innerText(), BEKLE).toMatch(/Karşı tarafa giden\s+[1-9]\d* paket/);
    await sayfa.getByRole('switch', { name: 'Uyarlanır Paket' }).click();
    expect(await sayfa.evaluate(() => localStorage.getItem('quvana_uyarlanir_paket'))).toBe('false');
    await sayfa.getByRole('button', { name: 'Yokla' }).click();
    await sayfa.getByText('Yoklama başlatılamadı ya da bitmedi. Biraz sonra yeniden dene.').waitFor(BEKLE);
    await sayfa.getByRole('button', { name: 'Ölç' }).click();
    await expect.poll(() => sayfa.locator('[data-olcum-sonucu]').count(), { timeout: 60_000 }).toBe(1);
    expect((await sayfa.locator('[data-olcum-sonucu]').innerText()).length).toBeGreaterThan(10);
    await sayfa.getByRole('button', { name: 'Gelişmiş: Sol ve Sağı Ayrı Seç' }).click();
    await sayfa.locator('[data-kanal-dugmeleri="giris"]').waitFor(BEKLE);
    await sayfa.locator('[data-dinleme-yoklamasi]').scrollIntoViewIfNeeded();
    await ekranGoruntusu(sayfa, 'ayarlar-cihazlar-ekler');
  });

  test('the test ends and the monitor closes', async () => {
    await sayfa.getByRole('button', { name: 'Testi Bitir' }).click();
    await expect.poll(async () => (await motorDurumu()).running, BEKLE).toBe(false);
    await sayfa.getByRole('button', { name: 'Mikrofonu Test Et' }).waitFor(BEKLE);
  });
});
