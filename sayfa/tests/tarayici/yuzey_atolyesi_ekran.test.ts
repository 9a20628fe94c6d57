// The surfaces half of the decor workshop (?dekor) in Chromium: floors, walls, a wall of every
// item kind, the mixer panel, stage cards and gifts are drawn; the floors on the canvases are
// the model's colours; a stage card exported as PNG decodes to 960 x 720; and the screenshots
// are there to look at the art.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, test } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { EKRAN_KLASORU, KOKEN, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { hexRgb } from '../../src/ortak/piksel/renk';
import { zeminRengi, zeminTurleri } from '../../src/mekan/yuzey/zemin';

async function resim(l: Locator, ad: string): Promise<void> {
  mkdirSync(EKRAN_KLASORU, { recursive: true });
  await l.scrollIntoViewIfNeeded();
  await l.screenshot({ path: join(EKRAN_KLASORU, `${ad}.png`), animations: 'disabled' });
}

describe.skipIf(!rigVar)('decor workshop: surfaces, mixer and cards', () => {
  const rig = ekranSuitesi({}, 240_000);
  let sayfa: Page;
  const hatalar: string[] = [];
  beforeAll(async () => {
    sayfa = await rig.ac('https-uyarisi', { genislik: 1700, yukseklik: 1200 });
    sayfa.on('pageerror', (e) => hatalar.push(String(e)));
    await sayfa.goto(`${KOKEN}/?dekor`);
    await sayfa.locator('[data-yuzey="kartlar"]').waitFor({ timeout: 30_000 });
  }, 240_000);

  test('every surface, item wall, mixer, card and gift is on the page, without page errors', async () => {
    expect(await sayfa.locator('[data-zemin]').count()).toBe(9);
    expect(await sayfa.locator('[data-duvar]').count()).toBe(5);
    expect(await sayfa.locator('[data-hali]').count()).toBe(5);
    expect(await sayfa.locator('[data-oge-duvari]').count()).toBe(3);
    expect(await sayfa.locator('[data-mikser]').count()).toBe(2);
    expect(await sayfa.locator('[data-alanlar]').count()).toBe(1);
    expect(await sayfa.locator('[data-kart]').count()).toBe(3);
    expect(await sayfa.locator('[data-hediye]').count()).toBe(5);
    expect(hatalar).toEqual([]);
    await resim(sayfa.locator('[data-yuzey="zeminler"]'), 'yuzey-zeminler');
    await resim(sayfa.locator('[data-yuzey="halilar"]'), 'yuzey-halilar');
    await resim(sayfa.locator('[data-yuzey="duvarlar"]'), 'yuzey-duvarlar');
    await resim(sayfa.locator('[data-yuzey="ogeler"]'), 'yuzey-duvar-ogeleri');
    await resim(sayfa.locator('[data-yuzey="alanlar"]'), 'yuzey-alanlar');
    await resim(sayfa.locator('[data-yuzey="mikser"]'), 'yuzey-mikser');
    await resim(sayfa.locator('[data-yuzey="kartlar"]'), 'yuzey-kartlar');
  });

  test('the floors on the canvases are the model colours', async () => {
    const okunan = await sayfa.locator('[data-zemin]').evaluateAll((tuvaller) =>
      tuvaller.map((t) => {
        const c = t as HTMLCanvasElement;
        return Array.from(c.getContext('2d')!.getImageData(0, 0, c.width, c.height).data.filter((_, i) => i % 4 !== 3));
      }),
    );
    zeminTurleri.forEach((z, n) => {
      const beklenen: number[] = [];
      for (let y = 0; y < 96; y++) for (let x = 0; x < 144; x++) beklenen.push(...hexRgb(zeminRengi(z, x, y)));
      expect(okunan[n].length, z).toBe(beklenen.length);
      expect(okunan[n].every((v, i) => v === beklenen[i]), z).toBe(true);
    });
  });

  test('a stage card exported as PNG decodes to 960 x 720', async () => {
    await sayfa.getByRole('button', { name: 'PNG dışa aktar' }).click();
    await expect.poll(() => sayfa.locator('[data-kart-png]').textContent(), { timeout: 15_000 }).toBe('image/png 960x720');
  });

  test('the mixer: lit meters on playing strips, none on the muted one', async () => {
    const ledler = await sayfa.locator('[data-mikser="0"]').evaluate((t) => {
      const c = (t as HTMLCanvasElement).getContext('2d')!;
      return [0, 1, 2, 3, 4].map((p) => {
        const d = c.getImageData(10 + 30 * p + 13, 10, 1, 30).data;
        let yanan = 0;
        for (let y = 0; y < 30; y += 3) if (d[y * 4] + d[y * 4 + 1] + d[y * 4 + 2] > 200) yanan++;
        return yanan;
      });
    });
    expect(ledler[2]).toBe(0);
    expect(ledler[0]).toBeGreaterThan(5);
    expect(ledler[1]).toBeGreaterThan(5);
  });
});
