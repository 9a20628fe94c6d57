// Communities in Chromium against a real quvana-sunucu, with three people: the owner
// creates a community and an invite, one joins through the link and one through the join
// code, an administrator renames a channel, a plain member is neither offered the
// management nor let through by the server, a banned member cannot come back, and the QR
// code carries the invite link.
import { expect } from 'vitest';
import jsQR from 'jsqr';
import type { Page } from 'playwright-core';
import type { Arka } from '../../src/arka/index';
import { toplulugaKatil } from '../../src/ana/davetler';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 300_000;
const rig = ekranSuitesi({}, SURE);

const hesap = (email: string, ad: string) => hesapAc(rig, email, { username: ad.toLowerCase(), fullName: ad });
const olarakAc = (email: string) => anaEkranOlarak(rig, email, { genislik: 1280, yukseklik: 800 });

const topluluk = async (a: Arka, id: string) => (await a.belgeler.doc(`communities/${id}`).get()).data() ?? {};
const reddedildi = (p: Promise<unknown>) => p.then(() => 'yazildi', (e: { code?: string }) => e.code);

async function davetleKatil(s: Page, metin: string) {
  await s.getByRole('button', { name: 'Topluluk oluştur veya katıl' }).click();
  await s.getByPlaceholder('Davet bağlantısı ya da topluluk kodu').fill(metin);
  await s.getByRole('button', { name: 'Katıl', exact: true }).click();
}

async function ayarlariAc(s: Page) {
  await s.locator('[data-kenar-basligi]').click();
  await s.getByRole('menuitem', { name: 'Topluluk Ayarları' }).click();
  await s.locator('[data-topluluk-ayarlari]').waitFor();
}

rigTesti('create, invite by link, code and QR, manage channels and members, refuse the rest', async () => {
  const A = await hesap('top-a@quvana.test', 'Ayse');
  const B = await hesap('top-b@quvana.test', 'Burak');
  const C = await hesap('top-c@quvana.test', 'Cem');

  // The owner creates the community from the header bar's button.
  const sa = await olarakAc('top-a@quvana.test');
  await sa.getByRole('button', { name: 'Topluluk oluştur veya katıl' }).click();
  await ekranGoruntusu(sa, 'topluluk-secim');
  await sa.locator('[data-secim="olustur"]').click();
  await sa.getByLabel('Topluluk İsmi').fill('Blues Jam Grubu');
  await sa.getByLabel('Açıklama / Amaç').fill('Akustik doğaçlama');
  await ekranGoruntusu(sa, 'topluluk-olustur');
  await sa.getByRole('button', { name: 'Sunucu Oluştur' }).click();
  await sa.getByText('"Blues Jam Grubu" topluluğu başarıyla kuruldu.').waitFor();
  const liste = await A.a.belgeler.collection('communities').where('ownerId', '==', A.uid).get();
  expect(liste.size).toBe(1);
  const cid = liste.docs[0].id;
  expect(liste.docs[0].data()).toMatchObject({ shortName: 'BJG', members: [A.uid], admins: [A.uid], memberCount: 1 });

  // Invitations: a join code, a link, and the QR code of a fresh link.
  await ayarlariAc(sa);
  await ekranGoruntusu(sa, 'topluluk-ayarlari');
  await sa.getByRole('tab', { name: 'Davetler' }).click();
  await sa.getByLabel('Katılma kodu').fill('akustik-ev');
  await sa.getByRole('button', { name: 'Kaydet' }).click();
  await sa.getByText('Katılma kodu kaydedildi.').first().waitFor();
  await sa.getByRole('button', { name: 'Yeni Bağlantı' }).click();
  await sa.locator('[data-davet]').first().waitFor();
  const kod = (await sa.locator('[data-davet]').first().getAttribute('data-davet'))!;
  await ekranGoruntusu(sa, 'topluluk-davetler');
  await sa.getByRole('button', { name: 'QR ile Katıl' }).click();
  await sa.locator('[data-katilma-qr] img').waitFor();
  await expect.poll(() => sa.locator('[data-katilma-qr] img').evaluate((i: HTMLImageElement) => i.complete && i.naturalWidth)).toBe(512);
  const piksel = await sa.locator('[data-katilma-qr] img').evaluate((i: HTMLImageElement) => {
    const t = document.createElement('canvas');
    t.width = i.naturalWidth;
    t.height = i.naturalHeight;
    const g = t.getContext('2d')!;
    g.drawImage(i, 0, 0);
    return Array.from(g.getImageData(0, 0, t.width, t.height).data);
  });
  const okunan = jsQR(Uint8ClampedArray.from(piksel), 512, 512);
  const link = await sa.locator('[data-qr-link]').innerText();
  expect(okunan?.data).toBe(link);
  expect(link).toMatch(/\/\?davet=[A-Za-z0-9]{10}$/);
  await ekranGoruntusu(sa, 'topluluk-qr');
  await sa.getByRole('button', { name: 'Kapat' }).last().click();

  // The second person joins through the invite link, the third through the join code (typed loosely).
  const sb = await olarakAc('top-b@quvana.test');
  await davetleKatil(sb, `http://127.0.0.1/?davet=${kod}`);
  await sb.getByText('"Blues Jam Grubu" topluluğuna katıldınız!').waitFor();
  const sc = await olarakAc('top-c@quvana.test');
  await davetleKatil(sc, 'akustik ev');
  await sc.getByText('"Blues Jam Grubu" topluluğuna katıldınız!').waitFor();
  expect(await topluluk(A.a, cid)).toMatchObject({ members: [A.uid, B.uid, C.uid], memberCount: 3 });
  const katilim = (await A.a.belgeler.doc(`communities/${cid}/katilimlar/${C.uid}`).get()).data();
  expect(katilim).toMatchObject({ yol: 'kod', anahtar: 'AKUSTIK-EV' });

  // The owner makes the second an administrator from the member list.
  await sa.getByRole('tab', { name: 'Üye Yönetimi' }).click();
  await sa.locator(`[data-uye="${B.uid}"]`).getByRole('button', { name: 'İşlemler' }).click();
  await sa.getByRole('menuitem', { name: 'Yönetici Yap' }).click();
  await sa.getByText('@Burak yönetici yapıldı.').waitFor();
  // Join dates and paths show to managers, and sort newest first (the owner has no record).
  await expect.poll(() => sa.locator(`[data-uye="${B.uid}"]`).innerText()).toContain('katıldı, davet bağlantısıyla');
  await sa.getByLabel('Sıralama').selectOption({ label: 'Katılma Tarihine Göre' });
  await expect.poll(() => sa.locator('[data-uye]').evaluateAll((l) => l.map((e) => e.getAttribute('data-uye'))))
    .toEqual([C.uid, B.uid, A.uid]);
  await sa.getByLabel('Rol süzgeci').selectOption({ label: 'Sahip ve Yöneticiler' });
  await expect.poll(() => sa.locator('[data-uye]').count()).toBe(2);
  await sa.getByLabel('Rol süzgeci').selectOption({ label: 'Bütün Üyeler' });
  await ekranGoruntusu(sa, 'topluluk-uyeler');

  // The administrator renames the text channel.
  await ayarlariAc(sb);
  await sb.getByRole('tab', { name: 'Kanal Ayarları' }).click();
  await sb.locator(`[data-kanal="${cid}-chat"]`).getByRole('button', { name: 'Yeniden Adlandır' }).click();
  await sb.getByPlaceholder('Kanalın yeni adı').fill('sohbet');
  await sb.getByRole('button', { name: 'Kaydet' }).click();
  await sb.getByText('Kanal adı "sohbet" olarak değiştirildi.').waitFor();
  await expect.poll(async () => ((await topluluk(A.a, cid)).channels as { name: string }[])[0].name).toBe('sohbet');
  await ekranGoruntusu(sb, 'topluluk-kanallar');

  // A plain member sees the general, members and invitations tabs only, may act on nobody,
  // and a forged write is refused by the server.
  await ayarlariAc(sc);
  expect(await sc.getByRole('tab').allInnerTexts()).toEqual(['Genel Ayarlar', 'Üye Yönetimi', 'Davetler']);
  expect(await sc.getByLabel('Topluluk İsmi').isDisabled()).toBe(true);
  await sc.getByRole('tab', { name: 'Üye Yönetimi' }).click();
  await sc.locator(`[data-uye="${B.uid}"]`).getByRole('button', { name: 'İşlemler' }).click();
  await sc.getByText('Bu üye üzerinde işlem yetkin yok.').waitFor();
  await ekranGoruntusu(sc, 'topluluk-uye-gorunumu');
  await sc.keyboard.press('Escape');
  await sc.getByRole('button', { name: 'Kapat' }).click();
  const kanallar = (await topluluk(C.a, cid)).channels as Record<string, unknown>[];
  expect(await reddedildi(C.a.belgeler.doc(`communities/${cid}`).update({ channels: kanallar.map((k) => ({ ...k, name: 'ele-gecirildi' })) })))
    .toBe('PERMISSION_DENIED');
  expect(await reddedildi(C.a.belgeler.doc(`communities/${cid}`).update({ serverMuted: [B.uid] }))).toBe('PERMISSION_DENIED');

  // The owner bans the third; coming back is refused on the page and at the server.
  await sa.getByRole('tab', { name: 'Üye Yönetimi' }).click();
  await sa.locator(`[data-uye="${C.uid}"]`).getByRole('button', { name: 'İşlemler' }).click();
  await sa.getByRole('menuitem', { name: 'Topluluktan Yasakla' }).click();
  await sa.getByRole('button', { name: 'Yasakla', exact: true }).click();
  await sa.getByText('@Cem topluluktan yasaklandı.').waitFor();
  // The banned member, who had the community open, is sent home with the reason.
  await sc.getByText('Bu topluluktan yasaklandınız.').waitFor();
  const sonra = await topluluk(A.a, cid);
  expect(sonra.members).toEqual([A.uid, B.uid]);
  expect(Object.keys(sonra.bannedUsers as object)).toEqual([C.uid]);
  expect(await toplulugaKatil(C.a, C.uid, cid, { yol: 'kod', anahtar: 'AKUSTIK-EV' }))
    .toEqual({ tur: 'hata', mesaj: 'Bu topluluktan yasaklandınız. Giriş yapamazsınız.' });
  const yasakliYazi = C.a.belgeler.batch()
    .update(C.a.belgeler.doc(`communities/${cid}`), { members: [A.uid, B.uid, C.uid], memberCount: 3 })
    .set(C.a.belgeler.doc(`communities/${cid}/katilimlar/${C.uid}`), { yol: 'kod', anahtar: 'AKUSTIK-EV', zaman: 1 })
    .commit();
  expect(await reddedildi(yasakliYazi)).toBe('PERMISSION_DENIED');
  await sa.getByRole('tab', { name: 'Yasaklılar (Ban)' }).click();
  await sa.locator(`[data-yasakli="${C.uid}"]`).waitFor();
  await ekranGoruntusu(sa, 'topluluk-yasaklilar');
  await sa.getByRole('tab', { name: 'Roller ve İzinler' }).click();
  await sa.getByRole('button', { name: 'Rol Ekle' }).click();
  await ekranGoruntusu(sa, 'topluluk-roller');
  await sa.getByRole('button', { name: 'Kaydet' }).click();
  await sa.getByText('Roller kaydedildi.').first().waitFor();

  // A role given from the member row's roles section.
  await sa.getByRole('tab', { name: 'Üye Yönetimi' }).click();
  await sa.locator(`[data-uye="${B.uid}"]`).getByRole('button', { name: 'Rol ver' }).click();
  await sa.getByRole('menuitem', { name: 'Yeni Rol' }).click();
  await sa.getByText('@Burak artık Yeni Rol.').waitFor();
  await sa.locator(`[data-uye="${B.uid}"] [data-rol-cipi]`).waitFor();

  // The band tag: typed loosely, stored in its normal form, given to a member.
  await sa.getByRole('tab', { name: 'Müzisyen Grubu' }).click();
  await sa.getByLabel('Etiket').fill('ab-c 12 xyzt');
  await expect.poll(() => sa.locator('[data-grup-etiketi]').first().innerText()).toBe('ABC 12 X');
  await sa.getByRole('button', { name: 'Etiketi Oluştur' }).click();
  await sa.getByText('Etiket oluşturuldu.').waitFor();
  await sa.locator(`[data-etiket-uyesi="${B.uid}"]`).getByRole('button', { name: 'Etiketi Ver' }).click();
  await expect.poll(async () => (await topluluk(A.a, cid)).grupEtiketi).toEqual({ ad: 'ABC 12 X', renk: 0, uyeler: [B.uid] });
  await ekranGoruntusu(sa, 'topluluk-etiket');

  // The discover list: what is missing before applying.
  await sa.getByRole('tab', { name: 'Keşfet' }).click();
  await sa.getByText('En az 5 üye gerekiyor (şu an 2).').waitFor();
  expect(await sa.getByRole('button', { name: 'Keşfet için başvur' }).isDisabled()).toBe(true);
  await ekranGoruntusu(sa, 'topluluk-kesfet');
}, SURE);
