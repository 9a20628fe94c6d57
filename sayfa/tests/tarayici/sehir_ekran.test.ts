// City discovery in Chromium against a real quvana-sunucu: a province chosen on the discover
// tab, the musicians of that province listed (hidden ones never) with their showcase
// instruments and the person menu, a friend request from the list.
import { expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;

const rig = ekranSuitesi({}, SURE);

rigTesti(
  'a province is chosen, its musicians are listed and one gets a friend request',
  async () => {
    const A = await hesapAc(rig, 'sehir-a@quvana.test', { username: 'sehira', fullName: 'Ayşe Yılmaz' });
    const B = await hesapAc(rig, 'sehir-b@quvana.test', { username: 'sehirb', fullName: 'Bora Demir', instrument: 'Bas Gitar', vitrin: ['Kontrbas', 'Ud'], sehir: 'İzmir' });
    const C = await hesapAc(rig, 'sehir-c@quvana.test', { username: 'sehirc', fullName: 'Cem Gizli', sehir: 'İzmir', sehirGizli: true });
    // a retry starts without the first run's request
    await A.a.belgeler.doc(`friendRequests/${A.uid}_${B.uid}`).delete().catch(() => undefined);

    const s = await anaEkranOlarak(rig, 'sehir-a@quvana.test', { genislik: 1280, yukseklik: 860 });
    await s.locator('[data-ana-sayfa]').waitFor({ timeout: 60_000 });
    await s.getByRole('tab', { name: 'Keşfet' }).click();
    const kart = s.locator('[data-sehir-kesfi]');
    await kart.getByText('Şehir seçilmedi').waitFor({ timeout: 30_000 });
    expect(await kart.getByRole('button', { name: 'Müzisyenleri Gör' }).isDisabled()).toBe(true);
    await kart.getByRole('button', { name: 'Şehir Seç' }).click();
    await kart.getByRole('combobox', { name: 'Şehir' }).selectOption('İzmir');
    await s.getByText('Şehir: İzmir').first().waitFor({ timeout: 30_000 });
    await kart.getByText('İzmir · aynı şehirdeki müzisyenler').waitFor();
    expect((await A.a.belgeler.doc(`users/${A.uid}`).get()).data()).toMatchObject({ sehir: 'İzmir' });
    await ekranGoruntusu(s, 'sehir-kesfi');

    // Without friends the home screen shows a few of them and leads to the discover tab.
    await s.getByRole('tab', { name: 'Arkadaşlar' }).click();
    const tanitim = s.locator('[data-yakindaki-tanitim]');
    await tanitim.getByRole('button', { name: 'Bora Demir kişisine arkadaşlık isteği gönder' }).waitFor({ timeout: 30_000 });
    expect(await tanitim.locator(`[data-yakindaki="${C.uid}"]`).count()).toBe(0);
    await tanitim.getByRole('button', { name: "Tümü Keşfet'te" }).click();

    await kart.getByRole('button', { name: 'Müzisyenleri Gör' }).click();
    const liste = s.locator('[data-yakindakiler]');
    await liste.getByText('İzmir — yakınındaki müzisyenler · 1').waitFor({ timeout: 30_000 });
    const b = liste.locator(`[data-yakindaki="${B.uid}"]`);
    // the tile shows the showcase instruments; a right click opens the person menu
    await b.getByText('Kontrbas • Ud').waitFor();
    await b.click({ button: 'right' });
    await s.getByRole('menu', { name: 'Bora Demir' }).waitFor();
    await s.locator('[data-menu-perdesi]').click({ position: { x: 5, y: 5 } });
    await s.getByRole('menu', { name: 'Bora Demir' }).waitFor({ state: 'detached' });
    expect(await liste.locator(`[data-yakindaki="${C.uid}"]`).count()).toBe(0);
    await ekranGoruntusu(s, 'sehir-yakindakiler');
    await b.getByRole('button', { name: 'Arkadaşlık isteği gönder' }).click();
    await b.getByText('İstek gönderildi').waitFor();
    await expect.poll(async () => (await A.a.belgeler.doc(`friendRequests/${A.uid}_${B.uid}`).get()).exists(), { timeout: 30_000 }).toBe(true);
    await s.getByRole('button', { name: 'Kapat' }).click();

    // "Paylaşma" takes the city away.
    await kart.getByRole('button', { name: 'Şehri Değiştir' }).click();
    await kart.getByRole('combobox', { name: 'Şehir' }).selectOption('');
    await s.getByText('Şehir kaldırıldı.').first().waitFor({ timeout: 30_000 });
    expect((await A.a.belgeler.doc(`users/${A.uid}`).get()).data()?.sehir).toBe('');
  },
  SURE,
);
