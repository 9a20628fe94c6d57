// The project board in Chromium against a real quvana-sunucu: an ad published from the home
// screen's "Proje Bul" stays in review, a moderator approves it, another musician applies, the
// publisher accepts from the bell and the applicant sees the decision and joins the project.
import { expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { ilanOnayla } from '../../src/topluluk/projeIslemleri';
import { ilanOku } from '../../src/topluluk/projeler';

const SURE = 240_000;

const rig = ekranSuitesi({}, SURE);

rigTesti(
  'an ad is published, approved, applied to and the application accepted from the bell',
  async () => {
    const A = await hesapAc(rig, 'pano-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const B = await hesapAc(rig, 'pano-b@quvana.test', { username: 'bora', fullName: 'Bora Demir', instrument: 'Piyano' });
    const Y = await hesapAc(rig, 'pano-y@quvana.test'); // a retry may not rewrite an administrator's profile
    await rig.sunucu.yonetici(Y.uid);
    const baslik = `Caz Trio ${Date.now().toString(36)}`; // a retry publishes its own ad

    const sa = await anaEkranOlarak(rig, 'pano-a@quvana.test', { genislik: 1280, yukseklik: 900 });
    const sb = await anaEkranOlarak(rig, 'pano-b@quvana.test', { genislik: 1280, yukseklik: 900 });
    for (const s of [sa, sb]) {
      await s.locator('[data-ana-sayfa]').waitFor({ timeout: 60_000 });
      await s.getByRole('button', { name: 'Proje Bul' }).click();
      await s.locator('[data-proje-panosu]').waitFor({ timeout: 60_000 });
    }

    // Publishing: the form's checks, then the ad in review with its project community.
    await sa.getByRole('button', { name: 'İlan Yayınla' }).click();
    const form = sa.locator('[data-ilan-formu]');
    await form.getByPlaceholder('Örn: Blues Rock Albümüne Davulcu Arayışı').fill(baslik);
    await form.getByPlaceholder('Projenizden bahsedin, nasıl bir ekip aradığınızı yazın...').fill('Haftada bir prova, standartlar.');
    await form.getByRole('button', { name: 'İlanı Panoya Gönder' }).click();
    await sa.getByText('En az bir aranan enstrüman seç.').first().waitFor({ timeout: 30_000 });
    await form.locator('fieldset').nth(0).getByRole('button', { name: 'Davul', exact: true }).click();
    const aranan = form.locator('fieldset').nth(1);
    expect(await aranan.getByRole('button', { name: 'Davul', exact: true }).isDisabled()).toBe(true);
    await aranan.getByRole('button', { name: 'Piyano', exact: true }).click();
    await aranan.getByRole('button', { name: '+ Piyano' }).waitFor();
    await ekranGoruntusu(sa, 'proje-ilan-formu');
    await form.getByRole('button', { name: 'İlanı Panoya Gönder' }).click();
    await sa.getByText('İlanın incelemeye alındı.').first().waitFor({ timeout: 30_000 });
    const kartA = sa.locator('[data-ilan]', { hasText: baslik });
    await kartA.locator('[data-incelemede]').waitFor({ timeout: 30_000 });
    const ilanlar = (await A.a.db.ref('project_ads').get()).val() as Record<string, unknown>;
    const id = Object.keys(ilanlar).find((k) => ilanOku(k, ilanlar[k]).title === baslik)!;
    const ilan = ilanOku(id, ilanlar[id]);
    expect(ilan).toMatchObject({ creatorId: A.uid, durum: 'bekliyor', instrumentsNeeded: ['Piyano'], instrumentsFilled: ['Davul'], communityId: `proje-${id}` });
    expect((await A.a.belgeler.doc(`communities/proje-${id}`).get()).data()).toMatchObject({ ownerId: A.uid, members: [A.uid], fromProjectAd: id });

    // In review the other musician does not see it; the publisher cannot approve it, a moderator can.
    const kartB = sb.locator('[data-ilan]', { hasText: baslik });
    expect(await kartB.count()).toBe(0);
    await expect(A.a.db.ref(`project_ads/${id}/durum`).set('onayli')).rejects.toBeTruthy();
    expect(await ilanOnayla(Y.a, ilan, Y.uid)).toBe(true);
    await kartA.locator('[data-incelemede]').waitFor({ state: 'detached', timeout: 30_000 });

    // Applying: the button turns into "Başvuruldu"; the publisher's bell offers the decision.
    await kartB.getByRole('button', { name: 'Projeye Katıl' }).click();
    await sb.getByText('Başvurun iletildi. İlan sahibine bildirim ve mesaj gitti.').first().waitFor({ timeout: 30_000 });
    await kartB.getByRole('button', { name: 'Başvuruldu' }).waitFor({ timeout: 30_000 });
    await kartA.locator(`[data-basvuran="${B.uid}"]`).getByText('Bora Demir — Piyano').waitFor({ timeout: 30_000 });
    await ekranGoruntusu(sa, 'proje-panosu-sahip');
    // "Profilini gör" opens the applicant's person card
    await kartA.locator(`[data-basvuran="${B.uid}"]`).getByRole('button', { name: 'Profilini gör' }).click();
    await sa.locator(`[data-kisi-profil-karti="${B.uid}"]`).getByRole('heading', { name: 'Bora Demir' }).waitFor({ timeout: 30_000 });
    await sa.keyboard.press('Escape');
    await sa.locator('[data-kisi-profil-karti]').waitFor({ state: 'detached', timeout: 30_000 });

    await sa.locator('[data-zil]').click();
    const oge = sa.locator('[data-zil-ogesi^="bildirim:"]', { hasText: 'Projene başvuru geldi' });
    await oge.getByText(`Bora Demir (Piyano) — "${baslik}"`).waitFor({ timeout: 30_000 });
    await ekranGoruntusu(sa, 'proje-zil');
    await oge.getByRole('button', { name: 'Kabul Et' }).click();
    await sa.getByText('Bora Demir projeye eklendi.').first().waitFor({ timeout: 30_000 });
    await oge.waitFor({ state: 'detached', timeout: 30_000 });
    await sa.locator('[data-popover-perde]').click({ position: { x: 10, y: 400 } });
    await kartA.locator(`[data-basvuran="${B.uid}"]`).getByText('Kabul edildi').waitFor({ timeout: 30_000 });

    // The applicant sees the decision on the card, in a notification and in the project community.
    await kartB.locator('[data-basvuru-sonucu]').getByText('Başvurun kabul edildi.').waitFor({ timeout: 30_000 });
    const bildirimler = Object.values(((await B.a.db.ref(`notifications/${B.uid}`).get()).val() ?? {}) as Record<string, { title: string; body: string }>);
    expect(bildirimler).toContainEqual(expect.objectContaining({ title: 'Başvurun kabul edildi', body: `"${baslik}"` }));
    expect((await B.a.belgeler.doc(`communities/proje-${id}`).get()).data()?.members).toEqual([A.uid, B.uid]);
    await expect(B.a.db.ref(`project_ads/${id}/decisions/${B.uid}`).set({ status: 'rejected', at: 1 })).rejects.toBeTruthy();
    await ekranGoruntusu(sb, 'proje-panosu-basvuran');
    await kartB.getByRole('button', { name: 'Topluluğa git' }).click();
    await sb.locator('[data-proje-panosu]').waitFor({ state: 'detached', timeout: 30_000 });
  },
  SURE,
);
