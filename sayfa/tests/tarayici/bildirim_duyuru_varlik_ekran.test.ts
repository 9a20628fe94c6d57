// The community notices against a real quvana-sunucu, several users in their own browser
// contexts: the bell with another member's notifications, administrators' announcements, and
// auto-away from the page's own idle clock.
import { expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import WebSocket from 'ws';
import { arkaOlustur } from '../../src/arka/index';
import { bildirimYaz } from '../../src/ana/bildirimMerkezi';
import { sunucuTasimasi } from '../../src/arka/sunucu';

const SURE = 240_000;

const rig = ekranSuitesi({}, SURE);

rigTesti(
  'notifications from another member: order, badge, seen state and removal',
  async () => {
    const A = await hesapAc(rig, 'zil-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const B = await hesapAc(rig, 'zil-b@quvana.test', { username: 'bora', fullName: 'Bora Demir' });
    const yaz = (title: string, body = '') => bildirimYaz(A.a.db, B.uid, { kind: 'info', title, body, gonderenId: A.uid });

    const sb = await anaEkranOlarak(rig, 'zil-b@quvana.test', { genislik: 1280, yukseklik: 800 });
    const rozet = () => sb.locator('[data-zil] .sayi-rozeti').getAttribute('aria-label', { timeout: 1000 }).catch(() => null);
    await expect.poll(rozet, { timeout: 30_000 }).toBeNull();

    await yaz('Başvurun kabul edildi', '“Caz dörtlüsü” ilanına başvurun kabul edildi.');
    await expect.poll(rozet, { timeout: 60_000 }).toBe('1 okunmamış bildirim');
    await yaz('Topluluğun keşfete alındı', 'Prova Grubu artık Keşfet listesinde.');
    await yaz('Yeni içerik bildirimi', 'Bora, bir mesajı bildirdi: Spam');
    await expect.poll(rozet, { timeout: 60_000 }).toBe('3 okunmamış bildirim');

    await sb.locator('[data-zil]').click();
    // a click outside closes the bell, as the user does
    const disari = () => sb.locator('[data-popover-perde]').click({ position: { x: 10, y: 400 } });
    const basliklar = () => sb.locator('[data-zil-ogesi] .font-semibold').allInnerTexts();
    await expect.poll(basliklar, { timeout: 30_000 }).toEqual(['Yeni içerik bildirimi', 'Topluluğun keşfete alındı', 'Başvurun kabul edildi']);
    await ekranGoruntusu(sb, 'bildirim-merkezi');

    // closing marks all three seen; the count stays gone after a reload
    await disari();
    await expect.poll(rozet, { timeout: 30_000 }).toBeNull();
    await sb.reload();
    await sb.locator('[data-ana-ekran]').waitFor({ timeout: 60_000 });
    await sb.locator('[data-zil]').click();
    await expect.poll(basliklar, { timeout: 30_000 }).toHaveLength(3);
    await expect.poll(rozet, { timeout: 5_000 }).toBeNull();
    await disari();

    await yaz('Bir bildirim daha');
    await expect.poll(rozet, { timeout: 60_000 }).toBe('1 okunmamış bildirim');

    // removing deletes the record
    await sb.locator('[data-zil]').click();
    const ilk = sb.locator('[data-zil-ogesi]').first();
    await expect.poll(() => ilk.innerText(), { timeout: 30_000 }).toContain('Bir bildirim daha');
    await ilk.getByRole('button', { name: 'Bildirimi kaldır' }).click();
    const kalan = async () => Object.keys(((await B.a.db.ref(`notifications/${B.uid}`).get()).val() ?? {}) as object).length;
    await expect.poll(kalan, { timeout: 30_000 }).toBe(3);
    await expect.poll(basliklar, { timeout: 30_000 }).toHaveLength(3);
    await sb.context().close();
  },
  SURE,
);

rigTesti(
  'an administrator announces, members see it; members cannot announce, the signed-out cannot read',
  async () => {
    const Y = await hesapAc(rig, 'duyuru-y@quvana.test', { username: 'yonetici', fullName: 'Yönetim Ekibi' });
    const U = await hesapAc(rig, 'duyuru-u@quvana.test', { username: 'uye', fullName: 'Ece Uysal' });
    await rig.sunucu.yonetici(Y.uid);

    const su = await anaEkranOlarak(rig, 'duyuru-u@quvana.test', { genislik: 1280, yukseklik: 800 });
    const bant = su.locator('[data-duyuru]');

    await expect(U.a.db.ref('duyurular').push().set({ metin: 'Sahte duyuru', at: Date.now(), gonderenId: U.uid })).rejects.toBeTruthy();
    const oturumsuz = arkaOlustur(sunucuTasimasi({ http: rig.sunucu.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
    await expect(oturumsuz.db.ref('duyurular').get()).rejects.toBeTruthy();

    const r = Y.a.db.ref('duyurular').push();
    await r.set({ metin: 'Bu gece 02:00–03:00 arası bakım var.\n\n\n\nKayıtlarını önceden indir.', baslik: '  Planlı   bakım ', tur: 'uyari', at: Date.now(), gonderenId: Y.uid, gonderenAdi: 'Yönetim Ekibi', bitis: Date.now() + 3_600_000 });
    await bant.waitFor({ timeout: 60_000 });
    expect(await bant.getAttribute('data-duyuru')).toBe(r.key);
    expect(await bant.getAttribute('data-duyuru-turu')).toBe('uyari');
    const yazi = (await bant.textContent()) ?? '';
    for (const p of ['Önemli', 'az önce', 'Planlı bakım', 'Kayıtlarını önceden indir.', '— Yönetim Ekibi']) expect(yazi).toContain(p);
    expect(yazi).not.toContain('\n\n\n');
    await ekranGoruntusu(su, 'duyuru');

    await bant.getByRole('button', { name: 'Duyuruyu kapat' }).click();
    await bant.waitFor({ state: 'detached', timeout: 30_000 });
    await su.reload();
    await su.locator('[data-ana-ekran]').waitFor({ timeout: 60_000 });
    const kapatilan = await su.evaluate(() => localStorage.getItem('quvana-duyuru-kapatilan'));
    expect(JSON.parse(kapatilan ?? '[]')).toEqual([r.key]);
    await expect.poll(() => bant.count(), { timeout: 10_000 }).toBe(0);

    // a new announcement shows; a newer one with blank text hides it (only the last is read)
    const r2 = Y.a.db.ref('duyurular').push();
    await r2.set({ metin: 'Yeni sürüm yayında!', tur: 'kutlama', at: Date.now(), gonderenId: Y.uid });
    await expect.poll(() => bant.getAttribute('data-duyuru', { timeout: 1000 }).catch(() => null), { timeout: 60_000 }).toBe(r2.key);
    await Y.a.db.ref('duyurular').push().set({ metin: '   ', at: Date.now(), gonderenId: Y.uid });
    await bant.waitFor({ state: 'detached', timeout: 60_000 });
    await su.context().close();
  },
  SURE,
);

rigTesti(
  'idle for the chosen minutes shows away; input brings the user back',
  async () => {
    const A = await hesapAc(rig, 'uzakta-a@quvana.test', { username: 'umut', fullName: 'Umut Kaya' });
    await A.a.belgeler.doc('communities/uzakta').set({
      name: 'Gece Provası', shortName: 'GEC', ownerId: A.uid, members: [A.uid], admins: [],
      channels: [{ id: 'k-genel', name: 'genel', type: 'text' }],
    });
    const s = await anaEkranOlarak(rig, 'uzakta-a@quvana.test', { genislik: 1280, yukseklik: 800 });
    await s.evaluate(() => localStorage.setItem('quvana_otomatik_uzakta', JSON.stringify({ acik: true, dk: 5 })));
    await s.clock.install();
    await s.reload();
    await s.locator('[data-ana-ekran]').waitFor({ timeout: 60_000 });
    await s.locator('[data-topluluk="uzakta"]').click();
    const bosta = async () => (await A.a.belgeler.doc(`users/${A.uid}`).get()).data()?.bosta;
    const etiket = () => s.locator('.durum-menusu-dugme').first().innerText();
    await expect.poll(bosta, { timeout: 60_000 }).toBe(false);
    await expect.poll(etiket, { timeout: 30_000 }).toBe('Çevrimiçi');

    await s.clock.fastForward(5 * 60_000 + 10_000);
    await expect.poll(bosta, { timeout: 60_000 }).toBe(true);
    await expect.poll(etiket, { timeout: 30_000 }).toBe('Uzakta');
    expect(await s.locator('.durum-menusu-dugme').first().getAttribute('title')).toBe('Hareketsizlik yüzünden otomatik Uzakta · Durumunu değiştir');
    await s.locator('.durum-menusu-dugme').first().click();
    await s.getByText('Şu an hareketsizlik yüzünden Uzakta görünüyorsun; bilgisayara dokununca geri dönersin.').waitFor();
    await ekranGoruntusu(s, 'otomatik-uzakta');
    await s.keyboard.press('Escape');

    await s.mouse.move(640, 400);
    await s.mouse.move(700, 420);
    await s.clock.fastForward(11_000);
    await expect.poll(bosta, { timeout: 60_000 }).toBe(false);
    await expect.poll(etiket, { timeout: 30_000 }).toBe('Çevrimiçi');
    await s.context().close();
  },
  SURE,
);
