// The home screen in Chromium against a real quvana-sunucu with two people: a newcomer sees a
// public room with people in the spotlight, the ad wanting their instrument, another open
// community and the ear-training suggestion in the feed, sets their status on the own card and
// enters the room; once friends, the friend's room is the spotlight with the people's avatars,
// and from inside the room the friend is invited into it by direct message. A personal invitation
// (written by the server, as no client may) is announced, joined or declined from its card;
// the phone layout shows the feed and the own card.
import { beforeAll, expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc, rigVar } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import type { Arka } from '../../src/arka';

const SURE = 300_000;
const rig = ekranSuitesi({ mikrofonTonu: 440 }, SURE);
let A: { a: Arka; uid: string };
let B: { a: Arka; uid: string };

const topluluk = (id: string, name: string, sahip: string, kanallar: object[]) => ({
  id, name, shortName: name.slice(0, 3).toUpperCase(), color: '', avatar: '', ownerId: sahip, purpose: 'Açık jam', type: 'Blues',
  members: [sahip], admins: [sahip], memberCount: 1, isDiscoverable: true, discoverStatus: 'approved', channels: kanallar,
});

beforeAll(async () => {
  if (!rigVar) return;
  A = await hesapAc(rig, 'ana-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Acar', instrument: 'Davul' });
  B = await hesapAc(rig, 'ana-b@quvana.test', { username: 'bora', fullName: 'Bora Bulut', instrument: 'Gitar' });
  // B decides discover applications and ads: a global moderator
  await rig.sunucu.yonetici(B.uid);
  A = await hesapAc(rig, 'ana-a@quvana.test');
  B = await hesapAc(rig, 'ana-b@quvana.test');
  await B.a.belgeler.doc('communities/acik-blues').set(topluluk('acik-blues', 'Blues Kulübü', B.uid, [
    { id: 'acik-blues-genel', name: 'genel-sohbet', type: 'text' },
    { id: 'acik-blues-jam', name: 'Jam Odası', type: 'voice' },
    { id: 'acik-blues-gizli', name: 'Gizli', type: 'voice', gorunurluk: { kim: 'yonetici' } },
  ]));
  await B.a.belgeler.doc('communities/acik-caz').set(topluluk('acik-caz', 'Caz Evi', B.uid, [{ id: 'acik-caz-oda', name: 'Oda', type: 'voice' }]));
  await B.a.db.ref(`rooms/acik-blues-jam/voice_peers/p-${B.uid}`).set({ id: `p-${B.uid}`, accountId: B.uid, userName: 'Bora Bulut', userAvatar: '', timestamp: Date.now() - 5 * 60_000 });
  const ilan = B.a.db.ref('project_ads/ilan-davul');
  if (!(await ilan.get()).exists())
    await ilan.set({ title: 'Davulcu Aranıyor', creator: 'Bora Bulut', creatorId: B.uid, genre: 'Blues', instrumentsNeeded: ['Davul'], description: 'd', createdAt: Date.now() - 3 * 3_600_000, durum: 'bekliyor' });
  await ilan.child('durum').set('onayli');
}, SURE);

rigTesti(
  'a newcomer: the open room in the spotlight, ads and suggestions in the feed, the own status, entering the room',
  async () => {
    // a retry starts again outside the community
    await B.a.belgeler.doc('communities/acik-blues').update({ members: [B.uid], memberCount: 1 });
    const sa = await anaEkranOlarak(rig, 'ana-a@quvana.test', { genislik: 1280, yukseklik: 900 });
    const vitrin = sa.locator('[data-vitrin="acik-oda"]');
    await vitrin.getByText('Blues Kulübü’nde 1 kişi çalıyor').waitFor({ timeout: 60_000 });
    await vitrin.getByText(/^Jam Odası · Herkese açık topluluk · \d+ dk$/).waitFor();
    await vitrin.locator('[data-oda-avatarlari]').waitFor();

    const akis = sa.locator('[data-olanlar]');
    await akis.getByText("Quvana'da Bugün").waitFor();
    await akis.locator('[data-akis-ilani="ilan-davul"]').getByText('İlan · senin çalgını arıyor').waitFor({ timeout: 30_000 });
    await akis.locator('[data-akis-ilani="ilan-davul"]').getByText('Bora Bulut · 3 sa önce').waitFor();
    await akis.locator('[data-akis-toplulugu="acik-caz"]').getByText('1 üye').waitFor({ timeout: 30_000 });
    await akis.locator('[data-akis-kulak]').getByText('Sesini Dinlet').waitFor();
    // the spotlight's community is not suggested again
    expect(await akis.locator('[data-akis-toplulugu="acik-blues"]').count()).toBe(0);
    await ekranGoruntusu(sa, 'ana-sayfa-yeni-gelen');

    const kart = sa.locator('[data-kendi-karti]');
    await kart.locator('.durum-menusu-dugme').click();
    await kart.getByRole('button', { name: /Rahatsız Etmeyin/ }).first().click();
    await expect.poll(async () => (await A.a.belgeler.doc(`users/${A.uid}`).get()).data()?.manualStatus, { timeout: 30_000 }).toBe('dnd');
    await kart.locator('.durum-menusu-dugme').getByText('Rahatsız Etmeyin').waitFor();

    await vitrin.getByRole('button', { name: 'Odaya Gir' }).click();
    await sa.getByText('"Blues Kulübü" topluluğuna katıldınız!').first().waitFor({ timeout: 30_000 });
    await expect.poll(async () => (await A.a.belgeler.doc('communities/acik-blues').get()).data()?.members, { timeout: 30_000 }).toContain(A.uid);
    await sa.context().close();
  },
  SURE,
);

rigTesti(
  'a friend’s room: the spotlight with its people, joining, inviting the friend into the room',
  async () => {
    // friends, the request accepted from A's side
    if (!(await A.a.belgeler.doc(`users/${A.uid}/friends/${B.uid}`).get()).exists()) {
      const { istegiKabulEt } = await import('../../src/topluluk/arkadaslik');
      await B.a.belgeler.doc(`friendRequests/${B.uid}_${A.uid}`).set({ senderId: B.uid, senderName: 'Bora Bulut', receiverId: A.uid, status: 'pending', createdAt: new Date().toISOString() });
      expect((await istegiKabulEt(A.a, A.uid, { id: `${B.uid}_${A.uid}`, senderId: B.uid })).tur).toBe('basari');
    }
    // A is a member of the community (the first test or here); B is online and tells A where B plays
    await A.a.belgeler.doc('communities/acik-blues').get().then(async (d) => {
      const m = (d.data()?.members as string[]) ?? [];
      if (!m.includes(A.uid)) await A.a.belgeler.doc('communities/acik-blues').update({ members: [...m, A.uid], memberCount: m.length + 1 });
    });
    await B.a.db.ref(`presence/${B.uid}`).set('online');
    await B.a.db.ref(`ses_odasi/${A.uid}/${B.uid}`).set({ c: 'acik-blues', k: 'acik-blues-jam', t: Date.now() - 2 * 60_000 });

    const sa = await anaEkranOlarak(rig, 'ana-a@quvana.test', { genislik: 1280, yukseklik: 900 });
    const vitrin = sa.locator('[data-vitrin="arkadas-oda"]');
    await vitrin.getByText('Bora Jam Odası’nda çalıyor').waitFor({ timeout: 60_000 });
    await vitrin.getByText('Şu an çalınıyor').waitFor();
    await vitrin.getByText(/^Blues Kulübü · \d+ dk$/).waitFor();
    await vitrin.locator('[data-oda-avatarlari] img, [data-oda-avatarlari] span').first().waitFor();
    await sa.locator(`[data-arkadas="${B.uid}"]`).getByText('Gitar · @bora · Jam Odası · Blues Kulübü').waitFor({ timeout: 30_000 });
    await ekranGoruntusu(sa, 'ana-sayfa-arkadas-odasi');

    await vitrin.getByRole('button', { name: 'Katıl' }).click();
    // joining shows the room; back on the home screen the spotlight offers a return
    await expect.poll(async () => (await A.a.db.ref('rooms/acik-blues-jam/voice_peers').get()).val() ?? {}, { timeout: 90_000 })
      .toSatisfy((v: Record<string, { accountId?: string }>) => Object.values(v).some((p) => p.accountId === A.uid));
    await sa.getByRole('button', { name: 'Ana Sayfa' }).click();
    await vitrin.getByRole('button', { name: 'Odaya Dön' }).waitFor({ timeout: 60_000 });
    const satir = sa.locator(`[data-arkadas="${B.uid}"]`);
    await satir.hover();
    await satir.getByRole('button', { name: 'Sese Davet Et' }).click();
    await sa.getByText('Bora Bulut kanala davet edildi.').first().waitFor({ timeout: 30_000 });
    const dm = [A.uid, B.uid].sort().join('_');
    await expect.poll(async () => JSON.stringify((await B.a.db.ref(`dms/${dm}/messages`).get()).val()), { timeout: 30_000 }).toContain('\\"Jam Odası\\" ses kanalına gel:');
    await sa.context().close();
  },
  SURE,
);

rigTesti(
  'a personal invitation: announced on arrival, joined from its card, another declined',
  async () => {
    const C = await hesapAc(rig, 'ana-c@quvana.test', { username: 'cem', fullName: 'Cem Çelik', instrument: 'Bas' });
    const ek = Date.now().toString(36); // a retry invites to communities of its own
    const davetEt = async (cid: string, ad: string) => {
      await B.a.belgeler.doc(`communities/${cid}`).set({ ...topluluk(cid, ad, B.uid, [{ id: `${cid}-genel`, name: 'genel', type: 'text' }]), isDiscoverable: false, discoverStatus: 'none' });
      const id = `${cid}_${C.uid}`;
      await rig.sunucu.test('belge', {
        yol: `serverInvites/${id}`,
        veri: { targetUserId: C.uid, inviterId: B.uid, inviterName: 'Bora Bulut', communityId: cid, communityName: ad, status: 'pending', createdAt: Date.now() },
      });
      return id;
    };
    const davetVar = async (id: string) => (await C.a.belgeler.doc(`serverInvites/${id}`).get()).exists();
    const uyeler = async (cid: string) => ((await B.a.belgeler.doc(`communities/${cid}`).get()).data()?.members as string[]) ?? [];

    const sc = await anaEkranOlarak(rig, 'ana-c@quvana.test', { genislik: 1280, yukseklik: 900 });
    await sc.locator('[data-arkadas-yok]').waitFor({ timeout: 60_000 });
    const rock = await davetEt(`davet-rock-${ek}`, `Rock Evi ${ek}`);
    await sc.locator('[data-bildirim-yigini="sayfa"]').getByText(`Seni "Rock Evi ${ek}" topluluğuna davet etti.`).waitFor({ timeout: 30_000 });
    const kart = sc.locator(`[data-davet-karti="${rock}"]`).first();
    await kart.getByText(`Bora Bulut seni Rock Evi ${ek} topluluğuna davet etti`).waitFor({ timeout: 30_000 });
    await ekranGoruntusu(sc, 'ana-sayfa-davet');
    await kart.getByRole('button', { name: 'Katıl' }).click();
    await sc.getByText(`"Rock Evi ${ek}" topluluğuna katıldınız!`).first().waitFor({ timeout: 30_000 });
    await expect.poll(() => uyeler(`davet-rock-${ek}`), { timeout: 30_000 }).toContain(C.uid);
    await expect.poll(() => davetVar(rock), { timeout: 30_000 }).toBe(false);

    // joining opened the community; the next invitation is declined from the home screen
    await sc.getByRole('button', { name: 'Ana Sayfa' }).click();
    const caz = await davetEt(`davet-caz-${ek}`, `Caz Kulübü ${ek}`);
    await sc.getByRole('button', { name: `Caz Kulübü ${ek} davetini reddet` }).first().click({ timeout: 30_000 });
    await sc.getByText('Davet reddedildi.').first().waitFor({ timeout: 30_000 });
    await expect.poll(() => davetVar(caz), { timeout: 30_000 }).toBe(false);
    await sc.locator(`[data-davet-karti="${caz}"]`).waitFor({ state: 'detached' });
    expect(await uyeler(`davet-caz-${ek}`)).not.toContain(C.uid);
    await sc.context().close();
  },
  SURE,
);

rigTesti(
  'the phone layout: the feed with the add-friend box, then the own card and its status',
  async () => {
    const D = await hesapAc(rig, 'ana-d@quvana.test', { username: 'deniz', fullName: 'Deniz Demir', instrument: 'Keman' });
    // a retry sends the request again
    await D.a.belgeler.doc(`friendRequests/${D.uid}_${B.uid}`).delete().catch(() => undefined);
    await D.a.belgeler.doc(`users/${D.uid}`).update({ manualStatus: 'online' });
    const sd = await anaEkranOlarak(rig, 'ana-d@quvana.test', { genislik: 390, yukseklik: 844 }, 'ana-telefon');
    const sayfa = sd.locator('[data-ana-sayfa="akis"]');
    const kutu = sayfa.locator('[data-arkadas-yok]');
    await kutu.waitFor({ timeout: 60_000 });
    // no header or tabs of the wide layout
    expect(await sd.getByRole('tab').count()).toBe(0);
    expect(await sd.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(390);
    await ekranGoruntusu(sd, 'ana-sayfa-telefon');
    await kutu.getByPlaceholder('kullaniciadi').fill('bora');
    await kutu.getByRole('button', { name: 'Ekle' }).click();
    await sd.getByText('"Bora Bulut" kullanıcısına arkadaşlık isteği gönderildi.').first().waitFor({ timeout: 30_000 });
    await expect.poll(async () => (await D.a.belgeler.doc(`friendRequests/${D.uid}_${B.uid}`).get()).exists(), { timeout: 30_000 }).toBe(true);

    await sd.getByRole('button', { name: 'Arkadaşlar' }).click();
    const kart = sd.locator('[data-ana-sayfa="liste"] [data-kendi-karti]');
    await kart.getByText('Deniz Demir').waitFor({ timeout: 30_000 });
    await kart.getByText('@deniz').waitFor();
    await kart.locator('.durum-menusu-dugme').click();
    await kart.getByRole('button', { name: /Rahatsız Etmeyin/ }).first().click();
    await expect.poll(async () => (await D.a.belgeler.doc(`users/${D.uid}`).get()).data()?.manualStatus, { timeout: 30_000 }).toBe('dnd');
    await ekranGoruntusu(sd, 'ana-sayfa-telefon-liste');
    await sd.context().close();
  },
  SURE,
);
