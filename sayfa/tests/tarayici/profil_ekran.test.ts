// The profile in Chromium against quvana-sunucu, with two accounts: the studio set-up of a new
// account, the edit dialog with a city and a cropped, uploaded picture that stays after a reload, a user
// name another account holds refused by the server, a profile another account cannot write,
// the own ideas listed and one deleted,
// and account deletion: stopped for a community owner, then removing the account and its data
// while the other account's data stays.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import type { Arka } from '../../src/arka';
import { anaEkranOlarak, ekranGoruntusu, hesapAc, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const BEKLE = { timeout: 30_000 };
const EPOSTA = 'profilci@quvana.test';

describe.skipIf(!rigVar)('profile', () => {
  const rig = ekranSuitesi({}, 240_000);
  let a: Arka;
  let uid: string;
  let b: Arka;
  let bUid: string;
  let sayfa: Page;

  beforeAll(async () => {
    ({ a, uid } = await hesapAc(rig, EPOSTA, { username: 'profilci', fullName: 'Profil Ci', isConfigured: false, instrument: '(Yok)' }));
    ({ a: b, uid: bUid } = await hesapAc(rig, 'ikinci@quvana.test', { username: 'alinmis', fullName: 'İkinci Kişi', isConfigured: true }));
    // B's community with A as a member (the settings button sits in a community's sidebar); friends both ways
    await b.belgeler.doc('communities/bk').set({ name: 'Bas Odası', ownerId: bUid, members: [bUid, uid], admins: [bUid], memberCount: 2 });
    await b.belgeler.doc(`users/${bUid}/friends/${uid}`).set({ since: 1 });
    await a.belgeler.doc(`users/${uid}/friends/${bUid}`).set({ since: 1 });
    sayfa = await anaEkranOlarak(rig, EPOSTA, { yukseklik: 900 });
  }, 240_000);
  afterAll(async () => {
    a?.kapat();
    b?.kapat();
  });

  const belge = async () => (await b.belgeler.doc(`users/${uid}`).get()).data() ?? null;
  const profileGit = async () => {
    await sayfa.locator('[data-topluluk="bk"]').click(BEKLE);
    await sayfa.getByTitle('Ayarlar').click();
    await sayfa.locator('[data-ayar-sekmesi="profil"]').click();
  };

  test('a new account completes the studio set-up', async () => {
    const form = sayfa.locator('[data-studyo-kurulumu]');
    await form.waitFor(BEKLE);
    const enstruman = form.getByLabel('Enstrümanlar');
    await enstruman.click();
    await enstruman.fill('bas git');
    await sayfa.getByRole('option', { name: 'Bas Gitar' }).click();
    await form.getByLabel('DAW (Yazılım)').fill('Ablton Live');
    await sayfa.getByRole('option', { name: '“Ablton Live” ekle' }).click();
    await form.getByText('“Ablton Live”, “Ableton Live” olarak düzeltildi.').waitFor(BEKLE);
    await form.getByLabel('Ses Kartı').fill('mikrofon shure');
    await sayfa.getByRole('option', { name: '“mikrofon shure” ekle' }).click();
    await expect.poll(() => form.getByRole('alert').innerText(), BEKLE).toBe('Bu bir mikrofon, ses kartı değil.');
    await form.getByLabel('Hakkımda (Kısa Biyografi)').fill('  Gece çalarım.  ');
    await ekranGoruntusu(sayfa, 'profil-kurulum');
    await form.getByRole('button', { name: 'Kurulumu Tamamla ve Giriş Yap' }).click();
    await form.waitFor({ state: 'detached', ...BEKLE });
    await expect.poll(belge, BEKLE).toMatchObject({ isConfigured: true, instrument: 'Bas Gitar', daw: 'Ableton Live', soundCard: '(Yok)', bio: 'Gece çalarım.' });
  });

  test('the edit dialog saves names and a cropped, uploaded picture that stays after a reload', async () => {
    await profileGit();
    const sekme = sayfa.locator('[data-profil-sekmesi]');
    await sekme.getByText('Bas Gitar • Ableton Live').waitFor(BEKLE);
    await ekranGoruntusu(sayfa, 'profil-sekmesi');

    await sekme.getByRole('button', { name: 'Profili Düzenle' }).click();
    const d = sayfa.locator('[data-profil-duzenleme]');
    await d.getByLabel('Kullanıcı Adı').waitFor(BEKLE);
    await d.getByLabel('Kullanıcı Adı').fill('Bas Gitar 7');
    expect(await d.getByLabel('Kullanıcı Adı').inputValue()).toBe('basgitar7');
    await d.getByLabel('Görünen İsim').fill('Gece Basçısı');
    // the city: chosen by hand, then found from the device's position (only the province is kept)
    await d.getByLabel('Şehir', { exact: true }).selectOption('İzmir');
    await d.getByText('Profilinde "İzmir" yazacak', { exact: false }).waitFor(BEKLE);
    await sayfa.context().grantPermissions(['geolocation']);
    await sayfa.context().setGeolocation({ latitude: 41.0, longitude: 29.0 });
    await d.getByTitle('Konumumdan bul').click();
    await sayfa.getByText('Şehir: İstanbul').first().waitFor(BEKLE);
    expect(await d.getByLabel('Şehir', { exact: true }).inputValue()).toBe('İstanbul');
    const png = await sayfa.evaluate(() => {
      const t = document.createElement('canvas');
      t.width = 300;
      t.height = 200;
      const c = t.getContext('2d')!;
      c.fillStyle = '#22c55e';
      c.fillRect(0, 0, 300, 200);
      return t.toDataURL('image/png').split(',')[1];
    });
    await d.locator('[data-profil-dosya]').setInputFiles({ name: 'yuz.png', mimeType: 'image/png', buffer: Buffer.from(png, 'base64') });
    await sayfa.locator('[data-kirpici]').getByText('Profil Fotoğrafını Düzenle').waitFor(BEKLE);
    await sayfa.locator('[data-kirpici]').getByRole('button', { name: 'Uygula' }).click();
    await sayfa.getByText('Profil resmi hazır! Değişiklikleri kaydetmeyi unutmayın.').first().waitFor(BEKLE);
    await ekranGoruntusu(sayfa, 'profil-duzenleme');
    await d.getByRole('button', { name: 'Kaydet' }).click();
    await sayfa.getByText('Profil güncellendi!').first().waitFor(BEKLE);
    await expect.poll(belge, BEKLE).toMatchObject({ username: 'basgitar7', fullName: 'Gece Basçısı', isConfigured: true, sehir: 'İstanbul' });
    expect(Object.keys((await belge())!).filter((k) => /enlem|boylam|lat|lon|konum/i.test(k))).toEqual([]);
    const avatar = String((await belge())!.avatar);
    expect(avatar).toMatch(/\/dosya\//);
    const yanit = await fetch(avatar);
    expect(yanit.headers.get('content-type')).toBe('image/jpeg');

    await sayfa.reload();
    await profileGit();
    await expect.poll(() => sayfa.locator('[data-profil-adi]').innerText(), BEKLE).toBe('Gece Basçısı');
    await expect.poll(() => sayfa.locator('[data-profil-sekmesi] img').first().getAttribute('src'), BEKLE).toContain('/dosya/');
  });

  test('a user name another account holds is refused by the server; nobody writes another profile', async () => {
    const d = sayfa.locator('[data-profil-duzenleme]');
    await sayfa.locator('[data-profil-sekmesi]').getByRole('button', { name: 'Profili Düzenle' }).click();
    await d.getByLabel('Kullanıcı Adı').fill('alinmis');
    await d.getByRole('button', { name: 'Kaydet' }).click();
    await sayfa.getByText('Profil güncellenemedi.').first().waitFor(BEKLE);
    await expect.poll(() => d.getByRole('alert').innerText(), BEKLE).toBe('Bu kullanıcı adı başka birine ait.');
    await d.getByRole('button', { name: 'Kapat' }).click();
    expect((await belge())!.username).toBe('basgitar7');
    await expect(b.belgeler.doc(`users/${uid}`).set({ fullName: 'Ele geçirildi' }, { merge: true })).rejects.toMatchObject({ code: 'PERMISSION_DENIED' });
    expect((await belge())!.fullName).toBe('Gece Basçısı');
  });

  test('own ideas: newest first with their tag and player; one deleted after confirming, the rest written back', async () => {
    // one second of 8 kHz silence as an 8-bit WAV
    const wav = Buffer.alloc(44 + 8000, 0x80);
    wav.write('RIFF', 0);
    wav.writeUInt32LE(36 + 8000, 4);
    wav.write('WAVEfmt ', 8);
    wav.writeUInt32LE(16, 16);
    wav.writeUInt16LE(1, 20);
    wav.writeUInt16LE(1, 22);
    wav.writeUInt32LE(8000, 24);
    wav.writeUInt32LE(8000, 28);
    wav.writeUInt16LE(1, 32);
    wav.writeUInt16LE(8, 34);
    wav.write('data', 36);
    wav.writeUInt32LE(8000, 40);
    const url = 'data:audio/wav;base64,' + wav.toString('base64');
    const fikir = (id: string, baslik: string, at: number, etiket = '') => ({ id, baslik, url, sure: '0:01', etiket, at });
    const bozuk = { id: 'fikir_bozuk', baslik: 'Adressiz' };
    await a.belgeler.doc(`users/${uid}/ozel/hesap`).set({
      fikirler: [fikir('fikir_1', 'Gece riffi', 1000, 'A Minör · 92 BPM'), bozuk, fikir('fikir_3', 'Sabah ezgisi', 3000), fikir('fikir_2', 'Nakarat', 2000)],
    }, { merge: true });
    await sayfa.reload();
    await profileGit();
    const kart = sayfa.locator('[data-fikirlerim]');
    await kart.getByText('yalnızca sen görüyorsun').waitFor(BEKLE);
    await expect.poll(() => kart.locator('[data-fikir]').evaluateAll((l) => l.map((e) => e.getAttribute('data-fikir'))), BEKLE)
      .toEqual(['fikir_3', 'fikir_2', 'fikir_1']);
    const gece = kart.locator('[data-fikir="fikir_1"]');
    await gece.getByText('A Minör · 92 BPM').waitFor(BEKLE);
    await gece.getByText('0:00 / 0:01').waitFor(BEKLE);
    await kart.scrollIntoViewIfNeeded();
    await ekranGoruntusu(sayfa, 'profil-fikirlerim');

    await gece.getByRole('button', { name: 'Gece riffi fikrini sil' }).click();
    await sayfa.getByText('"Gece riffi" fikri silinsin mi?').waitFor(BEKLE);
    await sayfa.getByRole('button', { name: 'Sil', exact: true }).click();
    await gece.waitFor({ state: 'detached', ...BEKLE });
    const ozel = (await a.belgeler.doc(`users/${uid}/ozel/hesap`).get()).data()!;
    expect(ozel.fikirler).toEqual([bozuk, fikir('fikir_3', 'Sabah ezgisi', 3000), fikir('fikir_2', 'Nakarat', 2000)]);
  });

  test('deleting the account: an owner is stopped; then the account and its data go, the other account keeps its own', async () => {
    await a.belgeler.doc('communities/ak').set({ name: 'Kendi Sahnem', ownerId: uid, members: [uid], admins: [uid], memberCount: 1 });
    // deleting an account needs a recent sign-in: a fresh page signs in anew
    await sayfa.context().close();
    sayfa = await anaEkranOlarak(rig, EPOSTA, { yukseklik: 900 });
    await profileGit();
    const sekme = sayfa.locator('[data-profil-sekmesi]');
    await sekme.getByRole('button', { name: 'Hesabı Kalıcı Olarak Sil' }).click();
    const onay = sayfa.locator('[data-hesap-silme]');
    await onay.getByText('Başkalarının topluluklarındaki katkı ve yorum kayıtlarınız').waitFor(BEKLE);
    await ekranGoruntusu(sayfa, 'profil-hesap-silme');
    await onay.getByRole('button', { name: 'Evet, Kalıcı Olarak Sil' }).click();
    await sayfa.getByText(/^Şu toplulukların sahibisiniz: Kendi Sahnem\. Hesabınızı silmeden önce/).waitFor(BEKLE);
    expect(await belge()).not.toBeNull();

    await a.belgeler.doc('communities/ak').delete();
    await a.db.ref(`presence/${uid}`).set({ state: 'online' });
    await a.db.ref(`status/${uid}`).set({ durum: 'online' });
    // a participant of B's shared DAW session, with a cursor in it
    await b.belgeler.doc('communities/bk/dawOturum/aktif').set({
      id: 'aktif', toplulukId: 'bk', baslatanId: bUid, aktif: true, katilimcilar: [bUid, uid], izinler: {}, digerleriGorebilir: false,
    });
    await a.db.ref(`daw_ortak/bk/katilimcilar/${uid}`).set({ ad: 'Gece Basçısı' });
    await a.db.ref(`daw_ortak/bk/imlecler/${uid}`).set({ t: 1 });
    await b.db.ref(`daw_ortak/bk/katilimcilar/${bUid}`).set({ ad: 'İkinci Kişi' });
    await onay.getByRole('button', { name: 'Evet, Kalıcı Olarak Sil' }).click();
    await sayfa.getByText('Hesabınız ve verileriniz silindi.').waitFor({ timeout: 60_000 });
    await expect.poll(belge, BEKLE).toBeNull();
    const giris = await fetch(`${rig.sunucu.adres}/hesap/giris`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: EPOSTA, password: 'gizli-sifre-1' }),
    });
    expect(giris.ok).toBe(false);
    // the other account: its profile and community stay, without the deleted member
    expect((await b.belgeler.doc(`users/${bUid}`).get()).data()).toMatchObject({ username: 'alinmis' });
    expect((await b.belgeler.doc(`users/${bUid}/friends/${uid}`).get()).exists()).toBe(false);
    expect((await b.belgeler.doc('communities/bk').get()).data()).toMatchObject({ ownerId: bUid, members: [bUid], memberCount: 1 });
    expect((await b.db.ref(`presence/${uid}`).get()).val()).toBeNull();
    expect((await b.db.ref(`status/${uid}`).get()).val()).toBeNull();
    expect((await b.db.ref('daw_ortak/bk').get()).val()).toEqual({ katilimcilar: { [bUid]: { ad: 'İkinci Kişi' } } });
  });
});
