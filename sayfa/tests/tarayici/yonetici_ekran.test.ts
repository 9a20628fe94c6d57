// The administrators' panel against a real quvana-sunucu: the operator marks one account an
// administrator; bans, search and statistics work for it and are refused for everyone else.
import WebSocket from 'ws';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { arkaOlustur, sunucuTasimasi, type Arka } from '../../src/arka/index';
import { kullaniciAra, yasagiKaldir, yasakla } from '../../src/ayarlar/yonetici/yonetim';
import { ekranGoruntusu, ekranOlarak, hesapAc, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import type { Page } from 'playwright-core';

const PROFILLER = {
  yon: { username: 'yon', fullName: 'Yönetici Yusuf', createdAt: '2026-01-01T00:00:00.000Z' },
  uye: { username: 'uye', fullName: 'Üye Umut', createdAt: new Date().toISOString(), instrument: 'Bas' },
  ali: { username: 'ali', fullName: 'Ali Veli', createdAt: Date.now() },
};

describe.skipIf(!rigVar)('administrators panel', () => {
  const rig = ekranSuitesi({}, 600_000);
  const uid: Record<string, string> = {};
  const arka: Record<string, Arka> = {};
  const giris = async (ad: string) => {
    const a = arkaOlustur(sunucuTasimasi({ http: rig.sunucu.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
    await a.auth.signInWithEmailAndPassword(`${ad}@ornek.com`, 'gizli-sifre-1');
    return a;
  };
  const durum = async (a: Arka) =>
    (await fetch(`${rig.sunucu.adres}/sistem/durum`, {
      method: 'POST', headers: { 'content-type': 'text/plain' }, body: JSON.stringify({ jeton: await a.auth.currentUser!.getIdToken() }),
    })).status;

  beforeAll(async () => {
    for (const [ad, p] of Object.entries(PROFILLER)) uid[ad] = (await hesapAc(rig, `${ad}@ornek.com`, p)).uid;
    await rig.sunucu.yonetici(uid.yon);
    for (const ad of Object.keys(PROFILLER)) arka[ad] = await giris(ad);
  }, 600_000);
  afterAll(async () => {
    for (const a of Object.values(arka)) await a.auth.signOut().catch(() => undefined);
  });

  test('the server refuses a non-administrator and serves the operator-marked one', async () => {
    const yon = { uid: uid.yon, ad: 'Yönetici Yusuf' };
    const uye = { uid: uid.uye, ad: 'Üye Umut' };
    expect(await durum(arka.uye)).toBe(403);
    expect(await durum(arka.yon)).toBe(200);
    const [ali] = await kullaniciAra(arka.yon, '@Ali');
    expect(ali).toMatchObject({ id: uid.ali, fullName: 'Ali Veli' });
    expect((await kullaniciAra(arka.yon, 'Ali Veli')).map((k) => k.id)).toEqual([uid.ali]);
    expect(await kullaniciAra(arka.yon, 'users/' + uid.ali)).toEqual([]);
    // Only the administrator's writes pass the rules, in both databases.
    expect(await yasakla(arka.uye, uye, ali, 'spam')).toMatchObject({ tur: 'hata', metin: 'Yasaklanamadı: her iki veritabanına da yazılamadı.' });
    expect(await yasakla(arka.yon, yon, ali, '   ')).toMatchObject({ metin: 'Sebep yazmadan yasaklama yapılamaz.' });
    expect(await yasakla(arka.yon, yon, { id: uid.yon }, 'x')).toMatchObject({ metin: 'Kendini yasaklayamazsın.' });
    expect(await yasakla(arka.yon, yon, ali, ' spam ')).toMatchObject({ tur: 'basari', metin: 'Ali Veli yasaklandı. Ekranı anında kilitlenecek.' });
    expect((await arka.ali.db.ref(`banned_users/${uid.ali}`).get()).val()).toMatchObject({ reason: 'spam', bannedBy: uid.yon });
    expect((await arka.ali.belgeler.doc(`banned_users/${uid.ali}`).get()).data()).toMatchObject({ reason: 'spam' });
    await expect(arka.uye.db.ref('banned_users').get()).rejects.toThrow();
    expect(await yasagiKaldir(arka.uye, uye, uid.ali)).toMatchObject({ tur: 'hata' });
    expect(await yasagiKaldir(arka.yon, yon, uid.ali)).toMatchObject({ tur: 'basari', metin: 'Yasak kaldırıldı. Kullanıcının ekranı anında açılacak.' });
    expect((await arka.ali.db.ref(`banned_users/${uid.ali}`).get()).exists()).toBe(false);
  }, 60_000);

  const panel = async (ad: string): Promise<Page> => {
    const sayfa = await ekranOlarak(rig, `${ad}@ornek.com`, 'yonetici');
    await sayfa.getByText('Yönetici Paneli').waitFor({ timeout: 60_000 });
    return sayfa;
  };

  test('an administrator finds and bans a user and sees live statistics', async () => {
    const sayfa = await panel('yon');
    await sayfa.getByPlaceholder('Kullanıcı ID, @kullanıcıadı veya tam ad').fill('@Ali');
    await sayfa.getByRole('button', { name: 'Ara', exact: true }).click();
    const arama = sayfa.locator('section[aria-label="Kullanıcı Ara"]');
    await arama.getByText('Ali Veli').waitFor();
    await arama.getByRole('button', { name: 'Yasakla', exact: true }).click();
    const diyalog = sayfa.getByRole('dialog').or(sayfa.locator('[aria-label="Kalıcı Yasaklama"]'));
    await diyalog.getByPlaceholder('Örn: Tekrarlanan taciz ve spam.').fill('Tekrarlanan spam');
    await diyalog.getByRole('button', { name: 'Yasakla', exact: true }).click();
    await sayfa.getByText('Ali Veli yasaklandı. Ekranı anında kilitlenecek.').waitFor();
    await sayfa.getByText('Yasaklılar (1)').waitFor();
    await sayfa.getByText('Sebep: Tekrarlanan spam').waitFor();
    await sayfa.getByRole('button', { name: 'Yasağı Kaldır' }).waitFor();
    await ekranGoruntusu(sayfa, 'yonetici');
    await sayfa.getByRole('tab', { name: 'Sistem' }).click();
    await sayfa.locator('article[aria-label="quvana-sunucu"]').waitFor({ timeout: 30_000 });
    await sayfa.getByText('Her 5 saniyede yenilenir.', { exact: false }).waitFor();
    await sayfa.getByText('Henüz ölçüm yok.', { exact: false }).waitFor();
    await sayfa.getByText('Henüz teşhis yok.', { exact: false }).waitFor();
    await ekranGoruntusu(sayfa, 'yonetici-sistem');
    await sayfa.getByRole('tab', { name: 'Studio' }).click();
    await sayfa.getByText('Studio istatistikleri henüz açılmadı', { exact: false }).waitFor({ timeout: 30_000 });
    // The account counts come from the documents, so they show even without the gateway.
    const hesaplar = sayfa.locator('section[aria-label="Hesaplar"]');
    await expect.poll(() => hesaplar.locator('text=Toplam Kayıt >> xpath=..').innerText(), { timeout: 30_000 }).toContain('3');
    await ekranGoruntusu(sayfa, 'yonetici-studio');
    await sayfa.getByRole('tab', { name: 'Yönetim' }).click();
    await sayfa.locator('section[aria-label="Yasaklılar"]').getByRole('button', { name: 'Kaldır', exact: true }).click();
    await sayfa.getByText('Yasaklılar (0)').waitFor();
    await sayfa.context().close();
  }, 120_000);

  test('management sections: announcement, users, requests, discover applications, person summary', async () => {
    await arka.uye.db.ref('feedback').push({ tur: 'sikayet', userName: 'Üye Umut', userId: uid.uye, at: Date.now(), metin: 'Ali sohbette spam yapıyor', okundu: false });
    const c = arka.ali.belgeler.doc('communities/custom-1');
    await c.set({ id: 'custom-1', name: 'Blues Jam Grubu', purpose: 'Akustik doğaçlama', ownerId: uid.ali, members: [uid.ali], admins: [uid.ali], memberCount: 1, discoverStatus: 'none' });
    await c.update({ discoverStatus: 'pending', discoverAppliedAt: Date.now() });

    const sayfa = await panel('yon');
    const hizli = sayfa.getByRole('navigation', { name: 'Hızlı bağlantılar' });
    await hizli.getByRole('button', { name: 'İstek & Şikayetler 1' }).waitFor({ timeout: 30_000 });
    await hizli.getByRole('button', { name: 'Keşfet Başvuruları 1' }).waitFor();

    const kullanicilar = sayfa.locator('section[aria-label="Kullanıcılar"]');
    await kullanicilar.getByText('@uye').waitFor({ timeout: 30_000 });
    await expect.poll(() => kullanicilar.locator('text=Toplam Kayıt >> xpath=..').innerText()).toContain('3');
    await kullanicilar.getByText('@uye').locator('xpath=..').getByRole('button', { name: 'Hesap bilgisi, toplulukları ve yasak durumu' }).click();
    await kullanicilar.getByText('Hiçbir topluluğa üye değil.').waitFor();
    await kullanicilar.getByText('uye@ornek.com').or(kullanicilar.getByText('Bas')).first().waitFor();

    const duyuru = sayfa.locator('section[aria-label="Genel Duyuru"]');
    await duyuru.getByPlaceholder('Başlık (isteğe bağlı)').fill('Bakım');
    await duyuru.getByPlaceholder('Örn: Bu gece 02:00–03:00', { exact: false }).fill('Bu gece 02:00 bakım var.');
    await duyuru.getByRole('button', { name: 'Herkese gönder' }).click();
    await sayfa.getByText('Duyuru herkese gönderildi.').first().waitFor();
    await duyuru.getByText('Yayında').waitFor();
    await expect.poll(async () => JSON.stringify((await arka.uye.db.ref('duyurular').get()).val())).toContain('Bu gece 02:00 bakım var.');

    const istekler = sayfa.locator('section[aria-label="İstek & Şikayetler"]');
    await istekler.getByText('Ali sohbette spam yapıyor').waitFor();
    await istekler.getByRole('button', { name: 'Göndereni bul' }).click();
    await sayfa.getByText('Gönderen kullanıcı arandı; aşağıdaki yasaklama bölümüne bak.').first().waitFor();
    await sayfa.locator('section[aria-label="Kullanıcı Ara"]').getByText('Üye Umut').waitFor();
    await istekler.getByRole('button', { name: 'Okundu işaretle' }).click();
    await istekler.getByRole('button', { name: 'Okundu işaretle' }).waitFor({ state: 'detached' });

    const kesfet = sayfa.locator('section[aria-label="Keşfet Başvuruları"]');
    await kesfet.getByText('Blues Jam Grubu').waitFor();
    await ekranGoruntusu(sayfa, 'yonetici-yonetim');
    await kesfet.getByRole('button', { name: 'Onayla' }).click();
    await sayfa.locator('section[aria-label="Keşfette Yayında"]').getByText('Blues Jam Grubu').waitFor({ timeout: 30_000 });
    await kesfet.getByText('Bekleyen başvuru yok.').waitFor();
    await sayfa.context().close();
  }, 180_000);

  test('a normal user is refused by the server', async () => {
    const sayfa = await panel('uye');
    await sayfa.getByRole('tab', { name: 'Sistem' }).click();
    await sayfa.getByText('Bu hesap global yönetici değil.').waitFor({ timeout: 30_000 });
    await sayfa.context().close();
  }, 120_000);
});
