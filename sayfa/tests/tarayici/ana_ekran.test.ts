// The main screen in Chromium against a real quvana-sunucu: communities in the stored
// order, a reorder that survives a reload, a shared community's rename arriving live,
// and the title bar's buttons reaching the shell.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 180_000;
const rig = ekranSuitesi({}, SURE);

const hesap = (email: string) => hesapAc(rig, email);
const olarakAc = (email: string, kabuk: Record<string, unknown> = {}, genislik = 1280, yukseklik = 720) =>
  anaEkranOlarak(rig, email, { kabuk, genislik, yukseklik });

const sira = (s: Page) => s.locator('[data-topluluk-seridi] [data-topluluk]').evaluateAll((l) => l.map((e) => e.getAttribute('data-topluluk')));

rigTesti(
  'communities in the stored order, reordered and kept; a rename by another member shows live; the title bar reaches the shell',
  async () => {
    const A = await hesap('ana-a@quvana.test');
    const B = await hesap('ana-b@quvana.test');
    const kanallar = [
      { id: 'k-duyuru', name: 'duyurular', type: 'text' },
      { id: 'k-genel', name: 'genel', type: 'text' },
      { id: 'k-prova', name: 'Prova Odası', type: 'voice' },
    ];
    const yaz = (id: string, name: string) =>
      A.a.belgeler.doc(`communities/${id}`).set({ name, shortName: '', ownerId: A.uid, members: [A.uid, B.uid], admins: [B.uid], channels: kanallar });
    await yaz('caz', 'Caz Kulübü');
    await yaz('metal', 'Metal Atölyesi');
    await B.a.belgeler.doc(`communities/yabanci`).set({ name: 'Başkasının', ownerId: B.uid, members: [B.uid] });
    await A.a.belgeler.doc(`users/${A.uid}`).set({ username: 'ayse', fullName: 'Ayşe Yılmaz', communityOrder: ['metal', 'caz'] });

    const pencere: string[] = [];
    const s = await olarakAc('ana-a@quvana.test', {
      'plugin:window|is_maximized': false,
      'plugin:window|minimize': () => void pencere.push('minimize'),
      'plugin:window|toggle_maximize': () => void pencere.push('toggle_maximize'),
      'plugin:window|close': () => void pencere.push('close'),
      'plugin:window|start_dragging': null,
      baslatici_gorunumu_yaz: null,
    });
    await expect.poll(() => sira(s), { timeout: 30_000 }).toEqual(['metal', 'caz']);
    await ekranGoruntusu(s, 'ana');

    // Selecting opens the community and lists its channels.
    await s.locator('[data-topluluk="caz"]').click();
    await s.locator('[data-kanal="k-genel"]').waitFor(); // opening a community selects its first text channel
    await expect.poll(() => s.locator('[data-konum-basligi]').innerText()).toBe('Caz Kulübü · #duyurular');
    await ekranGoruntusu(s, 'ana-topluluk');

    // Reorder by drag and drop; the order is written to the profile and survives a reload.
    await s.locator('[data-topluluk="caz"]').dragTo(s.locator('[data-topluluk="metal"]'));
    await expect.poll(() => sira(s)).toEqual(['caz', 'metal']);
    await expect
      .poll(async () => (await A.a.belgeler.doc(`users/${A.uid}`).get()).data()?.communityOrder, { timeout: 15_000 })
      .toEqual(['caz', 'metal']);
    await s.reload();
    await expect.poll(() => sira(s), { timeout: 30_000 }).toEqual(['caz', 'metal']);

    // Another member (an administrator there) renames a shared community: it shows up without a reload.
    await B.a.belgeler.doc('communities/metal').update({ name: 'Metal Stüdyosu' });
    await s.locator('[data-topluluk="metal"][title="Metal Stüdyosu"]').waitFor({ timeout: 15_000 });

    // The title bar's buttons reach the shell.
    await s.getByRole('button', { name: 'Minimize' }).click();
    await s.getByRole('button', { name: 'Maximize' }).click();
    await s.getByRole('button', { name: 'Close' }).click();
    await expect.poll(() => pencere).toEqual(['minimize', 'toggle_maximize', 'close']);

    // The sidebar width follows its handle within its bounds and is kept.
    await s.locator('[data-topluluk="caz"]').click();
    const tutamak = await s.locator('[data-kenar-tutamagi]').boundingBox();
    await s.mouse.move(tutamak!.x + 4, tutamak!.y + 200);
    await s.mouse.down();
    await s.mouse.move(100, 300, { steps: 4 });
    await s.mouse.up();
    expect(await s.locator('[data-kenar]').evaluate((e) => e.getBoundingClientRect().width)).toBe(180);
    expect(await s.evaluate(() => localStorage.getItem('quvana_kenar_genislik'))).toBe('180');

    // The same screen on a large display.
    const genis = await olarakAc('ana-a@quvana.test', { 'plugin:window|is_maximized': true }, 1920, 1080);
    await genis.locator('[data-topluluk="metal"]').click();
    await genis.getByRole('button', { name: 'Restore Down' }).waitFor();
    await ekranGoruntusu(genis, 'ana-1920');
    A.a.kapat();
    B.a.kapat();
  },
  SURE,
);

rigTesti(
  'a new account chooses a username, lands on the seeded communities, sees voice people and edits channels',
  async () => {
    const s = await rig.ac('https-uyarisi', { kabuk: { baslatici_gorunumu_yaz: null, 'plugin:window|is_maximized': false } });
    await s.evaluate(() => localStorage.clear());
    await s.goto(s.url().replace('ekran=https-uyarisi', 'ekran=ana'));

    // The set-up screen filters what is typed and refuses a taken name.
    await s.locator('[data-kullanici-adi-kurulumu]').waitFor({ timeout: 60_000 });
    await s.getByLabel('Kullanıcı Adı').fill('Ece Bas!');
    expect(await s.getByLabel('Kullanıcı Adı').inputValue()).toBe('ecebas');
    await s.getByLabel('Kullanıcı Adı').fill('ece.bas'); // a seeded member's
    await s.getByRole('button', { name: 'Kaydet ve Giriş Yap' }).click();
    await s.getByText('Bu kullanıcı adı zaten alınmış!').waitFor();
    await ekranGoruntusu(s, 'ana-kurulum');
    await s.getByLabel('Kullanıcı Adı').fill('gelistirici');
    await s.getByLabel('Ad Soyad').fill('Deneme Müzisyen');
    await s.getByRole('button', { name: 'Kaydet ve Giriş Yap' }).click();
    // then the studio set-up, left at its defaults
    await s.getByRole('button', { name: 'Kurulumu Tamamla ve Giriş Yap' }).click({ timeout: 30_000 });
    await s.locator('[data-studyo-kurulumu]').waitFor({ state: 'detached', timeout: 30_000 });

    await s.locator('[data-ana-ekran]:not([data-ana-ekran="kurulum"])').waitFor({ timeout: 30_000 });
    await s.locator('[data-topluluk-seridi] [data-topluluk]').nth(2).waitFor({ timeout: 30_000 });
    await s.locator('[data-topluluk][title="Caz Atölyesi"]').click();

    // Channels grouped by category; the stage room's people sorted, first names only.
    await expect.poll(() => s.locator('[data-konum-basligi]').innerText()).toBe('Caz Atölyesi · #genel');
    await expect
      .poll(() => s.locator('[data-ses-kisisi]').evaluateAll((l) => l.map((e) => e.textContent)), { timeout: 15_000 })
      .toEqual(['Baran', 'Ece']);
    const prova = s.locator('[data-kategori]').first();
    await prova.click();
    await expect.poll(() => s.locator('[data-kanal]').evaluateAll((l) => l.map((e) => e.textContent))).not.toContain('prova-notlari');
    await prova.click();
    await ekranGoruntusu(s, 'ana-topluluk');

    // A person's hover card, then the person menu, which opens a direct conversation.
    await s.locator('[data-ses-kisisi]', { hasText: 'Baran' }).hover();
    await expect.poll(() => s.locator('[data-kisi-karti]').innerText()).toContain('Mikrofonu kapalı');
    await ekranGoruntusu(s, 'ana-kisi-karti');
    await s.locator('[data-ses-kisisi]', { hasText: 'Ece' }).click({ button: 'right' });
    await s.getByRole('menuitem', { name: 'Mesaj Gönder' }).click();
    // the title bar names the partner of the direct conversation
    await expect.poll(() => s.locator('[data-konum-basligi]').innerText()).toMatch(/^Ece/);
    await s.locator('[data-topluluk][title="Caz Atölyesi"]').click();

    // An admin adds a text channel; its name takes the channel-name form.
    await s.getByRole('button', { name: 'Metin Kanalları: kanal ekle' }).click();
    await s.getByLabel('kanal-adi').fill('Yeni Fikirler');
    await s.getByLabel('kanal-adi').press('Enter');
    await s.locator('[data-kanal]', { hasText: 'yeni-fikirler' }).waitFor();

    // Rename through the channel menu, then delete with the confirmation.
    await s.locator('[data-kanal]', { hasText: 'duyurular' }).click({ button: 'right' });
    await ekranGoruntusu(s, 'ana-kanal-menusu');
    await s.getByRole('menuitem', { name: 'Yeniden Adlandır' }).click();
    await s.getByLabel('Kanal adı').fill('haberler');
    await s.getByLabel('Kanal adı').press('Enter');
    await s.locator('[data-kanal]', { hasText: 'haberler' }).waitFor();
    await s.locator('[data-kanal]', { hasText: 'haberler' }).click({ button: 'right' });
    await s.getByRole('menuitem', { name: 'Kanalı Sil' }).click();
    await s.getByText('haberler kanalını kalıcı olarak silmek istediğinize emin misiniz? Bu işlem geri alınamaz.').waitFor();
    await s.getByRole('button', { name: 'Sil', exact: true }).click();
    await expect.poll(() => s.locator('[data-kanal]', { hasText: 'haberler' }).count()).toBe(0);

    // The admins-only channel is listed for an admin; a member's community menu offers leaving.
    await s.locator('[data-topluluk][title="Metal Stüdyosu"]').click();
    await s.locator('[data-kanal]', { hasText: 'yönetim' }).waitFor();
    await s.locator('[data-topluluk][title="Synth Kulübü"]').click({ button: 'right' });
    await s.getByRole('menuitem', { name: 'Topluluktan Ayrıl' }).click();
    await s.getByRole('button', { name: 'Ayrıl', exact: true }).click();
    await s.getByText('"Synth Kulübü" topluluğundan ayrıldınız.').waitFor();
    await expect.poll(() => s.locator('[data-topluluk][title="Synth Kulübü"]').count()).toBe(0);
    await s.setViewportSize({ width: 1920, height: 1080 });
    await s.locator('[data-topluluk][title="Caz Atölyesi"]').click();
    await s.locator('[data-ses-kisisi]').first().waitFor();
    await ekranGoruntusu(s, 'ana-topluluk-1920');

    // The group dialog of a user without friends says so.
    await s.getByRole('button', { name: 'Müzisyen Topla' }).click();
    await s.locator('[data-grup-diyalogu]').getByText('Henüz arkadaşın yok.').waitFor();
    await s.keyboard.press('Escape');
    await s.getByRole('button', { name: 'Bildirimler' }).click();
    await s.getByText('Yeni isteğin yok.').waitFor();
    await ekranGoruntusu(s, 'ana-zil');
    await s.keyboard.press('Escape');
    await s.close();
  },
  SURE,
);

rigTesti(
  'recordings an older version left in the browser are announced once and saved on request',
  async () => {
    const C = await hesap('ana-c@quvana.test');
    await C.a.belgeler.doc(`users/${C.uid}`).set({ username: 'cem', fullName: 'Cem Ak' });
    const s = await rig.ac('https-uyarisi', {});
    await s.evaluate(
      () =>
        new Promise<void>((coz, red) => {
          const r = indexedDB.open('quvana-kayitlar', 1);
          r.onupgradeneeded = () => {
            const d = r.result.createObjectStore('items', { keyPath: 'id' });
            d.put({ id: 1, createdAt: 1_700_000_000_000, blob: new Blob(['RIFF'], { type: 'audio/wav' }) });
            d.put({ id: 2, createdAt: 1_700_000_100_000, blob: new Blob(['RIFF'], { type: 'audio/wav' }) });
          };
          r.onsuccess = () => {
            r.result.close();
            coz();
          };
          r.onerror = () => red(r.error);
        }),
    );
    await s.evaluate(() => {
      localStorage.clear();
      localStorage.setItem('quvana_gelistirme_hesabi', JSON.stringify({ email: 'ana-c@quvana.test', parola: 'gizli-sifre-1' }));
    });
    await s.goto(s.url().replace('ekran=https-uyarisi', 'ekran=ana'));
    await s.getByText('Eski sürümden kalan 2 kayıt bulundu').waitFor({ timeout: 60_000 });
    await ekranGoruntusu(s, 'ana-eski-kayitlar');
    await s.getByRole('button', { name: 'İndir' }).click();
    await s.getByText('2 kayıt İndirilenler klasörüne indirildi.').waitFor({ timeout: 30_000 });
    const kalan = await s.evaluate(
      () =>
        new Promise<number>((coz) => {
          const r = indexedDB.open('quvana-kayitlar');
          r.onsuccess = () => {
            const c = r.result.transaction('items').objectStore('items').count();
            c.onsuccess = () => {
              r.result.close();
              coz(c.result);
            };
          };
        }),
    );
    expect(kalan).toBe(0);
  },
  SURE,
);
