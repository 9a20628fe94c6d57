// The companion's corner card in the settings' "Çöp Adam" tab, in Chromium: items dragged from
// the depot into the stage are placed where they are dropped, outside nothing is added; a placed
// item dragged out is removed; the wardrobe swaps and takes off pieces. Everything is stored.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu, ekranOlarak, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;
const rig = ekranSuitesi({}, SURE);

async function surukle(s: Page, kimden: { x: number; y: number }, kime: { x: number; y: number }) {
  await s.mouse.move(kimden.x, kimden.y);
  await s.mouse.down();
  await s.mouse.move(kime.x, kime.y, { steps: 12 });
  await s.mouse.up();
}
const orta = async (s: Page, secici: string) => {
  const b = (await s.locator(secici).first().boundingBox())!;
  return { x: b.x + b.width / 2, y: b.y + b.height / 2, b };
};
const kayit = (s: Page) => s.evaluate(() => JSON.parse(localStorage.getItem('quvana_karakter_kose') ?? 'null'));

rigTesti(
  'depot to stage, stage to outside, and the wardrobe',
  async () => {
    await hesapAc(rig, 'kose@quvana.test', { username: 'koseci', fullName: 'Köşeci', isConfigured: true });
    const s = await ekranOlarak(rig, 'kose@quvana.test', 'ayarlar-gizlilik', { yukseklik: 1100 });
    await s.locator('[data-ayar-sekmesi="karakter"]').click({ timeout: 30_000 });
    await s.locator('[data-karakter-kosesi]').waitFor({ timeout: 30_000 });
    expect(await s.locator('[data-karakter-kosesi]').innerText()).toContain('Şu an burada değil.');

    const sahne = (await orta(s, '[data-karakter-kosesi]')).b;
    // a depot item dropped on the stage lands where it was dropped (its bottom centre)
    await surukle(s, await orta(s, '[data-depo-esyasi="saksi"]'), { x: sahne.x + sahne.width * 0.25, y: sahne.y + sahne.height * 0.75 });
    await expect.poll(() => s.locator('[data-kose-esyasi="saksi"]').count()).toBe(1);
    const k1 = await kayit(s);
    expect(k1.esyalar).toHaveLength(1);
    expect(k1.esyalar[0].x).toBeCloseTo(0.25, 1);
    expect(k1.esyalar[0].y).toBeCloseTo(0.75, 1);
    const ayak = (await s.locator('[data-kose-esyasi="saksi"]').boundingBox())!;
    expect(Math.abs(ayak.y + ayak.height - (sahne.y + sahne.height * 0.75))).toBeLessThan(2);

    // dropped outside the stage: nothing added
    await surukle(s, await orta(s, '[data-depo-esyasi="lamba"]'), { x: sahne.x + sahne.width / 2, y: sahne.y - 40 });
    await s.waitForTimeout(300);
    expect(await s.locator('[data-kose-esyasi]').count()).toBe(1);

    // moved inside, then dragged out and removed
    await surukle(s, await orta(s, '[data-kose-esyasi="saksi"]'), { x: sahne.x + sahne.width * 0.6, y: sahne.y + sahne.height * 0.9 });
    await expect.poll(async () => (await kayit(s)).esyalar[0].x, { timeout: 5000 }).toBeGreaterThan(0.5);
    await ekranGoruntusu(s, 'copadam-kose');
    await surukle(s, await orta(s, '[data-kose-esyasi="saksi"]'), { x: sahne.x + sahne.width / 2, y: sahne.y + sahne.height + 60 });
    await expect.poll(() => s.locator('[data-kose-esyasi]').count()).toBe(0);
    expect((await kayit(s)).esyalar).toEqual([]);

    // the wardrobe: Bere replaces Şapka, Bere again takes it off
    await s.getByRole('button', { name: 'Şapka' }).click();
    await s.getByRole('button', { name: 'Bere' }).click();
    expect(await s.getByRole('button', { name: 'Bere' }).getAttribute('aria-pressed')).toBe('true');
    expect(await s.getByRole('button', { name: 'Şapka' }).getAttribute('aria-pressed')).toBe('false');
    expect((await kayit(s)).kiyafet.bas).toBe('bere');
    await s.getByRole('button', { name: 'Bere' }).click();
    expect((await kayit(s)).kiyafet.bas).toBeNull();
    await s.context().close();
  },
  SURE,
);
