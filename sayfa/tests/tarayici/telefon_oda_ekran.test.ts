// The phone layout of a voice room in Chromium: a long touch opens a participant's sheet, the
// audio settings sheet warns about the Bluetooth input; the sing-over chain section beside it.
import { expect } from 'vitest';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 180_000;

const rig = ekranSuitesi({}, SURE);

rigTesti(
  'phone room: lines, a long touch opens the participant sheet, the audio settings sheet',
  async () => {
    const s = await rig.ac('telefon-oda', { genislik: 420, yukseklik: 820 });
    await s.locator('[data-telefon-odasi]').waitFor({ timeout: 30_000 });
    expect(await s.locator('[data-telefon-alt]').innerText()).toBe('2 dinleyen');
    await s.getByText('Seste · 4 kişiyle bağlı').waitFor();
    await ekranGoruntusu(s, 'telefon-oda');

    const satir = s.locator('[data-telefon-kisi="b"]');
    const k = (await satir.boundingBox())!;
    await satir.dispatchEvent('pointerdown', { pointerType: 'touch', clientX: k.x + 20, clientY: k.y + 10, isPrimary: true });
    await s.getByRole('dialog', { name: 'Bora Demir' }).waitFor();
    await satir.dispatchEvent('pointerup', { pointerType: 'touch', clientX: k.x + 20, clientY: k.y + 10, isPrimary: true });
    await s.getByRole('switch', { name: /Bende Sessize Al/ }).click();
    await ekranGoruntusu(s, 'telefon-oda-kisi');
    await s.getByRole('dialog', { name: 'Bora Demir' }).getByRole('button', { name: 'Kapat' }).click();

    await s.locator('[data-telefon-ayarlar]').click();
    await s.locator('[data-bluetooth-uyarisi]').waitFor();
    await s.getByRole('switch', { name: /Müzik Modu/ }).click();
    await s.getByText(/Kulaklık tak/).waitFor();
    await ekranGoruntusu(s, 'telefon-oda-ayarlar');
  },
  SURE,
);

rigTesti(
  'sing-over chain section: choosing a player without a connected engine',
  async () => {
    const s = await rig.ac('zincir', { genislik: 700, yukseklik: 640 });
    await s.locator('[data-zincir-paneli]').waitFor({ timeout: 30_000 });
    // the listener is no candidate
    expect(await s.getByRole('radio').allInnerTexts()).toEqual(['Bora Demir', 'Cem Kaya']);
    await s.getByRole('radio', { name: 'Cem Kaya' }).click();
    await expect.poll(() => s.getByRole('radio', { name: 'Cem Kaya' }).getAttribute('aria-checked')).toBe('true');
    await s.locator('[data-zincir-durumu]').waitFor();
    await ekranGoruntusu(s, 'zincir');
  },
  SURE,
);
