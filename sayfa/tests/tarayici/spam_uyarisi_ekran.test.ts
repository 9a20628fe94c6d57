// The spam warning in Chromium: while it shows, the window's clicks land on its tint; after
// the caller switches it off the figure walks out and onComplete fires once.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu, ekranRigiKur, rigVar, type EkranRigi } from './ekran_rigi';

describe.skipIf(!rigVar)('spam warning', () => {
  let rig: EkranRigi;
  let sayfa: Page;
  beforeAll(async () => {
    rig = await ekranRigiKur();
    sayfa = await rig.ac('spam-uyarisi');
  }, 240_000);
  afterAll(async () => {
    await rig?.kapat();
  });

  test('covers the window, then leaves and reports once', async () => {
    const dugme = sayfa.getByRole('button', { name: 'Spam uyarısını göster' });
    const kutu = (await dugme.boundingBox())!;
    await dugme.click();
    await sayfa.locator('[data-spam-uyarisi="acik"]').waitFor({ timeout: 10_000 });
    const ustteki = await sayfa.evaluate(
      ([x, y]) => document.elementFromPoint(x, y)?.className ?? '',
      [kutu.x + kutu.width / 2, kutu.y + kutu.height / 2],
    );
    expect(ustteki).toContain('spam-uyari-renk');
    await sayfa.getByText('cızz, ı ııı! 🤫').waitFor({ timeout: 10_000 });
    await ekranGoruntusu(sayfa, 'spam-uyarisi');
    await sayfa.locator('[data-spam-bitti="1"]').waitFor({ timeout: 20_000 });
    expect(await sayfa.locator('[data-spam-uyarisi]').count()).toBe(0);
  });
});
