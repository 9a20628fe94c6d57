// The tuner panel in Chromium: the fake microphone plays a steady tone from a WAV file and the
// panel, once started, names its note, frequency and tuning; stopping it releases the microphone.
import { expect } from 'vitest';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 180_000;
// 446 Hz: an A about 23 cents sharp
const rig = ekranSuitesi({ mikrofonTonu: 446 }, SURE);

rigTesti(
  'a tone on the microphone shows its note, frequency and cents; Kapat stops the microphone',
  async () => {
    const s = await rig.ac('akort', { genislik: 900, yukseklik: 600 });
    const panel = s.locator('[data-akort-paneli]');
    await panel.locator('[data-akort-durdu]').waitFor({ timeout: 30_000 });
    expect(await panel.locator('[data-akort-durdu]').innerText()).toBe(
      'Akort cihazını başlatmak için sağ üstteki "Çalıştır" butonuna basın ve mikrofonunuza ses verin.',
    );
    await ekranGoruntusu(s, 'akort-durdu');

    // count the tuner's live microphone tracks
    await s.evaluate(() => {
      const w = window as unknown as { __izler: MediaStreamTrack[] };
      w.__izler = [];
      const asil = navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
      navigator.mediaDevices.getUserMedia = async (k) => {
        const a = await asil(k);
        w.__izler.push(...a.getTracks());
        return a;
      };
    });
    const canliIz = () => s.evaluate(() => (window as unknown as { __izler: MediaStreamTrack[] }).__izler.filter((t) => t.readyState === 'live').length);

    await panel.locator('[data-akort-calistir]').click();
    await expect.poll(() => panel.getAttribute('data-akort-paneli'), { timeout: 30_000 }).toBe('calisiyor');
    await expect.poll(() => panel.locator('[data-akort-nota]').innerText(), { timeout: 60_000 }).toBe('A');
    await expect
      .poll(async () => parseFloat(await panel.locator('[data-akort-hz]').innerText()), { timeout: 30_000 })
      .toBeGreaterThan(444);
    expect(parseFloat(await panel.locator('[data-akort-hz]').innerText())).toBeLessThan(448);
    await expect.poll(() => panel.locator('[data-akort-metni]').innerText(), { timeout: 30_000 }).toMatch(/^Tiz — gerginliği azalt \+2[1-5] sent$/);
    expect(await panel.locator('[data-akort-ibre]').getAttribute('data-akort-ibre')).toBe('kirmizi');
    expect(await canliIz()).toBe(1);
    await ekranGoruntusu(s, 'akort');

    await panel.locator('[data-akort-kapat]').click();
    await panel.locator('[data-akort-durdu]').waitFor();
    await expect.poll(canliIz, { timeout: 30_000 }).toBe(0);
  },
  SURE,
);
