// The jam room on a phone in Chromium against a real quvana-sunucu: the phone's room offers the
// mixer and the DAW as panels of their own, each with "Odaya dön" back to the room.
import type { Page } from 'playwright-core';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { JAM_KABUK, jamOdasiAc, yalnizWebRtc } from './jam_odasi';

const SURE = 240_000;
const rig = ekranSuitesi({ mikrofonTonu: 440 }, SURE);
const BEKLE = { timeout: 30_000 };

const sekme = (s: Page, ad: string) => s.locator('[data-telefon-odasi] [role="tab"]', { hasText: ad });

rigTesti('phone room: the mixer and the DAW open as panels and "Odaya dön" leads back', async () => {
  const topluluk = `jt${Date.now().toString(36)}`;
  const { sayfalar } = await jamOdasiAc(rig, {
    emailler: ['jam-tel-a@quvana.test', 'jam-tel-b@quvana.test'],
    topluluk: { id: topluluk, name: 'Telefon Grubu', shortName: 'TEL' },
    kanal: { id: `${topluluk}-oda`, name: 'Telefon Odası' },
    // joined in a wide window, then turned to the phone's width
    ekran: { kabuk: JAM_KABUK, genislik: 1280, yukseklik: 800, telefon: true },
    toplulukta: yalnizWebRtc,
    hazir: '[data-ses-odasi]',
  });
  const s = sayfalar[1];
  await s.setViewportSize({ width: 420, height: 820 });
  await s.locator('[data-telefon-odasi]').waitFor(BEKLE);

  await sekme(s, 'Mikser').click();
  const panel = s.locator('[data-telefon-paneli="mixer"]');
  await panel.locator('[data-jam-mikseri]').waitFor(BEKLE);
  await ekranGoruntusu(s, 'jam-oda-telefon-mikser');
  await panel.getByRole('button', { name: 'Odaya dön' }).click();
  await s.locator('[data-telefon-odasi]').waitFor(BEKLE);

  await sekme(s, 'DAW').click();
  await s.locator('[data-telefon-paneli="daw"] [data-daw-gorunumu]').waitFor(BEKLE);
  await ekranGoruntusu(s, 'jam-oda-telefon-daw');
  await s.getByRole('button', { name: 'Odaya dön' }).click();
  await s.locator('[data-telefon-odasi]').waitFor(BEKLE);
}, SURE);
