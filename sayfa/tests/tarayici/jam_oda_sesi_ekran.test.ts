// The jam room's own audio in Chromium against a real quvana-sunucu: the retroactive buffer fed
// from the room's sound, saved as a stereo WAV that FFmpeg decodes with the microphone's tone in it.
import { expect } from 'vitest';
import { execFileSync, spawnSync } from 'node:child_process';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 180_000;

const rig = ekranSuitesi({ mikrofonTonu: 440 }, SURE);

const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null };

async function odayaGir(email: string, ad: string) {
  const topluluk = `js${Date.now().toString(36)}`;
  const kanal = `${topluluk}-oda`;
  const A = await hesapAc(rig, email);
  await A.a.belgeler.doc(`communities/${topluluk}`).set({
    name: 'Ses Grubu', shortName: 'SES', ownerId: A.uid, members: [A.uid], admins: [],
    channels: [{ id: kanal, name: 'Ses Odası', type: 'voice' }],
  });
  await A.a.belgeler.doc(`users/${A.uid}`).set({ username: ad.toLowerCase(), fullName: ad, instrument: 'Gitar' });
  const s = await anaEkranOlarak(rig, email, { kabuk: KABUK, genislik: 1360, yukseklik: 800 });
  await s.locator(`[data-topluluk="${topluluk}"]`).click();
  await s.locator(`[data-kanal="${kanal}"]`).click();
  await s.locator('[data-kanala-katil]').click();
  await s.locator('[data-bos-oda]').waitFor({ timeout: 60_000 });
  return { s, A };
}

rigTesti('the retroactive buffer keeps the room\'s sound and saves it as a stereo WAV', async () => {
  const { s } = await odayaGir('geri-al@quvana.test', 'Deniz');
  if ((await s.locator('[data-araclar-ac-kapa]').getAttribute('aria-expanded')) !== 'true') await s.locator('[data-araclar-ac-kapa]').click();
  await s.locator('[data-geri-al-dugmesi]').click();
  const panel = s.getByRole('dialog', { name: 'Geri Al Kaydı' });
  // a retry finds it already on (it stays on for later jams)
  if ((await panel.locator('[data-geri-al-anahtari]').getAttribute('aria-checked')) !== 'true') {
    await panel.getByText('Bir kez açman yeter').waitFor();
    await panel.locator('[data-geri-al-anahtari]').click();
  }
  expect(await s.evaluate(() => localStorage.getItem('quvana.geriAl'))).toBe('1');
  // with "1 dk" kept, only the lengths up to a minute are offered
  await panel.locator('[data-tutma="60"]').click();
  await expect.poll(() => panel.locator('[data-kaydet]').evaluateAll((l) => l.map((b) => b.getAttribute('data-kaydet')))).toEqual(['15', '30', '60', 'tumu']);
  await panel.locator('[data-kaydet="15"]:not([disabled])').waitFor({ timeout: 30_000 });
  await expect.poll(() => panel.locator('[data-geri-al-durumu]').innerText()).toMatch(/^\d+ sn birikti · /);
  await ekranGoruntusu(s, 'jam-oda-geri-al');

  const indirme = s.waitForEvent('download');
  await panel.locator('[data-kaydet="tumu"]').click();
  const dosya = await indirme;
  expect(dosya.suggestedFilename()).toMatch(/^quvana-geri-al-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.wav$/);
  await s.getByText(/^\d+ sn indirildi\.$/).first().waitFor();
  const yol = (await dosya.path())!;
  const bilgi = execFileSync('ffprobe', ['-v', 'error', '-show_streams', '-of', 'flat=s=_', yol]).toString();
  expect(bilgi).toContain('channels=2');
  expect(bilgi).toContain('codec_name="pcm_s16le"');
  expect(Number(/duration="([\d.]+)"/.exec(bilgi)![1])).toBeGreaterThanOrEqual(5);
  // the microphone's tone is in it, not silence
  const olcum = spawnSync('ffmpeg', ['-hide_banner', '-i', yol, '-af', 'volumedetect', '-f', 'null', '-'], { encoding: 'utf8' }).stderr;
  expect(Number(/mean_volume: (-?[\d.]+) dB/.exec(olcum)![1])).toBeGreaterThan(-40);
}, SURE);

rigTesti('the own audio panel: devices, refresh, input channel and the way to the mixer', async () => {
  const { s } = await odayaGir('ses-paneli@quvana.test', 'Ece');
  await s.locator('button[data-ses-ayarlarin]').click();
  const panel = s.getByRole('region', { name: 'Ses Ayarların' });
  // the browser path lists the page's microphones, the system default first
  const giris = panel.locator('[data-giris-aygiti]');
  await expect.poll(() => giris.locator('option').count(), { timeout: 30_000 }).toBeGreaterThan(1);
  expect(await giris.locator('option').first().innerText()).toBe('Sistem Varsayılanı');
  const son = await giris.locator('option').last().getAttribute('value');
  await giris.selectOption(son!);
  await expect.poll(() => giris.inputValue(), { timeout: 30_000 }).toBe(son);
  await panel.getByRole('button', { name: 'Sesi yenile' }).click();
  await s.getByText('Ses yenilendi.').first().waitFor({ timeout: 30_000 });
  await panel.getByRole('button', { name: 'L (Mono)' }).click();
  expect(await s.evaluate(() => localStorage.getItem('quvana_input_mode'))).toBe('mono-left');
  await ekranGoruntusu(s, 'jam-oda-ses-ayarlarin');
  await panel.getByRole('button', { name: 'Efektler Mikserde' }).click();
  await s.locator('[data-jam-mikseri] [data-giris-kanali]').getByRole('button', { name: 'L (Mono)', pressed: true }).waitFor();
}, SURE);
