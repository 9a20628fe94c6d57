// A screen share in a voice room in Chromium against a real quvana-sunucu and the real engine:
// one member picks the display in the picker, the engine's frames become the shared track, and the
// other member sees "Ekran Paylaşıyor", presses "İzle" and receives the picture over WebRTC.
import { expect } from 'vitest';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranliRigTesti, ekranliRigVar, ekranSuitesi } from './ekran_suitesi';
import { JAM_KABUK, jamOdasiAc, yalnizWebRtc } from './jam_odasi';

const SURE = 240_000;

const rig = ekranSuitesi({ motor: true, mikrofonTonu: 440 }, SURE, ekranliRigVar);

const KABUK = { ...JAM_KABUK, get_shareable_windows: [] };

ekranliRigTesti(
  'a member shares the display through the engine; the other watches it over WebRTC after "İzle"',
  async () => {
    const { A, sayfalar } = await jamOdasiAc(rig, {
      emailler: ['paylas-a@quvana.test', 'paylas-b@quvana.test'],
      topluluk: { id: 'grup', name: 'Prova Grubu', shortName: 'PRV' },
      kanal: { id: 'k-oda', name: 'Prova Odası' },
      ekran: { kabuk: KABUK, genislik: 1280, yukseklik: 760 },
      toplulukta: yalnizWebRtc,
    });
    const [sa, sb] = sayfalar;
    for (const s of sayfalar) await expect.poll(() => s.locator('[data-oda-durumu]').innerText(), { timeout: 60_000 }).toContain('1 kişiyle bağlı');

    // A: the toolbar's share button opens the picker on this host; the display is chosen
    await sa.locator('[data-ekran]').click();
    await sa.locator('[data-ekran-karti="0"] img[data-kucuk-resim]').waitFor({ timeout: 30_000 });
    await sa.locator('[data-ekran-karti="0"]').click();
    const kendi = sa.locator('[data-oda-kisi="ben"] video');
    await kendi.waitFor({ timeout: 30_000 });
    await expect.poll(() => kendi.evaluate((v: HTMLVideoElement) => v.videoHeight), { timeout: 30_000 }).toBeGreaterThan(0);
    const paylasanlar = async () =>
      Object.values(((await A.a.db.ref('rooms/k-oda/voice_peers').get()).val() ?? {}) as Record<string, { accountId?: string; screenShareEnabled?: boolean }>)
        .filter((k) => k.screenShareEnabled === true).map((k) => k.accountId);
    await expect.poll(paylasanlar, { timeout: 30_000 }).toEqual([A.uid]);

    // B: nothing plays until "İzle"; then the engine's picture arrives
    const bordaki = sb.locator('[data-oda-kisi]', { hasText: 'Ayşe Yılmaz' });
    await bordaki.getByText('Ekran Paylaşıyor').waitFor({ timeout: 30_000 });
    expect(await bordaki.locator('video').count()).toBe(0);
    await bordaki.getByRole('button', { name: 'İzle' }).click();
    const video = bordaki.locator('video');
    await video.waitFor({ timeout: 60_000 });
    await expect.poll(() => video.evaluate((v: HTMLVideoElement) => v.videoHeight), { timeout: 60_000 }).toBeGreaterThan(0);
    await ekranGoruntusu(sb, 'oda-paylasim-izleyen');
    await ekranGoruntusu(sa, 'oda-paylasim');

    // A stops; B's tile goes back to the circle alone
    await sa.locator('[data-ekran]').click();
    await expect.poll(() => bordaki.locator('video').count(), { timeout: 30_000 }).toBe(0);
    expect(await bordaki.getByText('Ekran Paylaşıyor').count()).toBe(0);
  },
  SURE,
);
