// Presence in Chromium against a real quvana-sunucu: a member who opens the app shows online
// to the others, and offline again once their page is gone.
import { expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;

const rig = ekranSuitesi({}, SURE);

rigTesti(
  'another member shows online while their app is open, offline after it closes',
  async () => {
    const A = await hesapAc(rig, 'varlik-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const B = await hesapAc(rig, 'varlik-b@quvana.test', { username: 'bora', fullName: 'Bora Demir' });
    await A.a.belgeler.doc('communities/grup').set({
      name: 'Prova Grubu', shortName: 'PRV', ownerId: A.uid, members: [A.uid, B.uid], admins: [],
      channels: [{ id: 'k-genel', name: 'genel', type: 'text' }],
    });

    const sa = await anaEkranOlarak(rig, 'varlik-a@quvana.test', { genislik: 1280, yukseklik: 800 });
    await sa.locator('[data-topluluk="grup"]').click();
    await sa.locator('[data-kenar-basligi]').click();
    await sa.getByRole('menuitem', { name: 'Topluluk Ayarları' }).click();
    await sa.getByRole('tab', { name: 'Üye Yönetimi' }).click();
    const durum = (uid: string) => sa.locator(`[data-uye="${uid}"] [data-durum]`).getAttribute('data-durum');
    await expect.poll(() => durum(A.uid), { timeout: 60_000 }).toBe('online');
    await expect.poll(() => durum(B.uid), { timeout: 60_000 }).toBe('offline');

    const sb = await anaEkranOlarak(rig, 'varlik-b@quvana.test', { genislik: 1280, yukseklik: 800 });
    await expect.poll(() => durum(B.uid), { timeout: 60_000 }).toBe('online');
    await ekranGoruntusu(sa, 'varlik-uyeler');

    await sb.context().close();
    await expect.poll(() => durum(B.uid), { timeout: 60_000 }).toBe('offline');
  },
  SURE,
);
