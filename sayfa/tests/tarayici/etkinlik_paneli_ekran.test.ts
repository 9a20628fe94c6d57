// The event panel in Chromium against a real quvana-sunucu: the community's owner starts an
// event, makes themself the musician and opens the poll; a member's page sees it read-only,
// the member votes in the end-of-concert dialog, the owner's 15 s count shows the vote, and
// the results close the poll.
import { afterAll, expect } from 'vitest';
import type { Page } from 'playwright-core';
import type { Arka } from '../../src/arka';
import { ekranGoruntusu, ekranOlarak, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;
const BEKLE = { timeout: 30_000 };
const rig = ekranSuitesi({}, SURE);
const kapanacak: Arka[] = [];
afterAll(() => kapanacak.forEach((a) => a.kapat()));

rigTesti(
  'the owner starts the event, gives a role and opens the poll; a member votes and the count shows it',
  async () => {
    const A = await hesapAc(rig, 'etkinlik-a@quvana.test', { username: 'duzenci', fullName: 'Deniz Düzen' });
    const B = await hesapAc(rig, 'etkinlik-b@quvana.test', { username: 'dinleyen', fullName: 'Bora Dinler' });
    kapanacak.push(A.a, B.a);
    const topluluk = `et${Date.now().toString(36)}`;
    const kanal = `${topluluk}-konser`;
    await A.a.belgeler.doc(`communities/${topluluk}`).set({ name: 'Etkinlik Grubu', ownerId: A.uid, admins: [A.uid], members: [A.uid, B.uid] });
    const ekran = `etkinlik-paneli&topluluk=${topluluk}&kanal=${kanal}`;
    const sa = await ekranOlarak(rig, 'etkinlik-a@quvana.test', ekran, { yukseklik: 900 });
    const panel = (s: Page) => s.locator('[data-etkinlik-paneli]');
    await panel(sa).getByText('Etkinlik Başlamadı').waitFor(BEKLE);

    // the owner runs the community: starts the event, which creates the document
    await panel(sa).getByRole('button', { name: 'Etkinliği Başlat' }).click();
    await panel(sa).getByText('Etkinlik Sürüyor').waitFor(BEKLE);
    const satir = (s: Page, uid: string) => panel(s).locator(`[data-ekip-kisi="${uid}"]`);
    await satir(sa, A.uid).getByRole('button', { name: 'Müzisyen' }).click();
    await expect.poll(() => satir(sa, A.uid).getByRole('button', { name: 'Müzisyen' }).getAttribute('aria-pressed'), BEKLE).toBe('true');
    const belge = async () => (await A.a.belgeler.doc(`communities/${topluluk}/sahneEtkinligi/${kanal}`).get()).data();
    expect(await belge()).toMatchObject({ aktif: true, mekan: 'kulup', roller: { muzisyen: [A.uid] } });

    // the member's page: read-only, the organiser chip not offered
    const sb = await ekranOlarak(rig, 'etkinlik-b@quvana.test', ekran, { yukseklik: 900 });
    await panel(sb).getByText('Etkinlik Sürüyor').waitFor(BEKLE);
    await panel(sb).getByText('Rolleri topluluk yöneticisi ya da düzenleyen dağıtır.').waitFor();
    expect(await panel(sb).getByRole('button', { name: 'Etkinliği Bitir' }).count()).toBe(0);
    expect(await satir(sb, B.uid).getByRole('button', { name: 'Düzenleyen' }).count()).toBe(0);
    // and the server refuses a member who writes the role anyway
    await expect(B.a.belgeler.doc(`communities/${topluluk}/sahneEtkinligi/${kanal}`).update({ 'roller.duzenleyen': [B.uid] })).rejects.toBeTruthy();

    // the poll: counted at once, the member's vote shows within one 15 s round
    await panel(sa).getByRole('button', { name: 'Puanlamayı Başlat' }).click();
    await panel(sa).getByText('Puanlama açık · 0 oy').waitFor(BEKLE);
    await panel(sb).getByText('Puanlama açık').waitFor(BEKLE);
    const tur = ((await belge())?.oylama as { tur: string }).tur;
    // the member rates the musician in the end-of-concert dialog; the musician gets none
    const oyPenceresi = sb.getByRole('dialog', { name: 'Konser Bitti!' });
    await oyPenceresi.waitFor(BEKLE);
    expect(await sa.getByRole('dialog', { name: 'Konser Bitti!' }).count()).toBe(0);
    await oyPenceresi.getByRole('button', { name: '4 yıldız' }).click();
    await ekranGoruntusu(sb, 'konser-puanlama');
    await oyPenceresi.getByRole('button', { name: 'Puanları Gönder' }).click();
    await oyPenceresi.waitFor({ state: 'detached', ...BEKLE });
    expect((await B.a.belgeler.doc(`communities/${topluluk}/sahneEtkinligi/${kanal}/puanlar/${tur}_${B.uid}`).get()).data())
      .toMatchObject({ tur, oyveren: B.uid, puan: '4' });
    await panel(sa).getByText('Puanlama açık · 1 oy').waitFor({ timeout: 20_000 });
    await ekranGoruntusu(sa, 'etkinlik-paneli-puanlama');

    await panel(sa).getByRole('button', { name: 'Bitir ve Sonuçları Göster' }).click();
    await panel(sb).locator('[data-puanlama-sonuclari]').getByText('4,0 · 1').waitFor(BEKLE);
    expect(await panel(sb).locator('[data-puanlama-sonuclari]').innerText()).toContain('Deniz Düzen');
    // everybody sees the results once, the musician too
    for (const s of [sb, sa]) {
      const sonuc = s.getByRole('dialog', { name: 'Puanlama Sonuçları' });
      await sonuc.getByText('4.0 · 1 oy').waitFor(BEKLE);
      if (s === sb) await ekranGoruntusu(sb, 'konser-sonuclari');
      await sonuc.getByRole('button', { name: 'Tamam' }).click();
      await sonuc.waitFor({ state: 'detached', ...BEKLE });
    }

    // the badge, then ending the event keeps poll and badge
    await panel(sa).getByRole('button', { name: 'Rozet Dağıt · 2' }).click();
    await panel(sb).locator('[data-rozet-ozeti]').waitFor(BEKLE);
    await panel(sa).getByRole('button', { name: 'Etkinliği Bitir' }).click();
    await panel(sb).getByText('Etkinlik Başlamadı').waitFor(BEKLE);
    expect(await belge()).toMatchObject({ aktif: false, oylama: { acik: false, sayilar: [1] }, rozet: { ad: 'Cuma Konseri', katilanlar: { [A.uid]: 'muzisyen', [B.uid]: 'dinleyici' } } });
    await ekranGoruntusu(sa, 'etkinlik-paneli-yonetici');
    await ekranGoruntusu(sb, 'etkinlik-paneli-uye');
  },
  SURE,
);
