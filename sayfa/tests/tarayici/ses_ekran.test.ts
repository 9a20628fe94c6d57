// The audio-path screen in Chromium against quvana-sunucu and the engine on its scripted
// sound card: the stored settings start the monitor, the engine's voice plays through the
// page's ring, and the screenshot is kept.
import { describe, expect, test } from 'vitest';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

describe.skipIf(!rigVar)('audio path screen', () => {
  const rig = ekranSuitesi({ motor: true }, 180_000);

  test('Başlat opens the engine monitor on the stored devices and the ring reports its fill', async () => {
    const sayfa = await rig.ac('ses-yolu');
    await sayfa.evaluate(() => {
      localStorage.setItem('quvana_wasapi_input_id', 'default');
      localStorage.setItem('quvana_audio_buffer', '256');
    });
    await sayfa.reload();
    await sayfa.locator('[data-ses-yolu]').waitFor();
    expect(JSON.parse(await sayfa.locator('[data-komut]').innerText())).toMatchObject({
      type: 'start_monitor',
      backend: 'genel',
      input_id: 'default',
      buffer_frames: 256,
    });
    await sayfa.getByRole('button', { name: 'Başlat' }).click();
    await sayfa.getByText('Çalışıyor · 3 sn').waitFor({ timeout: 30_000 });
    await expect(sayfa.locator('[data-deger="Cihazlar"]').innerText()).resolves.toBe('default → default');
    await expect(sayfa.locator('[data-deger="Hedef"]').innerText()).resolves.toMatch(/^\d+ ms$/);
    await sayfa.getByText('Reverb').click();
    await expect(sayfa.evaluate(() => JSON.parse(localStorage.getItem('quvana_efekt_v1')!).rev_acik)).resolves.toBe(true);
    await ekranGoruntusu(sayfa, 'ses-yolu');
    await sayfa.getByRole('button', { name: 'Durdur' }).click();
    await sayfa.getByText('Kapalı', { exact: true }).waitFor();
  });
});
