// The karaoke panel against the real engine on its scripted sound card: each of the five file
// formats uploads from the panel and plays; seeking and transposing reach the engine's state; the
// link and application tabs (this platform's engine captures no application).
import { afterAll, beforeAll, expect } from 'vitest';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;
const BICIMLER = ['m4a', 'mp3', 'ogg', 'flac', 'wav'];
let klasor: string;

beforeAll(async () => {
  if (!rigVar) return;
  klasor = mkdtempSync(join(tmpdir(), 'quvana-karaoke-paneli-'));
  execFileSync('sh', [resolve(__dirname, '../../../scripts/karaoke-ornekleri.sh'), klasor, ...BICIMLER.map((b) => `uzun.${b}`)]);
}, SURE);
afterAll(async () => {
  if (klasor) rmSync(klasor, { recursive: true, force: true });
});
const rig = ekranSuitesi({ motor: true }, SURE);

rigTesti(
  'uploads each format, plays, seeks and transposes; the panel follows the engine',
  async () => {
    const s = await rig.ac('karaoke-paneli', { genislik: 720, yukseklik: 760 });
    await s.locator('[data-karaoke-paneli]').waitFor({ timeout: 60_000 });
    const saniye = async () => {
      const [d, sn] = (await s.locator('[data-karaoke-konum]').innerText()).split(':').map(Number);
      return d * 60 + sn;
    };
    for (const b of BICIMLER) {
      const secici = s.locator('[data-karaoke-sarki] input[type=file], [data-karaoke-dosya]').first();
      await secici.setInputFiles(join(klasor, `uzun.${b}`));
      await expect.poll(() => s.locator('[data-karaoke-ad]').innerText(), { timeout: 30_000 }).toBe(`uzun.${b}`);
      expect(await s.locator('[data-karaoke-hata]').count()).toBe(0);
      await s.locator('[data-karaoke-cal]').click();
      await s.locator('[data-karaoke-cal]').getByText('Duraklat').waitFor({ timeout: 10_000 });
      await expect.poll(saniye, { timeout: 15_000 }).toBeGreaterThanOrEqual(1);
      await s.locator('[data-karaoke-cal]').click();
      await s.locator('[data-karaoke-cal]').getByText('Çal').waitFor({ timeout: 10_000 });
    }
    // seek: release the slider at 4 s
    const kaydirici = s.getByLabel('Konum');
    await kaydirici.focus();
    await kaydirici.fill('4');
    await kaydirici.dispatchEvent('keyup');
    await expect.poll(saniye, { timeout: 10_000 }).toBe(4);
    // transpose up two semitones: the engine's state comes back with it
    const yukari = s.getByRole('button', { name: 'Yarım ses yukarı' });
    await yukari.click();
    await s.getByRole('button', { name: 'Transpoze +1 yarım ses, sıfırla' }).waitFor({ timeout: 10_000 });
    await yukari.click();
    // shown from the engine's state once nothing is pending
    await s.locator('[title="Transpoze (yarım ses)"]:not([data-bekliyor])').getByRole('button', { name: 'Transpoze +2 yarım ses, sıfırla' })
      .waitFor({ timeout: 15_000 });
    await ekranGoruntusu(s, 'karaoke-paneli');
  },
  SURE,
);

rigTesti(
  'link tab: a search without the API worker, a foreign link, a music-service link opened and waited for; the application tab lists none',
  async () => {
    const s = await rig.ac('karaoke-paneli', { genislik: 720, yukseklik: 760, kabuk: { 'plugin:opener|open_url': null } });
    await s.locator('[data-karaoke-paneli]').waitFor({ timeout: 60_000 });
    await s.getByRole('tab', { name: 'Uygulamadan' }).click();
    await s.getByText("Ses çalan uygulama yok. YouTube'u tarayıcıda açıp şarkıyı başlat, sonra Yenile'ye bas.").waitFor({ timeout: 15_000 });

    await s.getByRole('tab', { name: 'Bağlantı' }).click();
    const giris = s.getByLabel('Şarkı ara ya da bağlantı yapıştır');
    const uyari = s.locator('[data-karaoke-uyari]');
    await giris.fill('bir şarkı');
    await s.getByRole('button', { name: 'Ara', exact: true }).click();
    await expect.poll(() => uyari.innerText(), { timeout: 15_000 }).toMatch(/^Arama (yapılamadı|servisine ulaşılamadı)\.$/);
    await giris.fill('ornek.com/sarki');
    await s.getByRole('button', { name: 'Aç', exact: true }).or(s.getByRole('button', { name: 'Ara', exact: true })).click();
    await expect.poll(() => uyari.innerText()).toBe('Bu bir YouTube ya da Spotify bağlantısı değil.');
    await giris.fill('spotify:album:4aawyAB9vmqN3uQ7FjRGTy');
    await s.getByRole('button', { name: 'Aç', exact: true }).click();
    await s.getByText("Spotify açıldı. Şarkıyı başlat, ses gelince kendiliğinden yakalanacak.").waitFor({ timeout: 15_000 });
    expect(rig.kabukCagrilari).toContainEqual(['plugin:opener|open_url', { url: 'https://open.spotify.com/album/4aawyAB9vmqN3uQ7FjRGTy' }]);
    await ekranGoruntusu(s, 'karaoke-paneli-baglanti');
    await s.locator('[data-karaoke-bekliyor]').getByRole('button', { name: 'İptal' }).click();
    await s.locator('[data-karaoke-bekliyor]').waitFor({ state: 'detached' });
  },
  SURE,
);

rigTesti(
  'stage room controls: the pixel button opens the panel and shows the playing position; the hidden panel opens from another control',
  async () => {
    const s = await rig.ac('karaoke-piksel', { genislik: 900, yukseklik: 820 });
    await s.evaluate(() => localStorage.setItem('quvana_audio_mode', 'engine'));
    await s.reload();
    const cubuk = s.locator('[data-piksel-cubugu]');
    await cubuk.waitFor({ timeout: 60_000 });
    // the hidden panel has no button of its own
    expect(await cubuk.locator('[data-karaoke-dugmesi]').count()).toBe(1);
    const karaoke = cubuk.locator('.qv-piksel-dugme[aria-label="Karaoke"]');
    await karaoke.click();
    await expect.poll(() => karaoke.getAttribute('aria-pressed')).toBe('true');
    const panel = s.getByRole('dialog', { name: 'Karaoke' }).locator('[data-karaoke-paneli]');
    await panel.locator('[data-karaoke-sarki] input[type=file], [data-karaoke-dosya]').first().setInputFiles(join(klasor, 'uzun.wav'));
    await expect.poll(() => panel.locator('[data-karaoke-ad]').innerText(), { timeout: 30_000 }).toBe('uzun.wav');
    const cal = panel.locator('[data-karaoke-cal]');
    if ((await cal.innerText()).includes('Çal')) await cal.click();
    await expect.poll(() => karaoke.getAttribute('title'), { timeout: 15_000 }).toMatch(/^Karaoke: \d+:\d\d$/);
    await ekranGoruntusu(s, 'karaoke-piksel');
    await cal.click();
    await expect.poll(() => karaoke.getAttribute('title'), { timeout: 15_000 }).toBe('Karaoke');
    await s.keyboard.press('Escape');
    await panel.waitFor({ state: 'detached' });

    await cubuk.getByRole('button', { name: 'Şarkı' }).click();
    await panel.locator('[data-karaoke-ad]').waitFor({ timeout: 15_000 });
    expect(await s.locator('[data-karaoke-paneli]').count()).toBe(1);
    await ekranGoruntusu(s, 'karaoke-piksel-gizli');
  },
  SURE,
);
