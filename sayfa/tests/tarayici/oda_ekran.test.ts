// The voice room on the main screen in Chromium against a real quvana-sunucu: two members open
// the same voice channel, join it from the room area, see each other connected, and use the
// mute button and a per-peer volume, pick their devices, tune to the tone; leaving empties the room.
import { expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;

const rig = ekranSuitesi({ mikrofonTonu: 440 }, SURE);

const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null };

rigTesti(
  'two members join one voice channel from the main screen, hear each other, mute and turn one another down',
  async () => {
    const A = await hesapAc(rig, 'oda-a@quvana.test');
    const B = await hesapAc(rig, 'oda-b@quvana.test');
    await A.a.belgeler.doc('communities/grup').set({
      name: 'Prova Grubu', shortName: 'PRV', ownerId: A.uid, members: [A.uid, B.uid], admins: [],
      channels: [
        { id: 'k-genel', name: 'genel', type: 'text' },
        { id: 'k-oda', name: 'Prova Odası', type: 'voice' },
      ],
    });
    await A.a.belgeler.doc(`users/${A.uid}`).set({ username: 'ayse', fullName: 'Ayşe Yılmaz', instrument: 'Keman' });
    await B.a.belgeler.doc(`users/${B.uid}`).set({ username: 'bora', fullName: 'Bora Demir', instrument: 'Bas' });

    const sayfalar = [];
    for (const email of ['oda-a@quvana.test', 'oda-b@quvana.test']) {
      const s = await anaEkranOlarak(rig, email, { kabuk: KABUK, genislik: 1280, yukseklik: 760 });
      await s.locator('[data-topluluk="grup"]').click();
      await s.locator('[data-kanal="k-oda"]').click();
      await s.locator('[data-ses-odasi="k-oda"]').waitFor();
      sayfalar.push(s);
    }
    const [sa, sb] = sayfalar;
    await ekranGoruntusu(sa, 'oda-katil');
    for (const s of sayfalar) await s.locator('[data-kanala-katil]').click();

    // each sees the other connected over the mesh
    for (const [s, es] of [[sa, 'Bora Demir'], [sb, 'Ayşe Yılmaz']] as const) {
      await s.locator('[data-oda-durumu="connected"]').waitFor({ timeout: 60_000 });
      await expect.poll(() => s.locator('[data-oda-durumu]').innerText(), { timeout: 60_000 }).toContain('1 kişiyle bağlı');
      await s.locator('[data-oda-kisi]', { hasText: es }).waitFor();
    }

    // the tone each page sends lights the other's card and the own one; the own record carries the packet length
    await sa.locator('[data-oda-kisi]', { hasText: 'Bora Demir' }).locator('[data-konusuyor="1"]').waitFor({ timeout: 30_000 });
    await sa.locator('[data-oda-kisi="ben"] [data-konusuyor="1"]').waitFor({ timeout: 30_000 });
    await expect
      .poll(async () => Object.values((await A.a.db.ref('rooms/k-oda/voice_peers').get()).val() ?? {}).map((k) => (k as { paket_ms?: number }).paket_ms), { timeout: 30_000 })
      .toEqual([10, 10]);

    // B mutes; A sees it. A turns B down to 40 %.
    await sb.locator('[data-mikrofon]').click();
    await sa.locator('[data-oda-kisi]', { hasText: 'Bora Demir' }).locator('[data-kutu-rozeti]').getByText('Mikrofonu kapalı').waitFor({ timeout: 30_000 });
    // the tile opens its audio settings
    await sa.locator('[data-oda-kisi]', { hasText: 'Bora Demir' }).getByRole('button', { name: /Ses Ayarları$/ }).click();
    const kaydirici = sa.locator('[data-oda-kisi]', { hasText: 'Bora Demir' }).locator('[data-kazanc]');
    await kaydirici.fill('40');
    await expect.poll(() => sa.locator('[data-oda-kisi]', { hasText: 'Bora Demir' }).innerText()).toContain('40%');
    await expect
      .poll(async () => (await A.a.belgeler.doc(`users/${A.uid}/peerSettings/${B.uid}`).get()).data()?.gain, { timeout: 30_000 })
      .toBe(0.4);
    await ekranGoruntusu(sa, 'oda');

    // A's devices: the lists come from the browser; a microphone change reopens the capture on
    // it, an output and a camera choice are kept; changing the camera while it is on keeps it on.
    const depodan = (k: string) => sa.evaluate((a) => localStorage.getItem(a), k);
    await sa.locator('[data-cihazlar]').click();
    const mik = sa.locator('[data-cihaz-secimi="mikrofon"]');
    await expect.poll(() => mik.locator('option').count(), { timeout: 30_000 }).toBeGreaterThan(2);
    const secenek = async (sec: typeof mik) => {
      const l = await sec.locator('option').evaluateAll((o) => (o as HTMLOptionElement[]).map((x) => ({ v: x.value, ad: x.text })));
      return l.filter((x) => x.v !== 'default').at(-1)!;
    };
    const yeniMik = await secenek(mik);
    await mik.selectOption(yeniMik.v);
    await expect.poll(() => depodan('quvana_selected_mic_id')).toBe(yeniMik.v);
    await expect.poll(() => sa.locator('[data-yerel-cihaz]').innerText(), { timeout: 30_000 }).toContain(yeniMik.ad);
    const cikis = sa.locator('[data-cihaz-secimi="cikis"]');
    const yeniCikis = await secenek(cikis);
    await cikis.selectOption(yeniCikis.v);
    await expect.poll(() => depodan('quvana_selected_output_device')).toBe(yeniCikis.v);
    await ekranGoruntusu(sa, 'oda-cihazlar');
    await sa.keyboard.press('Escape');
    await sa.locator('[data-kamera]').click();
    await sa.locator('[data-oda-kisi="ben"] video').waitFor({ timeout: 30_000 });
    await sa.locator('[data-cihazlar]').click();
    const kamera = sa.locator('[data-cihaz-secimi="kamera"]');
    const yeniKamera = await secenek(kamera);
    await kamera.selectOption(yeniKamera.v);
    await expect.poll(() => depodan('quvana_selected_camera_id')).toBe(yeniKamera.v);
    await sa.keyboard.press('Escape');
    await sa.locator('[data-oda-kisi="ben"] video').waitFor({ timeout: 30_000 });
    await expect.poll(() => sa.locator('[data-kamera]').getAttribute('aria-pressed'), { timeout: 30_000 }).toBe('true');

    // the tuner from the room's toolbar hears the same 440 Hz tone; closing its popover stops it
    await sa.locator('[data-akort]').click();
    const akort = sa.locator('[data-akort-paneli]');
    await akort.locator('[data-akort-calistir]').click();
    await expect.poll(() => akort.locator('[data-akort-nota]').innerText(), { timeout: 60_000 }).toBe('A');
    await expect.poll(() => akort.locator('[data-akort-metni]').innerText(), { timeout: 30_000 }).toBe('Akortlu');
    await ekranGoruntusu(sa, 'oda-akort');
    await sa.keyboard.press('Escape');
    await akort.waitFor({ state: 'detached' });

    await sb.locator('[data-ayril]').click();
    await sb.locator('[data-kanala-katil]').waitFor();
    await expect.poll(() => sa.locator('[data-oda-durumu]').innerText(), { timeout: 30_000 }).toContain('Odada yalnızsın');
    expect(await sa.locator('[data-oda-kisi]').count()).toBe(1);
    await sa.locator('[data-ayril]').click();
    await sa.locator('[data-kanala-katil]').waitFor();
    expect((await A.a.db.ref('rooms/k-oda/voice_peers').get()).val()).toBeNull();
  },
  SURE,
);
