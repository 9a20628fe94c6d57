// The spam warning in Chromium: while it shows, the window's clicks land on its tint; after
// the caller switches it off the figure walks out and onComplete fires once.
import { beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

describe.skipIf(!rigVar)('spam warning', () => {
  const rig = ekranSuitesi({}, 240_000);
  let sayfa: Page;
  beforeAll(async () => {
    sayfa = await rig.ac('spam-uyarisi');
  }, 240_000);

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
