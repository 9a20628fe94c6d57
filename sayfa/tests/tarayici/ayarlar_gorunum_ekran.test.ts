// The settings' appearance tab in Chromium against quvana-sunucu: a theme tile recolours the
// whole page through the style sheets, a background turns the interface black and white and
// survives a reload from storage.
import { beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const BEKLE = { timeout: 30_000 };

describe.skipIf(!rigVar)('settings: appearance tab', () => {
  const rig = ekranSuitesi({}, 240_000);
  let sayfa: Page;
  const kokDegiskeni = (ad: string) => sayfa.evaluate((a) => getComputedStyle(document.documentElement).getPropertyValue(a).trim(), ad);

  beforeAll(async () => {
    sayfa = await rig.ac('ayarlar-gorunum', { yukseklik: 1000 });
    await sayfa.locator('[data-tema-karti="obsidian"]').waitFor(BEKLE);
  }, 240_000);

  test('a theme tile recolours the page; every preview is drawn in its own theme', async () => {
    expect(await kokDegiskeni('--primary')).toBe('40 84% 58%');
    await sayfa.locator('[data-tema-karti="cyberpunk"]').click();
    await expect.poll(() => kokDegiskeni('--primary'), BEKLE).toBe('320 100% 62%');
    expect(await kokDegiskeni('--background')).toBe('275 30% 4%');
    const onizlemeler = await sayfa.$$eval('[data-tema-karti] [data-theme]', (l) =>
      l.map((e) => getComputedStyle(e).getPropertyValue('--primary').trim()));
    expect(new Set(onizlemeler).size).toBe(10);
    await ekranGoruntusu(sayfa, 'ayarlar-gorunum');
  });

  test('a background makes the interface black and white and comes back after a reload', async () => {
    await sayfa.locator('[data-zemin-karti="kutup-isigi"]').click();
    await expect.poll(() => kokDegiskeni('--primary'), BEKLE).toBe('0 0% 96%');
    expect(await sayfa.evaluate(() => getComputedStyle(document.body).backgroundImage)).toContain('radial-gradient');
    await sayfa.locator('[data-zemin-karti="kutup-isigi"]').scrollIntoViewIfNeeded();
    await ekranGoruntusu(sayfa, 'ayarlar-gorunum-zemin');
    await sayfa.reload();
    await sayfa.locator('[data-zemin-karti="kutup-isigi"][aria-pressed="true"]').waitFor(BEKLE);
    await sayfa.locator('[data-zemin-karti="yok"]').click();
    await expect.poll(() => sayfa.evaluate(() => document.documentElement.getAttribute('data-zemin-aktif')), BEKLE).toBe('yok');
    expect(await kokDegiskeni('--primary')).not.toBe('0 0% 96%');
  });

  test('in the shell a theme recolours the favicon and sends the window and tray icon', async () => {
    const kabukta = await rig.ac('ayarlar-gorunum', { yukseklik: 1000, kabuk: { set_app_dynamic_icon: null } });
    await kabukta.locator('[data-tema-karti="quantum"]').click();
    await expect.poll(() => rig.kabukCagrilari.filter(([k]) => k === 'set_app_dynamic_icon').length, BEKLE).toBeGreaterThan(0);
    const [, a] = rig.kabukCagrilari.filter(([k]) => k === 'set_app_dynamic_icon').at(-1)!;
    const { rgbaBytes, width, height } = a as { rgbaBytes: number[]; width: number; height: number };
    expect([width, height, rgbaBytes.length]).toEqual([64, 64, 64 * 64 * 4]);
    // The solid pixels carry #e6e6e6 (the rasteriser may round a channel by one).
    const kanallar: number[] = [];
    for (let i = 0; i < rgbaBytes.length; i += 4) if (rgbaBytes[i + 3] === 255) kanallar.push(...rgbaBytes.slice(i, i + 3));
    expect(kanallar.length).toBeGreaterThan(3 * 500);
    expect(Math.min(...kanallar)).toBeGreaterThanOrEqual(229);
    expect(Math.max(...kanallar)).toBeLessThanOrEqual(231);
    expect(decodeURIComponent(await kabukta.evaluate(() => document.querySelector<HTMLLinkElement>('link[rel~="icon"]')!.href))).toContain('fill="#e6e6e6"');
    await kabukta.context().close();
  });
});
