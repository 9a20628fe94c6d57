// The shared studio recordings feed in Chromium: three sample posts with their bars; playing
// only moves the counter and lights the bars, likes toggle, a comment is added on the page.
import { expect } from 'vitest';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 180_000;
const rig = ekranSuitesi({}, SURE);

rigTesti(
  'play, like and comment on a sample recording',
  async () => {
    const s = await rig.ac('kayit-akisi', { genislik: 1100, yukseklik: 1000 });
    await s.getByRole('heading', { name: 'Paylaşılan Stüdyo Kayıtları' }).waitFor();
    const kayitlar = s.locator('[data-akis-kaydi]');
    expect(await kayitlar.count()).toBe(3);
    for (let i = 0; i < 3; i++) expect(await kayitlar.nth(i).locator('[data-cubuklar] span').count()).toBe(45);
    await ekranGoruntusu(s, 'kayit-akisi');

    const k = s.locator('[data-akis-kaydi="riff-12"]');
    await k.getByText('0:00 / 1:08').waitFor();
    expect(await k.locator('[data-dolu]').count()).toBe(0);
    await k.getByRole('button', { name: 'Oynat' }).click();
    await k.getByText('0:02 / 1:08').waitFor();
    await expect.poll(() => k.locator('[data-dolu]').count()).toBeGreaterThan(0);
    await k.getByRole('button', { name: 'Duraklat' }).click();
    const dur = await k.locator('[data-akis-sure]').innerText();
    expect(await k.locator('[data-dolu]').count()).toBe(0);

    const begeni = k.getByRole('button', { name: '12' });
    await begeni.click();
    await k.getByRole('button', { name: '13' }).waitFor();
    await k.getByRole('button', { name: '13' }).click();
    await begeni.waitFor();

    await k.getByText('2 yorum').waitFor();
    const alan = k.getByPlaceholder('Kayıt hakkında yorumunu yaz...');
    expect(await k.getByRole('button', { name: 'Yorumu gönder' }).isDisabled()).toBe(true);
    await alan.fill('  Davulla çalarım!  ');
    await alan.press('Enter');
    await s.getByText('Yorumunuz başarıyla eklendi!').first().waitFor();
    await k.getByText('3 yorum').waitFor();
    const son = k.locator('[data-akis-yorumu]').last();
    expect(await son.innerText()).toMatch(/^Müzisyen\s*Şimdi\s*Davulla çalarım!$/);
    expect(await alan.inputValue()).toBe('');
    // the counter stood still while paused
    expect(await k.locator('[data-akis-sure]').innerText()).toBe(dur);
    await s.context().close();
  },
  SURE,
);
