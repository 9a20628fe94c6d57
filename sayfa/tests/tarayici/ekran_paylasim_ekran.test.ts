// The screen-share picker in Chromium against the real engine: it lists the display's monitors
// with thumbnails the engine captured, and a chosen monitor becomes a playing video stream made
// from the engine's frames.
import { expect } from 'vitest';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranliRigTesti, ekranliRigVar, ekranSuitesi } from './ekran_suitesi';

const SURE = 180_000;

const rig = ekranSuitesi({ motor: true }, SURE, ekranliRigVar);

ekranliRigTesti(
  'the picker shows the monitors with real thumbnails; choosing one plays the engine frames as a track',
  async () => {
    const s = await rig.ac('ekran-paylas', { genislik: 1100, yukseklik: 760, kabuk: { get_shareable_windows: [] } });
    const secici = s.locator('[data-ekran-secici]');
    await secici.getByText('Ekranını paylaş').waitFor({ timeout: 30_000 });
    const kart = secici.locator('[data-ekran-karti="0"]');
    await kart.waitFor({ timeout: 30_000 });
    const [, w, h] = /Ekran \S+[\s\S]*?(\d+)x(\d+) · sistem sesiyle birlikte/.exec(await kart.innerText())!.map(Number);
    // the thumbnail is a decoded JPEG of that screen, 180 px high
    const resim = kart.locator('img[data-kucuk-resim]');
    await resim.waitFor({ timeout: 30_000 });
    await expect
      .poll(() => resim.evaluate((i: HTMLImageElement) => (i.complete ? [i.naturalWidth, i.naturalHeight] : [0, 0])), { timeout: 30_000 })
      .toEqual([Math.round((180 * w) / h), 180]);
    await secici.locator('[data-secici-sekmesi="uygulama"]').click();
    await secici.getByText('Paylaşılabilir pencere yok').waitFor();
    await secici.locator('[data-secici-sekmesi="ekran"]').click();
    await ekranGoruntusu(s, 'ekran-paylas');

    await secici.getByRole('radio', { name: '720p' }).click();
    await kart.click();
    const video = s.locator('video[data-paylasim-onizleme]');
    await video.waitFor({ timeout: 30_000 });
    await expect.poll(() => video.evaluate((v: HTMLVideoElement) => v.videoHeight), { timeout: 30_000 }).toBeGreaterThan(0);
    expect(await s.getByText(/1 görüntü, 1 ses izi/).count()).toBe(1);
    await ekranGoruntusu(s, 'ekran-paylas-yayin');
  },
  SURE,
);
