// The person card in Chromium against a real quvana-sunucu with two people: opened from a chat
// name, it shows the other's hype (given from the card, the total follows), their badge, voice
// card (plays) and track, gear and bio; the friend button sends a request, turns into removal
// once the other accepts, and removes with its confirmation. Voice channel people open it too.
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { tonDosyasi } from './ses_kosumu';
import { istegiKabulEt } from '../../src/topluluk/arkadaslik';

const SURE = 300_000;
const BEKLE = { timeout: 30_000 };
const rig = ekranSuitesi({}, SURE);

rigTesti('the other person\'s card: hype, badge, voice card, track and the friend button', async () => {
  // fresh people each attempt, so a retry never finds a request or a friendship of the first
  const n = Date.now().toString(36);
  const A = await hesapAc(rig, `kk-a-${n}@quvana.test`, { username: `kka${n}`, fullName: 'Ayşe Kart' });
  const B = await hesapAc(rig, `kk-b-${n}@quvana.test`, {
    username: `kkb${n}`, fullName: 'Bora Kart', instrument: 'Bas Gitar', bio: 'Gece çalarım.',
    daw: 'Reaper', soundCard: 'Scarlett 2i2', headphones: 'HD 650', microphone: 'SM7B', specialties: ['Mix'], skills: ['Slap Bas'],
  });

  // Bora's voice card and one track, uploaded to the file host as the profile tab does.
  const wav = readFileSync(tonDosyasi(join(mkdtempSync(join(tmpdir(), 'quvana-kart-')), 'ton.wav'), 330, 0.3, 2));
  const y = await fetch(`${rig.sunucu.adres}/upload`, {
    method: 'POST',
    headers: { 'Content-Type': 'audio/wav', 'X-File-Type': 'audio/wav', Authorization: `Bearer ${await B.a.auth.currentUser!.getIdToken()}` },
    body: wav,
  });
  const { url } = (await y.json()) as { url: string };
  const cid = `kk${n}`;
  const rozet = `rkart${n}`;
  await B.a.belgeler.doc(`users/${B.uid}`).update({
    sesKartviziti: { url, sure: '0:02', at: Date.now() },
    drafts: [{ id: 'draft-1-aaaaa', title: 'Gece Demo', duration: '0:02', date: '17.12.2026', likes: 0, url }],
  });
  await B.a.belgeler.doc(`users/${B.uid}/rozetler/${rozet}`).set({ ad: 'Bahar Konseri', topluluk: 'Caz Kulübü', toplulukId: cid, kanal: '', tarih: Date.now(), rol: 'muzisyen' });

  // A community both are in: Bora writes in its chat and sits in its voice room; an hour
  // together there earns Ayşe 60 points to give.
  await A.a.belgeler.doc(`communities/${cid}`).set({
    name: 'Kart Kulübü', shortName: 'KK', ownerId: A.uid, admins: [A.uid], members: [A.uid, B.uid], memberCount: 2,
    channels: [{ id: `${cid}-chat`, name: 'genel-sohbet', type: 'text' }, { id: `${cid}-jam`, name: 'Jam Odası', type: 'voice' }],
  });
  await B.a.db.ref(`channels/${cid}-chat/messages`).push({ userId: B.uid, userName: 'Bora Kart', content: 'selam', timestamp: Date.now() });
  await B.a.db.ref(`rooms/${cid}-jam/voice_peers/p-${B.uid}`).set({ accountId: B.uid, userName: 'Bora Kart' });
  await A.a.db.ref(`rooms/${cid}-jam/voice_peers/p-${A.uid}`).set({ accountId: A.uid, userName: 'Ayşe Kart' });
  await rig.sunucu.test('hype-dakika', { dakika: 60 });
  await A.a.db.ref(`rooms/${cid}-jam/voice_peers/p-${A.uid}`).remove();

  const sa = await anaEkranOlarak(rig, `kk-a-${n}@quvana.test`, { genislik: 1280, yukseklik: 900 });
  await sa.locator(`[data-topluluk="${cid}"]`).click();
  await sa.locator(`[data-yazar="${B.uid}"]`).first().click(BEKLE);
  const kart = sa.locator(`[data-kisi-profil-karti="${B.uid}"]`);
  await kart.getByRole('heading', { name: 'Bora Kart' }).waitFor(BEKLE);
  const metin = await kart.innerText();
  for (const t of ['MÜZİSYEN', `@kkb${n}`, 'Bas Gitar', 'Gece çalarım.', 'Reaper', 'Scarlett 2i2', 'HD 650', 'SM7B', 'Slap Bas', 'Gece Demo'])
    expect(metin).toContain(t);
  expect(await kart.getByRole('button', { name: 'Kullanıcı kimliğini kopyala' }).getAttribute('title')).toBe(`ID: ${B.uid}`);
  await kart.locator(`[data-rozet="${rozet}"]`).getByText('Bahar Konseri').first().waitFor(BEKLE);

  // hype from the card: the wallet, then the header chip and the card's total follow
  await kart.getByText('Puanın: 60 · 1 Hype = 10 puan').waitFor(BEKLE);
  expect(await kart.locator('[data-kart-hype]').getAttribute('data-kart-hype')).toBe('0');
  await kart.getByRole('button', { name: '+5', exact: true }).click();
  await kart.getByText('5 Hype gönderildi!').waitFor(BEKLE);
  await expect.poll(() => kart.locator('[data-kart-hype]').getAttribute('data-kart-hype'), BEKLE).toBe('5');
  expect(await kart.locator('[data-hype-toplami]').innerText()).toBe('5');

  // the voice card plays
  const ses = kart.locator('[data-ses-kartviziti]');
  await ses.getByRole('button', { name: 'Oynat' }).click();
  await expect.poll(() => ses.locator('audio').evaluate((e) => (e as HTMLAudioElement).currentTime), BEKLE).toBeGreaterThan(0.2);
  await ses.getByRole('button', { name: 'Duraklat' }).click();

  // friend request from the card; accepted on the other side, the button turns into removal
  await kart.getByRole('button', { name: 'Arkadaş Ekle' }).click();
  await sa.getByText('"Bora Kart" kullanıcısına arkadaşlık isteği gönderildi.').first().waitFor(BEKLE);
  await kart.locator('[data-arkadas-dugmesi="istendi"]').waitFor(BEKLE);
  const istek = await A.a.belgeler.doc(`friendRequests/${A.uid}_${B.uid}`).get();
  expect(istek.data()).toMatchObject({ senderId: A.uid, receiverId: B.uid, senderName: 'Ayşe Kart', receiverName: 'Bora Kart', status: 'pending' });
  await ekranGoruntusu(sa, 'kisi-karti');
  expect((await istegiKabulEt(B.a, B.uid, { id: istek.id, senderId: A.uid })).tur).toBe('basari');
  await kart.getByRole('button', { name: 'Arkadaşlıktan Çıkar' }).click(BEKLE);
  await sa.getByText('Bora Kart kişisini arkadaşlıktan çıkarmak istediğinize emin misiniz?').waitFor(BEKLE);
  await sa.getByRole('button', { name: 'Çıkar', exact: true }).click();
  await sa.getByText('Arkadaş listenizden çıkarıldı.').first().waitFor(BEKLE);
  await kart.getByRole('button', { name: 'Arkadaş Ekle' }).waitFor(BEKLE);
  expect((await A.a.belgeler.doc(`users/${A.uid}/friends/${B.uid}`).get()).exists()).toBe(false);

  // closed, and opened again from the voice channel's people
  await sa.keyboard.press('Escape');
  await kart.waitFor({ state: 'detached', ...BEKLE });
  await sa.locator(`[data-ses-kisisi="p-${B.uid}"]`).click(BEKLE);
  await kart.getByRole('heading', { name: 'Bora Kart' }).waitFor(BEKLE);
}, SURE);
