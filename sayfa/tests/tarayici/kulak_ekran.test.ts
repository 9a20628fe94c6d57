// The ear-training coach in Chromium: the fake microphone plays an A (440 Hz); a take of a
// few seconds is measured in the worker and commented by quvana-sunucu's /kulak.
import { expect } from 'vitest';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 180_000;

const rig = ekranSuitesi({ mikrofonTonu: 440 }, SURE);

rigTesti(
  'a take on the microphone is measured and commented',
  async () => {
    const s = await rig.ac('kulak', { genislik: 900, yukseklik: 900 });
    await s.getByRole('button', { name: 'Kayda başla' }).click();
    await s.getByText('Kaydediliyor · 3 / 60 sn').waitFor({ timeout: 60_000 });
    await s.getByRole('button', { name: 'Kaydı durdur' }).click();
    const satir = s.locator('[data-yorum-satiri]');
    await satir.waitFor({ timeout: 60_000 });
    expect(await satir.innerText()).toMatch(/^Quvana Müzik Kulağı · güven: (düşük|orta|yüksek) · bugün kalan yorum: 19$/);
    expect(await s.locator('[data-nota]').first().innerText()).toBe('A4');
    await ekranGoruntusu(s, 'kulak');
  },
  SURE,
);
