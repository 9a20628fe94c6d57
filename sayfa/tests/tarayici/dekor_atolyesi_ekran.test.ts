// The decor workshop (?dekor) in Chromium: all 96 kinds in three views and the six venue plans
// are on the page, each venue's validation reads clean, the front views read back from their
// canvases are the sprites the model paints, and the screenshots are there to look at the art.
import { createHash } from 'node:crypto';
import { beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { KOKEN, ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { dekorSprite } from '../../src/mekan/dekorSprite';
import { dekorTurleri } from '../../src/mekan/katalog';

describe.skipIf(!rigVar)('decor workshop', () => {
  const rig = ekranSuitesi({}, 240_000);
  let sayfa: Page;
  beforeAll(async () => {
    sayfa = await rig.ac('https-uyarisi', { genislik: 1500, yukseklik: 2600 });
    const hatalar: string[] = [];
    sayfa.on('pageerror', (e) => hatalar.push(String(e)));
    await sayfa.goto(`${KOKEN}/?dekor`);
    await sayfa.locator('[data-tur="dekor"]').waitFor({ timeout: 30_000 });
    expect(hatalar).toEqual([]);
  }, 240_000);

  test('shows every kind in three views and every venue plan, each validating clean', async () => {
    await sayfa.getByText('Dekor kataloğu', { exact: true }).waitFor();
    expect(await sayfa.locator('[data-dekor]').count()).toBe(96);
    expect(await sayfa.locator('[data-dekor] canvas').count()).toBe(96 * 3);
    for (const id of ['bar', 'kulup', 'salon', 'arena', 'kamp', 'karaoke']) {
      expect(await sayfa.locator(`[data-denetim="${id}"]`).textContent(), id).toBe('temiz');
    }
    await ekranGoruntusu(sayfa, 'dekor-katalogu');
    await sayfa.locator('[data-plan="bar"]').scrollIntoViewIfNeeded();
    await ekranGoruntusu(sayfa, 'dekor-mekanlar');
    await sayfa.locator('[data-plan="arena"]').scrollIntoViewIfNeeded();
    await ekranGoruntusu(sayfa, 'dekor-arena');
  });

  test('the front views on the canvases are the painted sprites', async () => {
    const okunan = await sayfa.locator('[data-gorunus="ön"]').evaluateAll((tuvaller) =>
      tuvaller.map((t) => {
        const c = t as HTMLCanvasElement;
        const w = c.width / 3;
        const h = c.height / 3;
        const v = c.getContext('2d')!.getImageData(0, 0, c.width, c.height).data;
        const d: number[] = [];
        for (let y = 0; y < h; y++)
          for (let x = 0; x < w; x++) {
            const i = (y * 3 * c.width + x * 3) * 4;
            d.push(v[i], v[i + 1], v[i + 2], v[i + 3]);
          }
        return d;
      }),
    );
    const ozet = (b: Uint8Array | Uint8ClampedArray) => createHash('sha256').update(b).digest('hex');
    expect(okunan.map((d) => ozet(Uint8Array.from(d)))).toEqual(dekorTurleri.map((t) => ozet(dekorSprite(t).piksel)));
  });
});
