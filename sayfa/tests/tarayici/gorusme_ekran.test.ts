// Lesson calls against a real quvana-sunucu: the teacher gets the personal link and code,
// renews it, and starts a call; students open the link, the old link no longer works, and
// with no media server here the ticket's answer is shown on both sides.
import { expect } from 'vitest';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 180_000;
const SFU_YOK = 'Görüşme sunucusu şu an kapalı. Biraz sonra tekrar dene.';

const rig = ekranSuitesi({}, SURE);

rigTesti(
  'teacher link and code, renewal, start; the student flow on the old and the new link',
  async () => {
    const o = await rig.ac('gorusme-ogretmen', { genislik: 1100, yukseklik: 760 });
    const kodu = o.locator('[data-kod]');
    await kodu.waitFor({ timeout: 30_000 });
    const ilk = await kodu.innerText();
    expect(ilk).toMatch(/^[A-HJ-NP-Za-km-z2-9]{10}$/);
    expect(await o.locator('[data-baglanti]').getAttribute('data-baglanti')).toMatch(new RegExp(`/g/${ilk}$`));
    await ekranGoruntusu(o, 'gorusme-ogretmen');

    await o.getByRole('button', { name: 'Bağlantıyı yenile' }).click();
    await o.getByText('Bağlantı Yenilensin mi?').waitFor();
    await o.getByRole('button', { name: 'Bağlantıyı yenile' }).last().click();
    await expect.poll(() => kodu.innerText(), { timeout: 30_000 }).not.toBe(ilk);
    const kod = await kodu.innerText();

    await o.getByRole('button', { name: 'Görüşmeyi başlat' }).click();
    await o.getByRole('alert').filter({ hasText: SFU_YOK }).waitFor({ timeout: 30_000 });
    await ekranGoruntusu(o, 'gorusme-ogretmen-sfu-yok');

    const ogrenci = async (k: string) => {
      const s = await rig.ac('gorusme-ogrenci', { genislik: 900, yukseklik: 700 });
      await s.goto(`${s.url()}&kod=${k}`);
      return s;
    };
    const eski = await ogrenci(ilk);
    await eski.getByText('Bu Bağlantı Çalışmıyor').waitFor({ timeout: 30_000 });
    await ekranGoruntusu(eski, 'gorusme-gecersiz');

    const s = await ogrenci(kod);
    await s.getByText('Öğretmen seni görüşmeye çağırıyor').waitFor({ timeout: 30_000 });
    await s.getByRole('button', { name: 'Katıl' }).click();
    await s.getByText('Öğretmenin seni tanısın diye adını yaz.').waitFor();
    await s.getByPlaceholder('Adını yaz').fill('  Can   Demir ');
    await ekranGoruntusu(s, 'gorusme-ogrenci');
    await s.getByRole('button', { name: 'Katıl' }).click();
    await s.getByRole('alert').filter({ hasText: SFU_YOK }).waitFor({ timeout: 30_000 });
    expect(await s.evaluate(() => localStorage.getItem('quvana_gorusme_ad'))).toBe('Can Demir');
    await ekranGoruntusu(s, 'gorusme-ogrenci-sfu-yok');
  },
  SURE,
);
