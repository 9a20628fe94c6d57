// The room's round tiles and device toolbar in Chromium: the level rings are drawn, the badges
// show, and the toolbar's buttons switch state.
import { expect } from 'vitest';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 180_000;

const rig = ekranSuitesi({}, SURE);

rigTesti(
  'tiles draw their rings and badges; the toolbar toggles microphone, screen and camera',
  async () => {
    const s = await rig.ac('oda-gorunumleri', { genislik: 1100, yukseklik: 620 });
    await s.locator('[data-katilimci-kutusu="ben"]').waitFor({ timeout: 30_000 });
    // a speaking tile's ring has drawn pixels
    const boyali = (ad: string) =>
      s.locator(`[data-katilimci-kutusu="${ad}"] canvas`).evaluate((c: HTMLCanvasElement) => {
        const d = c.getContext('2d')!.getImageData(0, 0, c.width, c.height).data;
        let n = 0;
        for (let i = 3; i < d.length; i += 4) if (d[i] > 0) n++;
        return n;
      });
    await expect.poll(() => boyali('Bora Demir'), { timeout: 30_000 }).toBeGreaterThan(100);
    expect(await s.locator('[data-kutu-rozeti]').allInnerTexts()).toEqual(['Mikrofonu kapalı', 'Kulaklığı kapalı', 'Sende susturuldu']);
    await ekranGoruntusu(s, 'oda-gorunumleri');

    const arac = s.getByRole('toolbar', { name: 'Cihaz denetimleri' });
    await arac.getByLabel('Mikrofonu kapat').click();
    await s.locator('[data-katilimci-kutusu="ben"] [data-kutu-rozeti]').getByText('Mikrofonu kapalı').waitFor();
    await arac.getByLabel('Ekran paylaş').click();
    await arac.getByLabel('Paylaşım sesi: hangi uygulamaların sesi gidiyor').waitFor();
    await arac.getByLabel('Kamerayı aç').click({ button: 'right' });
    await s.getByRole('menuitemradio', { name: 'USB Kamera' }).click();
    await arac.getByLabel('Kamerayı kapat').waitFor();
    await ekranGoruntusu(s, 'oda-gorunumleri-paylasim');
  },
  SURE,
);
