// The ear-training coach in Chromium: the fake microphone plays an A (440 Hz); a take of a
// few seconds is measured in the worker and commented by quvana-sunucu's /kulak.
import { afterAll, beforeAll, expect, test } from 'vitest';
import { ekranGoruntusu, ekranRigiKur, rigVar, type EkranRigi } from './ekran_rigi';

const SURE = 180_000;
let rig: EkranRigi;

beforeAll(async () => {
  if (rigVar) rig = await ekranRigiKur({ mikrofonTonu: 440 });
}, SURE);
afterAll(async () => rig?.kapat());

test.skipIf(!rigVar)(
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
