// The companion's demo page (?karakter) in Chromium: the figure comes for a test notification
// and says its title; the level slider shows once the level stops moving by itself; with its
// place in the corner the figure lives on the corner's stage instead of over the page.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { KOKEN, ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

describe.skipIf(!rigVar)('companion demo page', () => {
  const rig = ekranSuitesi({}, 240_000);
  let s: Page;
  const hatalar: string[] = [];
  beforeAll(async () => {
    s = await rig.ac('https-uyarisi', { genislik: 1280, yukseklik: 900 });
    s.on('pageerror', (e) => hatalar.push(String(e)));
    await s.goto(`${KOKEN}/?karakter`);
    await s.evaluate(() => {
      localStorage.setItem('quvana_karakter', 'acik');
      localStorage.setItem('quvana_karakter_yeri', JSON.stringify({ tur: 'panel', sayfa: 'ev', oran: 0.2, t: Date.now(), tohum: 7 }));
    });
    await s.reload();
    await s.getByRole('heading', { name: 'Karakter Gösterimi' }).waitFor({ timeout: 30_000 });
  }, 240_000);
  afterAll(() => expect(hatalar).toEqual([]));

  test('the tempo, the level and a test notification the figure comes for', async () => {
    await s.locator('[data-karakter-sahnesi="gorunur"] svg[data-copadam]').waitFor({ state: 'attached', timeout: 30_000 });
    expect(await s.getByText('Tempo: 96 BPM').count()).toBe(1);
    expect(await s.getByText(/^Seviye:/).count()).toBe(0);
    await s.getByLabel('Ses seviyesi kendiliğinden dalgalansın').uncheck();
    await s.getByText('Seviye: ').first().waitFor();
    expect(await s.getByText(/^Seviye: \d\.\d\d$/).count()).toBe(1);

    await s.getByRole('button', { name: 'Bildirim gönder (karakter gelsin)' }).click();
    const balon = () => s.locator('[data-karakter-balonu]').textContent({ timeout: 500 }).catch(() => null);
    await expect.poll(balon, { timeout: 10_000 }).toBe('Deneme bildirimi');
    const dugme = (await s.getByRole('button', { name: 'Bildirim gönder (karakter gelsin)' }).boundingBox())!;
    // it walks over to the button
    await expect
      .poll(() => s.locator('[data-karakter-sahnesi]').evaluate((e) => Number((e as HTMLElement).dataset.karakterX)), { timeout: 20_000 })
      .toBeLessThan(dugme.x + dugme.width + 80);
    await ekranGoruntusu(s, 'karakter-gosterim');
  });

  test('with its place in the corner it lives on the corner stage', async () => {
    expect(await s.locator('[data-karakter-kosesi]').innerText()).toContain('Şu an burada değil.');
    await s.evaluate(() => {
      const y = { tur: 'kose', sayfa: 'ev', oran: 0.5, t: Date.now(), tohum: 7 };
      localStorage.setItem('quvana_karakter_yeri', JSON.stringify(y));
      window.dispatchEvent(new CustomEvent('quvana-karakter-yeri', { detail: y }));
    });
    await s.locator('[data-karakter-kosesi] svg[data-copadam]').waitFor({ state: 'attached', timeout: 10_000 });
    expect(await s.locator('[data-karakter-kosesi]').innerText()).not.toContain('Şu an burada değil.');
    await expect.poll(() => s.locator('[data-karakter-sahnesi]').count(), { timeout: 5000 }).toBe(0);
    await s.locator('[data-karakter-kosesi]').scrollIntoViewIfNeeded();
    await s.waitForTimeout(800);
    await ekranGoruntusu(s, 'karakter-gosterim-kose');
  });
});
