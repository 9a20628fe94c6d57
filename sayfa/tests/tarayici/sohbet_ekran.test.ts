// Chat in Chromium against a real quvana-sunucu, two people in two pages: a channel
// message arrives live after the typing line, a direct message raises the unread count
// until it is read, edits and deletes reach the other side, an attachment uploads and
// shows, a hidden window gets a notification card, and a stranger is refused by the server;
// pinned conversations are ordered by how many messages they hold.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 300_000;

// A 2×2 PNG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP8z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==',
  'base64',
);

const rig = ekranSuitesi({}, SURE);

const yaz = async (s: Page, metin: string) => {
  const k = s.locator('[data-mesaj-yazici]');
  await k.click();
  await k.pressSequentially(metin, { delay: 20 });
};
const mesaj = (s: Page, metin: string) => s.locator('[data-mesaj]', { hasText: metin });
let sohbetDenemesi = 0;

rigTesti('two people chat in a channel and in direct messages', async () => {
  // A retry starts over with accounts and a community of its own: the first run's messages,
  // edits and unread counts would stand in its way.
  const r = ['', 'x', 'y'][sohbetDenemesi++] ?? 'z';
  const A = await hesapAc(rig, `sohbet-a${r}@quvana.test`, { username: `ayse${r}`, fullName: 'Ayşe' });
  const B = await hesapAc(rig, `sohbet-b${r}@quvana.test`, { username: `burak${r}`, fullName: 'Burak' });
  const C = await hesapAc(rig, `sohbet-c${r}@quvana.test`, { username: `cem${r}`, fullName: 'Cem' });
  const kanal = `cs${r}-genel`;
  await A.a.belgeler.doc(`communities/cs${r}`).set({
    name: 'Sohbet Kulübü', shortName: 'SK', color: '#7c3aed', avatar: '', ownerId: A.uid, purpose: '', type: 'muzik',
    members: [A.uid, B.uid], admins: [A.uid], bannedUsers: {}, memberCount: 2, isDiscoverable: false,
    channels: [{ id: kanal, name: 'genel', type: 'text' }],
  });

  const sa = await anaEkranOlarak(rig, `sohbet-a${r}@quvana.test`, { genislik: 1280, yukseklik: 800 });
  const sb = await anaEkranOlarak(rig, `sohbet-b${r}@quvana.test`, { genislik: 1280, yukseklik: 800 });
  for (const s of [sa, sb]) {
    await s.locator('[data-topluluk][title="Sohbet Kulübü"]').click();
    await s.locator(`[data-sohbet-paneli="channels/${kanal}"]`).waitFor();
  }

  // The typing line first, then the message itself.
  await yaz(sb, `Merhaba @ayse${r}, prova saat kaçta?`);
  await sa.getByText('Burak', { exact: true }).and(sa.locator('.yaziyor-metin strong')).waitFor();
  await sb.locator('[data-mesaj-yazici]').press('Enter');
  await mesaj(sa, 'prova saat kaçta?').waitFor();
  await expect.poll(() => sa.locator('.yaziyor-satiri-acik').count(), { timeout: 15_000 }).toBe(0);
  // The mention of the reader is highlighted.
  await expect.poll(() => mesaj(sa, 'prova saat kaçta?').getAttribute('class')).toContain('border-amber-400');

  // An attachment uploads, then the message shows the picture on the other side.
  await sa.locator('[data-ek-secici="dosya"]').setInputFiles({ name: 'nota.png', mimeType: 'image/png', buffer: PNG });
  await sa.locator('[data-ek-girdisi="nota.png"][data-yuklendi]').waitFor({ timeout: 60_000 });
  await sa.getByRole('button', { name: 'Gönder' }).click();
  const resim = sb.locator('[data-ek="image"] img');
  await resim.waitFor({ timeout: 30_000 });
  await expect.poll(() => resim.evaluate((i: HTMLImageElement) => i.complete && i.naturalWidth), { timeout: 30_000 }).toBe(2);
  await ekranGoruntusu(sb, 'sohbet-kanal');

  // A reaction from one side shows its count on the other.
  await mesaj(sb, 'prova saat kaçta?').hover();
  await sb.getByRole('button', { name: 'Tepki 🎸' }).click();
  await sa.locator('[data-mesaj] [data-tepki="🎸"]', { hasText: '1' }).waitFor();

  // Burak opens a direct conversation with Ayşe from her name; Ayşe is at home.
  await sa.getByRole('button', { name: 'Ana Sayfa' }).click();
  await sb.locator(`[data-yazar="${A.uid}"]`).first().click({ button: 'right' });
  await sb.getByRole('menuitem', { name: 'Mesaj Gönder' }).click();
  const oda = [A.uid, B.uid].sort().join('_');
  await sb.locator(`[data-sohbet-paneli="dms/${oda}"]`).waitFor();
  await yaz(sb, 'Selam Ayşe, yarın müsait misin?');
  await sb.locator('[data-mesaj-yazici]').press('Enter');

  // Unread count rises on Ayşe's rail, and clears once she reads the conversation.
  const rozet = sa.locator('nav[aria-label="Topluluklar"] button[aria-label="Burak"]');
  await rozet.getByRole('img', { name: '1 okunmamış mesaj' }).waitFor({ timeout: 30_000 });
  await ekranGoruntusu(sa, 'sohbet-ray-okunmamis');
  await rozet.click();
  await mesaj(sa, 'yarın müsait misin?').waitFor();
  await expect.poll(() => sa.locator('[data-konum-basligi]').innerText()).toBe('Burak'); // the title bar names the partner
  await sa.locator(`[data-dm="${B.uid}"]`).waitFor();
  await expect.poll(() => rozet.count()).toBe(0);
  await expect.poll(() => sa.locator(`[data-dm="${B.uid}"] .sayi-rozeti`).count()).toBe(0);

  // An edit reaches the other side.
  await mesaj(sb, 'yarın müsait misin?').hover();
  await sb.getByRole('button', { name: 'Düzenle' }).click();
  await sb.locator('[data-duzenleme]').fill('Selam Ayşe, cuma müsait misin?');
  await sb.locator('[data-duzenleme]').press('Enter');
  await mesaj(sa, 'cuma müsait misin?').getByText('(düzenlendi)').waitFor();

  // A delete reaches it too.
  await yaz(sb, 'yanlış mesaj');
  await sb.locator('[data-mesaj-yazici]').press('Enter');
  await mesaj(sa, 'yanlış mesaj').waitFor();
  await mesaj(sb, 'yanlış mesaj').hover();
  await sb.getByRole('button', { name: 'Mesajı sil' }).click();
  await sb.getByRole('button', { name: 'Sil', exact: true }).click();
  await expect.poll(() => mesaj(sa, 'yanlış mesaj').count(), { timeout: 30_000 }).toBe(0);
  await ekranGoruntusu(sa, 'sohbet-dm');

  // With Ayşe's window hidden, a new direct message becomes a notification card.
  await sa.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.hasFocus = () => false;
  });
  await yaz(sb, 'Bunu görünce yaz');
  await sb.locator('[data-mesaj-yazici]').press('Enter');
  const kart = sa.locator('[data-bildirim-yigini="sayfa"] [data-bildirim-id]', { hasText: 'Bunu görünce yaz' });
  await kart.waitFor({ timeout: 30_000 });
  expect(await kart.innerText()).toContain('Burak');

  // A stranger's client is refused by the server for both conversations.
  const reddedildi = (p: Promise<unknown>) => p.then(() => 'okundu', (e: { code?: string }) => e.code);
  expect(await reddedildi(C.a.db.ref(`channels/${kanal}/messages`).get())).toBe('PERMISSION_DENIED');
  expect(await reddedildi(C.a.db.ref(`dms/${oda}/messages`).get())).toBe('PERMISSION_DENIED');
  expect(await reddedildi(C.a.db.ref(`channels/${kanal}/messages`).push({ userId: C.uid, content: 'x', type: 'text' }).tamam)).toBe('PERMISSION_DENIED');
  // And a member cannot rewrite someone else's message.
  const ilk = Object.keys((await A.a.db.ref(`channels/${kanal}/messages`).get()).val() as object)[0];
  expect(await reddedildi(A.a.db.ref(`channels/${kanal}/messages/${ilk}/content`).set('sahte'))).toBe('PERMISSION_DENIED');
  for (const x of [A, B, C]) x.a.kapat();
}, SURE);

rigTesti('pinned conversations: ordered by message count, pins of deleted accounts dropped', async () => {
  const A = await hesapAc(rig, 'grup-a@quvana.test', { username: 'aylin', fullName: 'Aylin' });
  const B = await hesapAc(rig, 'grup-b@quvana.test', { username: 'bora', fullName: 'Bora' });
  const C = await hesapAc(rig, 'grup-c@quvana.test', { username: 'ceren', fullName: 'Ceren' });
  const oda = (x: string) => [A.uid, x].sort().join('_');
  // Bora's conversation holds three messages, Ceren's one, and the newer.
  for (const [x, n, t] of [[B, 3, 1000], [C, 1, 9000]] as const)
    for (let i = 0; i < n; i++)
      await x.a.db.ref(`dms/${oda(x.uid)}/messages`).push({ userId: x.uid, userName: 'x', content: `m${i}`, type: 'text', timestamp: t + i }).tamam;

  const sa = await anaEkranOlarak(rig, 'grup-a@quvana.test', { genislik: 1280, yukseklik: 800 });
  // Ceren was pinned first, yet Bora's busier conversation comes first on the rail.
  await sa.evaluate((l) => localStorage.setItem('quvana_pinned_dms', JSON.stringify(l)), [C.uid, 'silinmis-hesap', B.uid]);
  await sa.reload();
  await sa.locator('[data-ana-ekran]').waitFor({ timeout: 60_000 });
  const sira = () => sa.locator('nav[aria-label="Topluluklar"] button[aria-label="Bora"], nav[aria-label="Topluluklar"] button[aria-label="Ceren"]')
    .evaluateAll((l) => l.map((e) => e.getAttribute('aria-label')));
  await expect.poll(sira, { timeout: 30_000 }).toEqual(['Bora', 'Ceren']);
  // The pin of an account that does not exist goes once the pins have settled.
  await expect.poll(() => sa.evaluate(() => localStorage.getItem('quvana_pinned_dms')), { timeout: 60_000 }).toBe(JSON.stringify([C.uid, B.uid]));
  for (const x of [A, B, C]) x.a.kapat();
}, SURE);

rigTesti('groups: drawn pictures, leaving from another device, nobody takes another out, the last one out', async () => {
  const A = await hesapAc(rig, 'grup2-a@quvana.test', { username: 'ayla', fullName: 'Ayla' });
  const B = await hesapAc(rig, 'grup2-b@quvana.test', { username: 'berk', fullName: 'Berk' });
  const C = await hesapAc(rig, 'grup2-c@quvana.test', { username: 'cansu', fullName: 'Cansu' });
  const G = `gk1${Date.now().toString(36)}_${[A.uid, B.uid, C.uid].sort().join('_')}`;
  const YALNIZ = `gk2${Date.now().toString(36)}_${A.uid}`;
  await A.a.belgeler.doc(`groups/${G}`).set({ id: G, name: 'Berk, Cansu & Ayla', memberIds: [A.uid, B.uid, C.uid].sort(), type: 'group', createdAt: new Date().toISOString() });
  await A.a.belgeler.doc(`groups/${YALNIZ}`).set({ id: YALNIZ, name: 'Tek Kişilik Prova', memberIds: [A.uid], type: 'group', createdAt: new Date().toISOString() });
  await A.a.db.ref(`dms/${G}/messages`).push({ userId: A.uid, userName: 'Sistem', userAvatar: '', content: 'Özel grup oluşturuldu. Katılımcılar: Berk, Cansu & Ayla', type: 'text', timestamp: Date.now(), sistem: true }).tamam;
  for (const [x, g] of [[A, G], [A, YALNIZ], [B, G]] as const) await x.a.db.ref(`recent_dms/${x.uid}/${g}`).set(Date.now());

  const sa = await anaEkranOlarak(rig, 'grup2-a@quvana.test', { genislik: 1280, yukseklik: 800 });
  const sb = await anaEkranOlarak(rig, 'grup2-b@quvana.test', { genislik: 1280, yukseklik: 800 });
  for (const s of [sa, sb]) await s.locator('nav[aria-label="Topluluklar"]').getByRole('button', { name: 'Arkadaşlar' }).click();
  // Without an identicon service the pictures are drawn on the page, one per group.
  const resim = (s: Page, g: string) => s.locator(`[data-dm="${g}"] [data-grup-resmi]`).getAttribute('src', { timeout: 30_000 });
  expect(await resim(sa, G)).toMatch(/^data:image\/svg\+xml;/);
  expect(await resim(sa, YALNIZ)).toMatch(/^data:image\/svg\+xml;/);
  expect(await resim(sa, G)).not.toBe(await resim(sa, YALNIZ));
  expect(await resim(sb, G)).toBe(await resim(sa, G));
  await sb.locator(`[data-dm="${G}"]`).click();
  await sb.locator(`[data-sohbet-paneli="dms/${G}"]`).waitFor();
  await sa.locator(`[data-dm="${G}"]`).click();
  await mesaj(sa, 'Özel grup oluşturuldu').waitFor();
  await expect.poll(() => sa.locator('[data-konum-basligi]').innerText()).toBe('Berk, Cansu & Ayla');
  await ekranGoruntusu(sa, 'sohbet-grup');

  // Berk leaves from another device (only a member themselves may leave; nobody takes another
  // out): his open conversation closes and the group leaves his list at once.
  await expect(A.a.belgeler.doc(`groups/${G}`).update({ memberIds: [A.uid, C.uid].sort() })).rejects.toThrow();
  await B.a.belgeler.doc(`groups/${G}`).update({ memberIds: [A.uid, C.uid].sort() });
  await expect.poll(() => sb.locator(`[data-dm="${G}"]`).count(), { timeout: 30_000 }).toBe(0);
  await expect.poll(() => sb.locator(`[data-sohbet-paneli="dms/${G}"]`).count(), { timeout: 30_000 }).toBe(0);

  // Ayla leaves: Cansu stays as the only member.
  const cik = async (g: string) => {
    await sa.locator(`[data-dm="${g}"]`).click({ button: 'right' });
    await sa.getByRole('menuitem', { name: 'Gruptan Çık' }).click();
    await sa.getByRole('button', { name: 'Gruptan Çık', exact: true }).click();
    await expect.poll(() => sa.locator(`[data-dm="${g}"]`).count(), { timeout: 30_000 }).toBe(0);
  };
  await cik(G);
  await expect.poll(async () => (await C.a.belgeler.doc(`groups/${G}`).get()).data()?.memberIds, { timeout: 30_000 }).toEqual([C.uid]);
  // The last one out deletes the group.
  await cik(YALNIZ);
  await expect.poll(async () => (await A.a.belgeler.doc(`groups/${YALNIZ}`).get()).exists(), { timeout: 30_000 }).toBe(false);
  for (const x of [A, B, C]) x.a.kapat();
}, SURE);

rigTesti('a message is reported to the administrators; sending too fast locks the composer behind the spam effect', async () => {
  const A = await hesapAc(rig, 'bildir-a@quvana.test', { username: 'arda', fullName: 'Arda' });
  const B = await hesapAc(rig, 'bildir-b@quvana.test', { username: 'bulut', fullName: 'Bulut' });
  const oda = [A.uid, B.uid].sort().join('_');
  await B.a.db.ref(`dms/${oda}/messages`).push({ userId: B.uid, userName: 'Bulut', content: 'Ucuz takipçi için linke tıkla', type: 'text', timestamp: Date.now() }).tamam;
  await A.a.db.ref(`recent_dms/${A.uid}/${B.uid}`).set(Date.now());

  const sa = await anaEkranOlarak(rig, 'bildir-a@quvana.test', { genislik: 1280, yukseklik: 800 });
  await sa.locator('nav[aria-label="Topluluklar"]').getByRole('button', { name: 'Arkadaşlar' }).click();
  await sa.locator(`[data-dm="${B.uid}"]`).click();
  // A retry finds its first run's messages too: the newest is this run's.
  await mesaj(sa, 'Ucuz takipçi').last().click({ button: 'right' });
  await sa.getByRole('menuitem', { name: 'Bildir' }).click();
  const d = sa.locator('[data-sikayet-diyalogu]');
  await d.getByText('Bulut · Yalnızca yöneticiler görür').waitFor();
  expect(await d.locator('[data-sikayet-alinti]').innerText()).toBe('Ucuz takipçi için linke tıkla');
  const bildir = d.getByRole('button', { name: 'Bildir', exact: true });
  // "Diğer" needs a short explanation first.
  await d.getByRole('radio', { name: 'Diğer' }).click();
  await d.getByRole('textbox', { name: 'Açıklama' }).fill('kötü');
  expect(await bildir.isDisabled()).toBe(true);
  await d.getByText('Ne olduğunu kısaca yaz (en az 10 karakter).').waitFor();
  await d.getByRole('radio', { name: 'Spam ya da dolandırıcılık' }).click();
  await d.getByRole('textbox', { name: 'Açıklama' }).fill('Herkese aynı reklamı atıyor.');
  await ekranGoruntusu(sa, 'sohbet-bildir');
  await bildir.click();
  // The server took the report under the reporter's own id.
  await d.locator('[data-sikayet-alindi]').getByText('Bildirimin alındı. İnceleyip kurallara aykırıysa içeriği kaldıracağız.').waitFor({ timeout: 30_000 });
  await ekranGoruntusu(sa, 'sohbet-bildir-alindi');
  await d.getByRole('button', { name: 'Kapat' }).click();
  await expect.poll(() => d.count()).toBe(0);
  // One's own messages have no "Bildir".
  await yaz(sa, 'kendi mesajım');
  await sa.locator('[data-mesaj-yazici]').press('Enter');
  await mesaj(sa, 'kendi mesajım').last().click({ button: 'right' });
  await sa.getByRole('menuitem', { name: 'Mesaj ID\'sini kopyala' }).waitFor();
  expect(await sa.getByRole('menuitem', { name: 'Bildir' }).count()).toBe(0);
  await sa.keyboard.press('Escape');

  // Sending too fast: the spam effect plays over the conversation and the composer stays
  // locked until it has played out.
  const k = sa.locator('[data-mesaj-yazici]');
  const efekt = sa.locator('[data-spam-efekti]');
  // Each send filled at once, so a loaded machine still sends five within the window; the lock
  // may disable the composer between two steps, and a step then gives up instead of waiting it out.
  for (let i = 0; i < 30 && !(await efekt.count()) && !(await k.isDisabled()); i++) {
    await k.fill(`hızlı ${i}`, { timeout: 2000 }).catch(() => undefined);
    await k.press('Enter', { timeout: 2000 }).catch(() => undefined);
  }
  await efekt.waitFor();
  await sa.getByText('Spam tespit edildi!').first().waitFor();
  expect(await sa.getByRole('button', { name: 'Gönder' }).isDisabled()).toBe(true);
  await ekranGoruntusu(sa, 'sohbet-spam');
  await efekt.waitFor({ state: 'detached', timeout: 30_000 });
  await expect.poll(() => sa.getByRole('button', { name: 'Gönder' }).isDisabled(), { timeout: 30_000 }).toBe(false);
  for (const x of [A, B]) x.a.kapat();
}, SURE);
