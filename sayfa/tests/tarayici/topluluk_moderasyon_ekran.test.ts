// A moderator's voice and message actions in Chromium against a real quvana-sunucu: a member
// whose role holds the move and message rights deletes another member's messages from the
// chat's person menu, moves them to another voice channel and takes them out of voice; the
// owner is out of their reach, and a plain member's forged move order is refused.
import { expect } from 'vitest';
import type { Arka } from '../../src/arka/index';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 300_000;
const rig = ekranSuitesi({}, SURE);

const hesap = (email: string, ad: string) => hesapAc(rig, email, { username: ad.toLowerCase(), fullName: ad });
const agac = async (a: Arka, yol: string) => (await a.db.ref(yol).get()).val() as Record<string, Record<string, unknown>> | null;

rigTesti('move, voice kick and message delete for a role that holds them, nobody else', async () => {
  const A = await hesap('mod-a@quvana.test', 'Ayse');
  const B = await hesap('mod-b@quvana.test', 'Burak');
  const C = await hesap('mod-c@quvana.test', 'Cem');
  const cid = 'caz';
  await A.a.belgeler.doc(`communities/${cid}`).set({
    name: 'Caz Kulübü', shortName: 'CK', ownerId: A.uid, admins: [A.uid], members: [A.uid, B.uid, C.uid], memberCount: 3,
    channels: [
      { id: `${cid}-chat`, name: 'genel-sohbet', type: 'text' },
      { id: `${cid}-jam`, name: 'Jam Odası', type: 'voice' },
      { id: `${cid}-ch-2`, name: 'Prova', type: 'voice' },
    ],
    roles: [{ id: 'r1', name: 'Sahne Amiri', color: '#38bdf8', position: 1, permissions: 128 | 4, memberIds: [B.uid], hoist: false }],
  });
  // Cem talks in the channel and sits in both voice rooms; the owner too, in one.
  const mesajlar = `channels/${cid}-chat/messages`;
  for (const [a, uid, ad, metin] of [[C, C.uid, 'Cem', 'ilk'], [A, A.uid, 'Ayse', 'merhaba'], [C, C.uid, 'Cem', 'ikinci']] as const)
    await a.a.db.ref(mesajlar).push({ userId: uid, userName: ad, content: metin, timestamp: Date.now() });
  await C.a.db.ref(`rooms/${cid}-jam/voice_peers/p-cem-1`).set({ accountId: C.uid, userName: 'Cem' });
  await C.a.db.ref(`rooms/${cid}-ch-2/voice_peers/p-cem-2`).set({ accountId: C.uid, userName: 'Cem' });
  await A.a.db.ref(`rooms/${cid}-jam/voice_peers/p-ayse`).set({ accountId: A.uid, userName: 'Ayse' });

  const sb = await anaEkranOlarak(rig, 'mod-b@quvana.test', { genislik: 1280, yukseklik: 800 });
  await sb.locator(`[data-topluluk="${cid}"]`).click();
  await sb.locator(`[data-yazar="${C.uid}"]`).first().waitFor({ timeout: 30_000 });

  // The owner's menu has no moderation section: the role does not reach the owner.
  await sb.locator(`[data-yazar="${A.uid}"]`).first().click({ button: 'right' });
  await sb.getByRole('menuitem', { name: 'Kullanıcı Kimliğini Kopyala' }).waitFor();
  expect(await sb.locator('[data-kisi-moderasyon]').count()).toBe(0);
  await sb.keyboard.press('Escape');

  // Cem's menu offers what the role holds, and only that.
  const menuAc = async () => {
    await sb.locator(`[data-yazar="${C.uid}"]`).first().click({ button: 'right' });
    await sb.locator('[data-kisi-moderasyon]').waitFor();
  };
  await menuAc();
  expect(await sb.locator('[data-kisi-moderasyon]').getByRole('menuitem').allInnerTexts())
    .toEqual(['Ses Kanalından At', 'Mesajlarını Sil', 'Kanallar Arası Taşı']);
  await ekranGoruntusu(sb, 'topluluk-kisi-moderasyon');

  await sb.getByRole('menuitem', { name: 'Mesajlarını Sil' }).click();
  await sb.getByText(/@Cem kullanıcısının bu kanaldaki son 100 mesajı silinecek/).waitFor();
  await sb.getByRole('button', { name: 'Sil', exact: true }).click();
  await sb.getByText('2 mesaj silindi.').waitFor();
  await expect.poll(async () => Object.values((await agac(A.a, mesajlar)) ?? {}).map((m) => m.content)).toEqual(['merhaba']);
  await expect.poll(() => sb.locator(`[data-yazar="${C.uid}"]`).count()).toBe(0);

  // Move: the submenu lists the voice channels; the order lands in Cem's voice_moves node.
  // Cem has no message left on screen: his menu comes from the members tab from here on.
  await sb.locator('[data-kenar-basligi]').click();
  await sb.getByRole('menuitem', { name: 'Topluluk Ayarları' }).click();
  await sb.getByRole('tab', { name: 'Üye Yönetimi' }).click();
  const uyeMenusu = async () => sb.locator(`[data-uye="${C.uid}"]`).getByRole('button', { name: 'İşlemler' }).click();
  await uyeMenusu();
  await sb.getByRole('menuitem', { name: 'Kanallar Arası Taşı' }).click();
  await sb.locator('[data-tasima-menusu]').waitFor();
  await ekranGoruntusu(sb, 'topluluk-tasima-menusu');
  await sb.locator('[data-tasima-menusu]').getByRole('menuitem', { name: 'Prova' }).click();
  await sb.getByText('@Cem "Prova" kanalına taşınıyor.').waitFor();
  const emir = (await agac(C.a, `voice_moves/${C.uid}`)) as unknown as Record<string, unknown>;
  expect(emir).toMatchObject({ channelId: `${cid}-ch-2`, channelName: 'Prova', by: 'Burak' });

  // Out of voice: both of Cem's entries go, the owner's stays.
  await uyeMenusu();
  await sb.getByRole('menuitem', { name: 'Ses Kanalından At' }).click();
  await sb.getByText('@Cem ses kanalından çıkarıldı.').waitFor();
  expect(Object.keys((await agac(A.a, `rooms/${cid}-jam/voice_peers`)) ?? {})).toEqual(['p-ayse']);
  expect(await agac(A.a, `rooms/${cid}-ch-2/voice_peers`)).toBeNull();
  expect(await agac(C.a, `voice_moves/${C.uid}`)).toMatchObject({ cikar: true, by: 'Burak' });
  await uyeMenusu();
  await sb.getByRole('menuitem', { name: 'Ses Kanalından At' }).click();
  await sb.getByText('@Cem şu anda bu topluluğun bir ses kanalında değil.').waitFor();

  // A plain member cannot write someone else's move order.
  const sahte = C.a.db.ref(`voice_moves/${B.uid}`).set({ cikar: true, by: 'Cem', at: Date.now() });
  expect(await sahte.then(() => 'yazildi', (e: { code?: string }) => e.code)).toMatch(/PERMISSION_DENIED|permission_denied/);
}, SURE);
