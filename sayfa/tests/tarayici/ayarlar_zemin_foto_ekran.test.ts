// A photo of one's own as the window background, in Chromium against quvana-sunucu: the picked
// picture is shrunk to 960 px, blurred, uploaded as JPEG under "zemin", applied, stored and
// written to the profile; a file that is no picture is refused with its message.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import type { Arka } from '../../src/arka';
import { ekranGoruntusu, ekranOlarak, hesapAc, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const BEKLE = { timeout: 30_000 };
const EPOSTA = 'zemin@ornek.test';

describe.skipIf(!rigVar)('settings: photo background', () => {
  const rig = ekranSuitesi({}, 240_000);
  let a: Arka;
  let uid: string;
  let sayfa: Page;

  beforeAll(async () => {
    ({ a, uid } = await hesapAc(rig, EPOSTA, { username: 'zeminci', isConfigured: true }));
    sayfa = await ekranOlarak(rig, EPOSTA, 'ayarlar-zemin', { yukseklik: 1100 });
    await sayfa.locator('[data-zemin-karti="foto"]').waitFor(BEKLE);
  }, 240_000);
  afterAll(async () => {
    a?.kapat();
  });

  const sec = async (dosya: { name: string; mimeType: string; buffer: Buffer }) => {
    const [secici] = await Promise.all([sayfa.waitForEvent('filechooser', BEKLE), sayfa.locator('[data-zemin-karti="foto"]').click()]);
    await secici.setFiles(dosya);
  };

  test('a file that is no picture is refused with its message', async () => {
    await sec({ name: 'not.txt', mimeType: 'text/plain', buffer: Buffer.from('merhaba') });
    await sayfa.getByText('Lütfen bir görsel dosyası seç.').waitFor(BEKLE);
    expect(await sayfa.evaluate(() => document.documentElement.getAttribute('data-zemin-aktif'))).toBe('tema');
  });

  test('a picture becomes the background: shrunk, blurred, uploaded, stored and written to the profile', async () => {
    // 1600×900: red left half, blue right half
    const png = await sayfa.evaluate(() => {
      const c = document.createElement('canvas');
      c.width = 1600;
      c.height = 900;
      const b = c.getContext('2d')!;
      b.fillStyle = '#d02020';
      b.fillRect(0, 0, 800, 900);
      b.fillStyle = '#2040d0';
      b.fillRect(800, 0, 800, 900);
      return c.toDataURL('image/png').split(',')[1];
    });
    await sec({ name: 'foto.png', mimeType: 'image/png', buffer: Buffer.from(png, 'base64') });
    await expect.poll(() => sayfa.evaluate(() => document.documentElement.getAttribute('data-zemin-aktif')), BEKLE).toBe('foto');
    const kayit = JSON.parse((await sayfa.evaluate(() => localStorage.getItem('quvana_zemin_foto')))!) as { url: string; koyu: string[]; vurgu: string };
    expect(kayit.url).toMatch(/^http:\/\/127\.0\.0\.1:\d+\//);
    expect(kayit.koyu).toHaveLength(3);
    expect(kayit.vurgu).toMatch(/^\d{1,3} \d{1,3}% 62%$/);
    expect(await sayfa.evaluate(() => localStorage.getItem('quvana_zemin'))).toBe('foto');
    // the uploaded image: a 960 px wide JPEG whose middle column is blurred between red and blue
    const resim = await sayfa.evaluate(async (u) => {
      const r = await fetch(u);
      const b = await createImageBitmap(await r.blob());
      const c = new OffscreenCanvas(b.width, b.height);
      const x = c.getContext('2d')!;
      x.drawImage(b, 0, 0);
      return { tur: r.headers.get('content-type'), en: b.width, boy: b.height, orta: Array.from(x.getImageData(480, 270, 1, 1).data) };
    }, kayit.url);
    expect(resim.tur).toContain('image/jpeg');
    expect([resim.en, resim.boy]).toEqual([960, 540]);
    expect(resim.orta[0]).toBeGreaterThan(60);
    expect(resim.orta[2]).toBeGreaterThan(60);
    await expect.poll(async () => (await a.belgeler.doc(`users/${uid}`).get()).data()?.zemin, BEKLE).toBe('foto');
    expect((await a.belgeler.doc(`users/${uid}`).get()).data()?.zeminFoto).toEqual(kayit);
    expect(await sayfa.evaluate(() => getComputedStyle(document.body).backgroundImage)).toContain(kayit.url);
    await sayfa.getByRole('button', { name: 'Başka Fotoğraf Seç' }).waitFor(BEKLE);
    await sayfa.locator('[data-zemin-karti="foto"]').scrollIntoViewIfNeeded();
    await ekranGoruntusu(sayfa, 'ayarlar-zemin-foto');

    // another background keeps the photo, which comes back without a new pick
    await sayfa.locator('[data-zemin-karti="yok"]').click();
    await expect.poll(() => sayfa.evaluate(() => document.documentElement.getAttribute('data-zemin-aktif')), BEKLE).toBe('yok');
    await sayfa.locator('[data-zemin-karti="foto"]').click();
    await expect.poll(() => sayfa.evaluate(() => document.documentElement.getAttribute('data-zemin-aktif')), BEKLE).toBe('foto');
  });
});
