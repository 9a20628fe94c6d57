// The image cropper in Chromium: the applied picture is 256 px square, a JPEG with black
// corners for the round profile photo, a PNG with clear corners for a transparent picture;
// resetting after a drag frames the picture as at the start.
import { beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const BEKLE = { timeout: 30_000 };

// Size and RGBA of the corners and the centre of the applied picture.
async function cikti(sayfa: Page) {
  const img = sayfa.locator('img[data-kirpici-cikti]');
  await img.waitFor(BEKLE);
  return img.evaluate(async (e: HTMLImageElement) => {
    await e.decode();
    const t = document.createElement('canvas');
    t.width = e.naturalWidth;
    t.height = e.naturalHeight;
    const c = t.getContext('2d')!;
    c.drawImage(e, 0, 0);
    const p = (x: number, y: number) => [...c.getImageData(x, y, 1, 1).data];
    const s = t.width - 2;
    return {
      tur: e.dataset.kirpiciCikti,
      boyut: [t.width, t.height],
      koseler: [p(1, 1), p(s, 1), p(1, s), p(s, s)],
      orta: p(t.width / 2, t.height / 2),
    };
  });
}

describe.skipIf(!rigVar)('image cropper', () => {
  const rig = ekranSuitesi({}, 240_000);
  let sayfa: Page;
  beforeAll(async () => {
    sayfa = await rig.ac('kirpici', { yukseklik: 820 });
  }, 240_000);

  test('round profile photo: JPEG, black corners, the picture in the middle; reset undoes a drag', async () => {
    await sayfa.getByRole('button', { name: 'Profil fotoğrafı (daire, JPEG)' }).click();
    const surgu = sayfa.getByLabel('Yakınlaştırma');
    // 480 x 360: the height fills the preview, zoom 320 / 360
    await expect.poll(async () => Number(await surgu.inputValue()), BEKLE).toBeCloseTo(((320 / 360 - 0.5) / 3.5) * 100, 0);
    await ekranGoruntusu(sayfa, 'profil-kirpici');
    // the preview dims only outside the mask: its centre shows the picture as the output does
    const onizleme = await sayfa.locator('[data-kirpici-tuval]').evaluate((t: HTMLCanvasElement) => [...t.getContext('2d')!.getImageData(160, 160, 1, 1).data]);
    await sayfa.getByRole('button', { name: 'Uygula' }).click();
    const ilk = await cikti(sayfa);
    expect(onizleme.slice(0, 3).map((v, i) => Math.abs(v - ilk.orta[i]) < 12)).toEqual([true, true, true]);
    expect(ilk.tur).toBe('image/jpeg');
    expect(ilk.boyut).toEqual([256, 256]);
    for (const k of ilk.koseler) for (const v of k.slice(0, 3)) expect(v).toBeLessThan(16);
    expect(Math.max(...ilk.orta.slice(0, 3))).toBeGreaterThan(80);

    await sayfa.getByRole('button', { name: 'Profil fotoğrafı (daire, JPEG)' }).click();
    const tuval = (await sayfa.locator('[data-kirpici-tuval]').boundingBox())!;
    await sayfa.mouse.move(tuval.x + 160, tuval.y + 160);
    await sayfa.mouse.down();
    await sayfa.mouse.move(tuval.x + 300, tuval.y + 200, { steps: 5 });
    await sayfa.mouse.up();
    await sayfa.getByRole('button', { name: 'Sıfırla' }).first().click();
    await sayfa.getByRole('button', { name: 'Uygula' }).click();
    await expect.poll(async () => (await cikti(sayfa)).orta.map((v, i) => Math.abs(v - ilk.orta[i]) < 12), BEKLE).toEqual([true, true, true, true]);
  });

  test('transparent community picture: PNG, clear corners, opaque centre', async () => {
    await sayfa.getByRole('button', { name: 'Topluluk resmi (saydam, PNG)' }).click();
    await sayfa.locator('[data-kirpici]').getByText('Görseli Düzenle').waitFor(BEKLE);
    await ekranGoruntusu(sayfa, 'profil-kirpici-saydam');
    await sayfa.getByRole('button', { name: 'Uygula' }).click();
    await expect.poll(async () => (await cikti(sayfa)).tur, BEKLE).toBe('image/png');
    const c = await cikti(sayfa);
    expect(c.boyut).toEqual([256, 256]);
    for (const k of c.koseler) expect(k[3]).toBe(0);
    expect(c.orta[3]).toBe(255);
  });
});
