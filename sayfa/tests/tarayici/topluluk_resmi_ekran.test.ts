// The community picture in Chromium against a real quvana-sunucu: a chosen picture with clear
// parts opens the cropper as a rounded square, and what is stored is the 256 px PNG it made,
// its corners clear, never the chosen file as it was.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;
const rig = ekranSuitesi({}, SURE);
const BEKLE = { timeout: 30_000 };

// A 480 x 360 PNG: an opaque block in the middle, clear around it.
const secilenResim = (s: Page) =>
  s.evaluate(() => {
    const t = document.createElement('canvas');
    t.width = 480;
    t.height = 360;
    const c = t.getContext('2d')!;
    c.fillStyle = '#d03030';
    c.fillRect(80, 40, 320, 280);
    return t.toDataURL('image/png').split(',')[1];
  });

// Size, type and the alpha of a corner, a point near it and the centre of a stored picture (its bytes handed to
// the page as a data address, so the canvas may read them).
async function resimOlcusu(s: Page, adres: string) {
  const veri = adres.startsWith('data:') ? adres : await (async () => {
    const y = await fetch(adres);
    return `data:${y.headers.get('content-type')};base64,${Buffer.from(await y.arrayBuffer()).toString('base64')}`;
  })();
  return s.evaluate(async (v) => {
    const r = new Image();
    r.src = v;
    await r.decode();
    const t = document.createElement('canvas');
    t.width = r.naturalWidth;
    t.height = r.naturalHeight;
    const c = t.getContext('2d')!;
    c.drawImage(r, 0, 0);
    const alfa = (x: number, y: number) => c.getImageData(x, y, 1, 1).data[3];
    // (30, 30) lies inside the rounded square's corner arc but outside a circle
    return { tur: v.slice(5, v.indexOf(';')), boyut: [t.width, t.height], kose: alfa(1, 1), koseIci: alfa(30, 30), orta: alfa(t.width / 2, t.height / 2) };
  }, veri);
}

rigTesti('a chosen community picture is stored as the cropper made it', async () => {
  const A = await hesapAc(rig, 'topluluk-resmi@quvana.test', { username: 'resimci', fullName: 'Resimci' });
  const cid = `tr${Date.now().toString(36)}`;
  await A.a.belgeler.doc(`communities/${cid}`).set({
    name: 'Resim Grubu', shortName: 'RG', ownerId: A.uid, members: [A.uid], admins: [A.uid], memberCount: 1,
    channels: [{ id: `${cid}-sohbet`, name: 'sohbet', type: 'text' }],
  });
  const s = await anaEkranOlarak(rig, 'topluluk-resmi@quvana.test', { genislik: 1280, yukseklik: 800 });
  await s.locator(`[data-topluluk="${cid}"]`).click();
  await s.locator('[data-kenar-basligi]').click();
  await s.getByRole('menuitem', { name: 'Topluluk Ayarları' }).click();
  await s.locator('[data-topluluk-ayarlari]').waitFor();

  await s.locator('[data-topluluk-dosya]').setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: Buffer.from(await secilenResim(s), 'base64') });
  const kirpici = s.locator('[data-kirpici]');
  await kirpici.getByText('Topluluk Fotoğrafını Düzenle').waitFor(BEKLE);
  await ekranGoruntusu(s, 'topluluk-resmi-kirpici');
  await kirpici.getByRole('button', { name: 'Uygula' }).click();
  await kirpici.waitFor({ state: 'detached', ...BEKLE });
  await s.getByRole('button', { name: 'Değişiklikleri Kaydet' }).click();
  await s.getByText('Topluluk ayarları güncellendi.').waitFor(BEKLE);
  await ekranGoruntusu(s, 'topluluk-resmi');

  const avatar = String((await A.a.belgeler.doc(`communities/${cid}`).get()).data()?.avatar ?? '');
  expect(avatar).not.toBe('');
  const o = await resimOlcusu(s, avatar);
  expect(o).toEqual({ tur: 'image/png', boyut: [256, 256], kose: 0, koseIci: 255, orta: 255 });
  A.a.kapat();
}, SURE);
