// Channel edits from two pages at once, in Chromium against a real quvana-sunucu: the owner
// renames a channel in the community settings from a prompt opened before an administrator
// renamed another channel from the sidebar and the channel radio queued an item; then both
// rename at the same moment. Every change survives.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import type { Arka } from '../../src/arka/index';
import { kanalRadyoDeposu } from '../../src/karaoke/radyo/radyoDeposu';
import type { SiraOgesi } from '../../src/karaoke/radyo/medya';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;
const rig = ekranSuitesi({}, SURE);

type Kayit = Record<string, unknown> & { id: string; name: string };
const kanallar = async (a: Arka, cid: string) => ((await a.belgeler.doc(`communities/${cid}`).get()).data()?.channels ?? []) as Kayit[];
const adlar = async (a: Arka, cid: string) => Object.fromEntries((await kanallar(a, cid)).map((k) => [k.id, k.name]));

// The owner's rename prompt in the settings' channel tab, left open.
async function ayarlardanAdlandir(s: Page, kanal: string) {
  const ayar = s.locator('[data-topluluk-ayarlari]');
  await ayar.locator(`[data-kanal="${kanal}"]`).getByRole('button', { name: 'Yeniden Adlandır' }).click();
  await s.getByPlaceholder('Kanalın yeni adı').waitFor();
}
// The administrator's rename from the sidebar's channel menu, up to the last key.
async function kenardanAdlandir(s: Page, kanal: string, ad: string) {
  await s.locator(`[data-kanal="${kanal}"]`).click({ button: 'right' });
  await s.getByRole('menuitem', { name: 'Yeniden Adlandır' }).click();
  await s.getByLabel('Kanal adı').fill(ad);
}

rigTesti('a rename from a prompt opened earlier and renames at the same moment keep the other edits and the radio', async () => {
  const A = await hesapAc(rig, 'kanal-duz-a@quvana.test', { username: 'ayse', fullName: 'Ayşe' });
  const B = await hesapAc(rig, 'kanal-duz-b@quvana.test', { username: 'bora', fullName: 'Bora' });
  const cid = `kd${Date.now().toString(36)}`;
  const id = (ad: string) => `${cid}-${ad}`;
  await A.a.belgeler.doc(`communities/${cid}`).set({
    name: 'Düzen Grubu', shortName: 'DZN', ownerId: A.uid, members: [A.uid, B.uid], admins: [B.uid], memberCount: 2,
    channels: [{ id: id('jam'), name: 'jam', type: 'voice' }, { id: id('sohbet'), name: 'sohbet', type: 'text' }, { id: id('ikinci'), name: 'ikinci', type: 'text' }],
  });
  const sayfa = async (email: string) => {
    const s = await anaEkranOlarak(rig, email, { genislik: 1280, yukseklik: 800 });
    await s.locator(`[data-topluluk="${cid}"]`).click();
    await s.locator(`[data-kanal="${id('ikinci')}"]`).waitFor();
    return s;
  };
  const [sa, sb] = [await sayfa('kanal-duz-a@quvana.test'), await sayfa('kanal-duz-b@quvana.test')];
  await sa.locator('[data-kenar-basligi]').click();
  await sa.getByRole('menuitem', { name: 'Topluluk Ayarları' }).click();
  await sa.getByRole('tab', { name: 'Kanal Ayarları' }).click();

  // The owner's prompt is open while the administrator renames and the radio queues an item.
  await ayarlardanAdlandir(sa, id('sohbet'));
  await kenardanAdlandir(sb, id('ikinci'), 'duyurular');
  await sb.getByLabel('Kanal adı').press('Enter');
  await expect.poll(async () => (await adlar(A.a, cid))[id('ikinci')]).toBe('duyurular');
  const oge: SiraOgesi = { id: 'parca-1', title: 'Gece', artist: '', thumbnail: '', platform: 'ses', duration: 30 };
  expect(await kanalRadyoDeposu(A.a.belgeler, cid, id('jam')).guncelle((c, sira) => ({ calar: c, sira: [...sira, oge] }))).toBe(true);
  await sa.getByPlaceholder('Kanalın yeni adı').fill('genel');
  await sa.getByRole('button', { name: 'Kaydet', exact: true }).click();
  await sa.getByText('Kanal adı "genel" olarak değiştirildi.').first().waitFor();
  expect(await adlar(A.a, cid)).toEqual({ [id('jam')]: 'jam', [id('sohbet')]: 'genel', [id('ikinci')]: 'duyurular' });
  expect((await kanallar(A.a, cid))[0].mediaQueue).toEqual([oge]);

  // Both press at the same moment.
  await ayarlardanAdlandir(sa, id('jam'));
  await sa.getByPlaceholder('Kanalın yeni adı').fill('prova');
  await kenardanAdlandir(sb, id('sohbet'), 'lobi');
  await Promise.all([sa.getByRole('button', { name: 'Kaydet', exact: true }).click(), sb.getByLabel('Kanal adı').press('Enter')]);
  await expect.poll(() => adlar(A.a, cid)).toEqual({ [id('jam')]: 'prova', [id('sohbet')]: 'lobi', [id('ikinci')]: 'duyurular' });
  expect((await kanallar(A.a, cid))[0].mediaQueue).toEqual([oge]);
  await sa.getByText('Kanal adı "prova" olarak değiştirildi.').first().waitFor();
  await sb.getByText('Kanal adı "lobi" olarak değiştirildi.').first().waitFor();
  await ekranGoruntusu(sa, 'kanal-duzenleme-ayarlar');
}, SURE);
