// The karaoke development screen in Chromium against the real quvana-sunucu: a song (a
// centred voice-like tone over chords panned to the sides) is loaded, its lyrics typed,
// placed and separated by the server's analysis, transposed, shown coloured in time,
// saved to the shared lyric store and found again by the lyric search.
import { describe, expect, test } from 'vitest';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { stereoWav } from './ses_kosumu';

const HIZ = 44100;
const SURE = 8;
const SESLI: [number, number][] = [
  [1, 2.5],
  [5, 6.5],
];

// Centre: a voice-like tone in the sung stretches; sides: chords panned hard left and right.
function karisimWav(): Buffer {
  let faz = 0;
  return stereoWav(SURE * HIZ, HIZ, (i) => {
    const t = i / HIZ;
    let v = 0;
    for (const [a, z] of SESLI)
      if (t >= a && t < z) {
        faz += (2 * Math.PI * 220) / HIZ;
        v = 0.3 * Math.min(1, (t - a) / 0.05, (z - t) / 0.05) * (Math.sin(faz) + 0.5 * Math.sin(2 * faz));
      }
    const sol = 0.1 * (Math.sin(2 * Math.PI * 261.6 * t) + Math.sin(2 * Math.PI * 392 * t));
    const sag = 0.1 * (Math.sin(2 * Math.PI * 174.6 * t) + Math.sin(2 * Math.PI * 523.3 * t));
    return [v + sol, v + sag];
  });
}

describe.skipIf(!rigVar)('karaoke screen', () => {
  const rig = ekranSuitesi({}, 180_000);

  test('load, type, place and separate on the server, transpose, sing along, save and find again', async () => {
    const sayfa = await rig.ac('karaoke', { genislik: 1100, yukseklik: 900 });
    await sayfa.locator('[data-sarki-sec]').setInputFiles({ name: 'Deneme Grubu - Test Şarkısı.wav', mimeType: 'audio/wav', buffer: karisimWav() });
    await sayfa.locator('[data-sarki-adi]').getByText('Deneme Grubu - Test Şarkısı.wav').waitFor();
    await sayfa.locator('[data-soz-metni]').fill('Merhaba dünya\n[Nakarat]\nİkinci satır');

    await sayfa.getByRole('button', { name: 'Otomatik yerleştir' }).click();
    await sayfa.locator('[data-satir-sayisi]').getByText('2 satır, 4 kelime').waitFor({ timeout: 120_000 });
    // the accompaniment came back with the lines
    await sayfa.getByText('Vokalsiz çal').waitFor();

    await sayfa.getByRole('button', { name: 'Yarım ses yukarı' }).click();
    await sayfa.getByRole('button', { name: 'Yarım ses yukarı' }).click();
    await sayfa.getByRole('button', { name: 'Transpoze +2 yarım ses, sıfırla' }).waitFor();

    // halfway through the first sung stretch the first line is on, its first words coloured
    await sayfa.locator('audio').evaluate((a: HTMLAudioElement) => {
      a.currentTime = 1.9;
    });
    await sayfa.locator('[data-simdiki]').getByText('Merhaba').waitFor();
    await sayfa.waitForFunction(() => Number(document.querySelector('[data-simdiki] [data-dolu]')?.getAttribute('data-dolu')) > 0);
    expect(await sayfa.locator('[data-sonraki]').innerText()).toBe('İkinci satır');
    await ekranGoruntusu(sayfa, 'karaoke');

    await sayfa.getByRole('button', { name: 'Arşive kaydet' }).click();
    await sayfa.getByText('Sözler arşive kaydedildi.').first().waitFor();
    await sayfa.getByRole('button', { name: 'Sözleri ara' }).click();
    const sonuc = sayfa.locator('[data-sonuclar] li').first();
    await sonuc.getByText('Test Şarkısı').waitFor();
    expect(await sonuc.innerText()).toContain('Deneme Grubu · 0:08 · zamanlı · süre tutuyor');
    await sayfa.context().close();
  }, 240_000);
});
