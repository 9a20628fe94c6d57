// The personal store in Chromium against a real quvana-sunucu: a nickname and quick access
// items chosen on one page of a user show on another page of the same user.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;

const rig = ekranSuitesi({}, SURE);

const menuSec = async (s: Page, hedef: string, oge: string) => {
  await s.locator(hedef).click({ button: 'right' });
  await s.getByRole('menu').getByText(oge, { exact: true }).click();
};
const hizliErisim = async (s: Page) => {
  await s.locator('[data-hizli-erisim]').click();
  const menu = s.locator('[data-hizli-erisim-menusu]');
  await menu.waitFor({ timeout: 10_000 });
  const gruplar = await menu.locator('[data-hizli-erisim-grubu]').evaluateAll((l) =>
    l.map((g) => [g.getAttribute('data-hizli-erisim-grubu'), [...g.querySelectorAll('[data-hizli-erisim-ogesi] .truncate')].map((x) => x.textContent)]),
  );
  await s.keyboard.press('Escape');
  return gruplar;
};

rigTesti(
  'a nickname and quick access items made on one page reach another page of the same user',
  async () => {
    const A = await hesapAc(rig, 'kisisel-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const B = await hesapAc(rig, 'kisisel-b@quvana.test', { username: 'bora', fullName: 'Bora Demir' });
    await A.a.belgeler.doc('communities/kisisel').set({
      name: 'Kayıt Grubu', shortName: 'KAY', ownerId: A.uid, members: [A.uid, B.uid], admins: [],
      channels: [{ id: 'k-genel', name: 'genel', type: 'text' }, { id: 'k-prova', name: 'Prova', type: 'voice' }],
    });
    await B.a.db.ref('rooms/k-prova/voice_peers/bora-es').set({ accountId: B.uid, userName: 'Bora Demir', userUsername: 'bora' });

    const s1 = await anaEkranOlarak(rig, 'kisisel-a@quvana.test', { genislik: 1280, yukseklik: 800 });
    const s2 = await anaEkranOlarak(rig, 'kisisel-a@quvana.test', { genislik: 1280, yukseklik: 800 });
    for (const s of [s1, s2]) await s.locator('[data-topluluk="kisisel"]').click();
    const kisi = (s: Page) => s.locator('[data-ses-kisisi="bora-es"]');
    await expect.poll(() => kisi(s1).innerText(), { timeout: 60_000 }).toBe('Bora');
    expect(await hizliErisim(s1)).toEqual([]);
    await s1.getByText('Henüz bir şey eklemedin.', { exact: false }).count();

    await menuSec(s1, '[data-ses-kisisi="bora-es"]', 'Takma Ad Ver');
    await s1.getByPlaceholder('Takma ad').fill('Basçı');
    await s1.getByRole('button', { name: 'Kaydet' }).click();
    await expect.poll(() => kisi(s1).innerText(), { timeout: 30_000 }).toBe('Basçı');
    await menuSec(s1, '[data-ses-kisisi="bora-es"]', 'Hızlı Erişime Ekle');
    await menuSec(s1, '[data-kanal="k-genel"]', 'Hızlı Erişime Ekle');
    const beklenen = [['Kişiler', ['Basçı']], ['Kayıt Grubu', ['genel']]];
    await expect.poll(() => hizliErisim(s1), { timeout: 30_000 }).toEqual(beklenen);
    await s1.locator('[data-hizli-erisim]').click();
    await ekranGoruntusu(s1, 'hizli-erisim');
    await s1.keyboard.press('Escape');

    // the other page of the same user follows through the account's copy
    await expect.poll(() => kisi(s2).innerText(), { timeout: 60_000 }).toBe('Basçı');
    await expect.poll(() => hizliErisim(s2), { timeout: 30_000 }).toEqual(beklenen);

    // a text channel opens from the menu; removing an item there reaches the first page
    await s2.locator('[data-topluluk="home"], [aria-label="Ana Sayfa"]').first().click();
    await s2.locator('[data-hizli-erisim]').click();
    await s2.locator('[data-hizli-erisim-ogesi="k-genel"]').click();
    await s2.locator('[data-sohbet-paneli]').waitFor({ timeout: 30_000 });
    await s2.locator('[data-hizli-erisim]').click();
    await s2.getByRole('button', { name: 'Basçı Hızlı Erişimden kaldır' }).click();
    await s2.keyboard.press('Escape');
    await expect.poll(() => hizliErisim(s1), { timeout: 30_000 }).toEqual([['Kayıt Grubu', ['genel']]]);
    await s1.context().close();
    await s2.context().close();
  },
  SURE,
);
