// Friends in Chromium against a real quvana-sunucu with two people: a request sent from the
// home screen, shown in the other's bell and pending tab, accepted there, both home screens
// list the friend, the communities tab invites them into a community, removing takes both entries away; the home screen opens the teacher's lesson call.
import { expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { projeToplulugu } from '../../src/topluluk/projeler';

const SURE = 240_000;

const rig = ekranSuitesi({}, SURE);

rigTesti(
  'a friend request sent, accepted and shown on both home screens, then removed',
  async () => {
    const A = await hesapAc(rig, 'ark-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const B = await hesapAc(rig, 'ark-b@quvana.test', { username: 'bora', fullName: 'Bora Demir' });
    const arkadaslar = async (uid: string, a = A.a) => (await a.belgeler.collection(`users/${uid}/friends`).get()).docs.map((d) => d.id);

    const sa = await anaEkranOlarak(rig, 'ark-a@quvana.test', { genislik: 1280, yukseklik: 860 });
    const sb = await anaEkranOlarak(rig, 'ark-b@quvana.test', { genislik: 1280, yukseklik: 860 });
    for (const s of [sa, sb]) await s.locator('[data-ana-sayfa]').waitFor({ timeout: 60_000 });

    // Without friends the home screen offers the add box; the request goes out from there.
    const kutu = sa.locator('[data-arkadas-yok]');
    await kutu.getByPlaceholder('kullaniciadi').fill('@Bora');
    await expect.poll(() => kutu.getByPlaceholder('kullaniciadi').inputValue()).toBe('bora');
    await kutu.getByRole('button', { name: 'Ekle' }).click();
    await sa.getByText('"Bora Demir" kullanıcısına arkadaşlık isteği gönderildi.').waitFor({ timeout: 30_000 });
    await sa.getByText('Gönderdiğin 1 istek yanıt bekliyor').waitFor({ timeout: 30_000 });

    // The receiver sees it in the bell, in the spotlight and under "Bekleyen".
    const istek = `${A.uid}_${B.uid}`;
    await expect.poll(() => sb.locator('[data-zil] .sayi-rozeti').getAttribute('aria-label', { timeout: 1000 }).catch(() => null), { timeout: 60_000 }).toBe('1 okunmamış bildirim');
    await sb.locator('[data-zil]').click();
    await sb.locator(`[data-zil-ogesi="istek:${istek}"]`).getByText('Ayşe Yılmaz').waitFor({ timeout: 30_000 });
    await ekranGoruntusu(sb, 'arkadas-zil');
    await sb.locator('[data-popover-perde]').click({ position: { x: 10, y: 400 } });
    await sb.getByText('Ayşe Yılmaz sana arkadaşlık isteği gönderdi').waitFor({ timeout: 30_000 });
    await sb.getByRole('tab', { name: /Bekleyen/ }).click();
    await sb.getByText('Gelen İstekler (1)').waitFor();
    await ekranGoruntusu(sb, 'arkadas-bekleyen');
    await sb.locator(`[data-istek="${istek}"]`).getByRole('button', { name: 'Ayşe Yılmaz isteğini reddet' }).waitFor();
    await sb.locator(`[data-istek="${istek}"]`).getByRole('button', { name: 'Kabul Et' }).click();
    await sb.getByText('Arkadaşlık isteği kabul edildi.').waitFor({ timeout: 30_000 });
    await sb.locator('[data-bekleyen-yok]').waitFor({ timeout: 30_000 });

    // Both home screens list the other; the entries are on both sides and the request is gone.
    await sb.getByRole('tab', { name: 'Arkadaşlar' }).click();
    await sb.locator(`[data-arkadas="${A.uid}"]`).getByText('Ayşe Yılmaz').waitFor({ timeout: 30_000 });
    await sa.locator(`[data-arkadas="${B.uid}"]`).getByText('Bora Demir').waitFor({ timeout: 30_000 });
    await sa.locator(`[data-cevrimici="${B.uid}"]`).waitFor({ timeout: 30_000 });
    await sa.getByText('1 arkadaş çevrimiçi').waitFor({ timeout: 30_000 });
    expect(await arkadaslar(A.uid)).toEqual([B.uid]);
    expect(await arkadaslar(B.uid, B.a)).toEqual([A.uid]);
    expect((await A.a.belgeler.collection('friendRequests').get()).size).toBe(0);
    await ekranGoruntusu(sa, 'arkadas-ana-sayfa');

    // A friend's tile opens their person card, which offers the removal.
    await sa.locator(`[data-cevrimici="${B.uid}"]`).click();
    const kart = sa.locator(`[data-kisi-profil-karti="${B.uid}"]`);
    await kart.getByRole('button', { name: 'Arkadaşlıktan Çıkar' }).waitFor({ timeout: 30_000 });
    await sa.keyboard.press('Escape');
    await kart.waitFor({ state: 'detached', timeout: 30_000 });

    // The communities tab invites the friend into a community by direct message.
    const cad = `Kulüp ${Date.now().toString(36)}`;
    await A.a.belgeler.doc(`communities/proje-k${cad.slice(6)}`).set(projeToplulugu(`k${cad.slice(6)}`, cad, 'd', 'Jazz', A.uid));
    await sa.getByRole('tab', { name: 'Topluluklarım' }).click();
    const satirT = sa.locator(`[data-topluluk-satiri="proje-k${cad.slice(6)}"]`);
    await satirT.getByRole('button', { name: 'Davet Et' }).click({ timeout: 30_000 });
    await satirT.getByText(`Arkadaşlarını ${cad} Sunucusuna Davet Et`).waitFor();
    await satirT.locator(`[data-davet-arkadasi="${B.uid}"]`).getByRole('button', { name: 'Gönder' }).click({ timeout: 30_000 });
    await sa.getByText(`"${cad}" topluluğuna Bora Demir davet edildi.`).first().waitFor({ timeout: 30_000 });
    await sa.getByRole('tab', { name: 'Arkadaşlar' }).click();

    // Removing from the list, after its confirmation, clears both sides.
    const satir = sa.locator(`[data-arkadas="${B.uid}"]`);
    await satir.hover();
    await satir.getByRole('button', { name: 'Arkadaşı Çıkar' }).click();
    await sa.getByText('Bora Demir adlı müzisyeni arkadaş listenden çıkarmak istediğine emin misin?').waitFor();
    await sa.getByRole('button', { name: 'Çıkar', exact: true }).click();
    await sa.getByText('Arkadaş listenizden çıkarıldı.').waitFor({ timeout: 30_000 });
    await sb.locator('[data-arkadas-yok]').waitFor({ timeout: 30_000 });
    expect(await arkadaslar(A.uid)).toEqual([]);
    expect(await arkadaslar(B.uid, B.a)).toEqual([]);

    // The home screen's "Görüşme Başlat" opens the teacher's lesson-call layer with the personal code.
    await sa.getByRole('button', { name: 'Görüşme Başlat' }).click();
    await expect.poll(() => sa.locator('[data-kod]').innerText(), { timeout: 30_000 }).toMatch(/^[A-HJ-NP-Za-km-z2-9]{10}$/);
    await ekranGoruntusu(sa, 'ana-sayfa-gorusme');
  },
  SURE,
);
