// The jam room's player tiles in Chromium against a real quvana-sunucu: each tile shows where
// the player plays from, the effects they have on (switched in their mixer, seen by the other
// member) and their link state in colour.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { JAM_KABUK, jamOdasiAc, yalnizWebRtc } from './jam_odasi';

const SURE = 240_000;
const rig = ekranSuitesi({ mikrofonTonu: 440 }, SURE);
const BEKLE = { timeout: 30_000 };

const digerKutu = (s: Page) => s.locator('[data-oda-kisi]:not([data-oda-kisi="ben"])');
const harfler = (s: Page) =>
  digerKutu(s).locator('[data-efekt-harfi]').evaluateAll((l) => l.map((e) => `${e.textContent}:${e.getAttribute('title')}`));

// The own strip's switch in the mixer view, then back to the tiles.
async function efektDegistir(s: Page, anahtar: string) {
  await s.locator('[data-gorunum="mixer"]').click();
  await s.locator(`[data-jam-mikseri] [data-efekt="${anahtar}"]`).first().click();
  await s.locator('[data-gorunum="grid"]').click();
}

rigTesti('tiles: platform, the other player\'s effect letters, the link state', async () => {
  const topluluk = `jk${Date.now().toString(36)}`;
  const { sayfalar } = await jamOdasiAc(rig, {
    emailler: ['jam-kutu-a@quvana.test', 'jam-kutu-b@quvana.test'],
    topluluk: { id: topluluk, name: 'Kutu Grubu', shortName: 'KUT' },
    kanal: { id: `${topluluk}-oda`, name: 'Kutu Odası' },
    ekran: { kabuk: JAM_KABUK, genislik: 1360, yukseklik: 800 },
    toplulukta: yalnizWebRtc,
    hazir: '[data-oda-sohbeti]',
  });
  const [sa, sb] = sayfalar;
  await digerKutu(sa).locator('[data-baglanti="connected"]').waitFor({ timeout: 60_000 });

  // B switches on reverb and the compressor: A's tile of B shows R and K, in that order
  await efektDegistir(sb, 'rev_acik');
  await efektDegistir(sb, 'komp_acik');
  await expect.poll(() => harfler(sa), BEKLE).toEqual(['R:Reverb açık', 'K:Kompresör açık']);
  // B's own tile shows them too, and where B plays from
  expect(await sb.locator('[data-oda-kisi="ben"] [data-efekt-harfi]').allInnerTexts()).toEqual(['R', 'K']);
  const platform = digerKutu(sa).locator('[data-platform]');
  expect([await platform.getAttribute('data-platform'), await platform.getAttribute('title')]).toEqual(['desktop', 'Masaüstü']);
  // the link dot is green and says which way the sound comes
  const nokta = digerKutu(sa).locator('[data-baglanti]');
  expect(await nokta.getAttribute('class')).toContain('bg-emerald-500');
  expect(await nokta.getAttribute('title')).toMatch(/^Bağlandı \((WebRTC|UDP)\)$/);
  await ekranGoruntusu(sa, 'jam-oda-kutular');

  // reverb off again: only K is left
  await efektDegistir(sb, 'rev_acik');
  await expect.poll(() => harfler(sa), BEKLE).toEqual(['K:Kompresör açık']);
}, SURE);
