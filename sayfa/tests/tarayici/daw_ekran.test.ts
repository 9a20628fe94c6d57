// The DAW's sample project screen in Chromium: it plays, exports each track as a WAV that FFmpeg
// reads with the right length, and saves a project file that reopens identical.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Download, Page } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { ORNEK_PROJE } from '../../src/daw/ornekProje';
import { dosyaOku } from '../../src/daw/projeDosyasi';
import { tonDosyasi } from './ses_kosumu';

async function indirilenler(sayfa: Page, adet: number, eylem: () => Promise<void>): Promise<Download[]> {
  const gelen: Download[] = [];
  const bitti = new Promise<void>((ok) =>
    sayfa.on('download', (d) => {
      gelen.push(d);
      if (gelen.length === adet) ok();
    }),
  );
  await eylem();
  await bitti;
  return gelen;
}

describe.skipIf(!rigVar)('DAW sample screen', () => {
  let sayfa: Page;
  const klasor = mkdtempSync(join(tmpdir(), 'quvana-daw-ekran-'));
  const rig = ekranSuitesi({
    tarayiciArgumanlari: [
      '--autoplay-policy=no-user-gesture-required',
      '--use-fake-ui-for-media-stream',
      '--use-fake-device-for-media-stream',
      '--use-file-for-fake-audio-capture=' + tonDosyasi(join(klasor, 'ton.wav'), 440, 0.5, 3),
    ],
  }, 180_000);

  beforeAll(async () => {
    // The shell of this platform answers every DAW engine command with its platform error.
    const platformHatasi = () => {
      throw new Error('VST3 eklentileri yalnizca Windows surumunde destekleniyor.');
    };
    sayfa = await rig.ac('daw-ornek', { kabuk: Object.fromEntries(['daw_izle', 'daw_proje', 'daw_seviye', 'daw_kaynak_yukle', 'daw_midi_giris', 'daw_ham_iste'].map((k) => [k, platformHatasi])) });
    await sayfa.getByRole('button', { name: 'Çal' }).and(sayfa.locator(':enabled')).waitFor({ timeout: 30_000 });
  }, 180_000);
  afterAll(async () => {
    rmSync(klasor, { recursive: true, force: true });
  });

  test('on the desktop host opening sends an empty monitoring request, and its failure is shown', async () => {
    await sayfa.getByText('Canlı dinleme açılamadı. Mikrofon başka bir uygulamada kilitli olabilir.').waitFor({ timeout: 20_000 });
    expect(rig.kabukCagrilari).toContainEqual(['daw_izle', { kanallar: [], cihaz: '', ornekleme: 48000 }]);
    // every loaded source is offered to the shell's engine too
    expect(rig.kabukCagrilari.filter(([k]) => k === 'daw_kaynak_yukle')).toHaveLength(3);
    // a track without plug-ins has nothing to process
    await sayfa.getByRole('listitem').filter({ hasText: 'Bas gitar' }).getByRole('button', { name: 'İşleyip paylaş' }).click();
    await sayfa.getByText('Bu kanalda efekt yok; işlenecek bir şey de yok.').waitFor();
  });

  test('it plays and the playhead moves', async () => {
    await sayfa.getByRole('button', { name: 'Çal' }).click();
    await sayfa.getByText('0:01').waitFor({ timeout: 20_000 });
    await sayfa.getByRole('button', { name: 'Durdur' }).click();
    await ekranGoruntusu(sayfa, 'daw-ornek');
  });

  test('per-track export downloads one WAV per track with the track lengths', async () => {
    await sayfa.getByRole('button', { name: 'Dışa aktar' }).click();
    const diyalog = sayfa.getByRole('dialog', { name: 'Sesi dışa aktar' });
    await diyalog.getByRole('button', { name: 'Kanal kanal' }).click();
    await diyalog.getByRole('button', { name: '16 bit' }).click();
    await diyalog.getByText('Her kanal ayrı dosya (3 dosya).', { exact: false }).waitFor();
    await ekranGoruntusu(sayfa, 'daw-disa-aktar');
    const gelen = await indirilenler(sayfa, 3, () => diyalog.getByRole('button', { name: 'Dışa aktar' }).click());
    await diyalog.waitFor({ state: 'detached' });
    const sureler: Record<string, number> = {};
    for (const d of gelen) {
      const yol = join(klasor, d.suggestedFilename());
      await d.saveAs(yol);
      const [kodek, hiz, kanal, cerceve] = execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'stream=codec_name,channels,sample_rate,duration_ts', '-of', 'csv=p=0', yol])
        .toString()
        .trim()
        .split(',');
      expect([kodek, kanal]).toEqual(['pcm_s16le', '2']);
      sureler[d.suggestedFilename()] = Number(cerceve) / Number(hiz);
    }
    expect(Object.keys(sureler)).toEqual(['Örnek-şarkı-Bas-gitar-16bit.wav', 'Örnek-şarkı-Akor-–-piyano-16bit.wav', 'Örnek-şarkı-Zil-16bit.wav']);
    expect(Object.values(sureler).map((s) => Math.round(s * 1000) / 1000)).toEqual([3, 4, 3.75]);
  });

  test('saving downloads a project file that reopens identical', async () => {
    const [d] = await indirilenler(sayfa, 1, () => sayfa.getByRole('button', { name: 'Kaydet' }).click());
    expect(d.suggestedFilename()).toBe('Örnek-şarkı.quvana');
    const yol = join(klasor, 'proje.quvana');
    await d.saveAs(yol);
    const { kunye, sesler } = dosyaOku(new Uint8Array(readFileSync(yol)));
    expect(kunye.proje).toEqual(ORNEK_PROJE);
    expect([...sesler.keys()]).toEqual(['ses-bas', 'ses-akor', 'ses-zil']);
  });

  // Last: it adds a clip to the sample project.
  test('arming a track and recording from the microphone adds a take to it', async () => {
    const satir = sayfa.getByRole('listitem').filter({ hasText: 'Bas gitar' });
    // A retry finds the last try's page: its recording ended, its track still armed, maybe its take in place.
    const bitir = sayfa.getByRole('button', { name: 'Kaydı bitir' });
    if (await bitir.isVisible()) await bitir.click();
    await sayfa.getByRole('button', { name: 'Kayıt', exact: true }).waitFor();
    const klipSayisi = async () => Number((await satir.getByText(/^\d+ klip$/).textContent())!.split(' ')[0]);
    const ilk = await klipSayisi();
    const hazirla = satir.getByRole('button', { name: 'R', exact: true, pressed: false });
    if (await hazirla.isVisible()) await hazirla.click();
    const serit = sayfa.getByRole('region', { name: 'Kayda hazır kanallar' });
    await serit.getByText('Bas gitar').waitFor();
    await serit.getByText('Bu kaynaktan ses gelmiyor.').waitFor({ state: 'detached', timeout: 30_000 });
    await sayfa.waitForFunction(() => Number(document.querySelector('[role=meter]')?.getAttribute('aria-valuenow')) > 20, null, { timeout: 30_000 });
    // the input picker: the own input by the microphone's name, its direction changed to the left channel
    const secici = serit.getByRole('button', { name: / · (Stereo|Sol)$/ });
    await secici.click();
    const menu = sayfa.getByRole('menu');
    await menu.getByText('Kendi Girişlerim').waitFor();
    await ekranGoruntusu(sayfa, 'daw-giris-secici');
    await menu.getByRole('menuitemradio', { name: 'Sol' }).click();
    await serit.getByRole('button', { name: / · Sol$/ }).waitFor();
    await serit.getByText('Bu kaynaktan ses gelmiyor.').waitFor({ state: 'detached', timeout: 30_000 });
    // monitoring the armed input pushes the project first; the shell refuses, so monitoring switches back off
    const once = rig.kabukCagrilari.length;
    await serit.getByRole('button', { name: 'İzle' }).click();
    await expect.poll(() => rig.kabukCagrilari.slice(once).map(([k]) => k).filter((k) => k.startsWith('daw_'))).toEqual(['daw_proje', 'daw_izle']);
    expect([...rig.kabukCagrilari].reverse().find(([k]) => k === 'daw_izle')![1]).toMatchObject({ kanallar: [] });
    await serit.getByRole('button', { name: 'İzle', pressed: false }).waitFor();
    await sayfa.getByRole('button', { name: 'Kayıt', exact: true }).click();
    await sayfa.getByText('0:02').waitFor({ timeout: 20_000 });
    await ekranGoruntusu(sayfa, 'daw-kayit');
    await sayfa.getByRole('button', { name: 'Kaydı bitir' }).click();
    // the take, and what it overlapped cut short or gone
    // (on a retry the last take may be what is overlapped)
    const olasi = ilk === 2 ? [3, 4] : [ilk, ilk + 1, ilk + 2];
    await expect.poll(klipSayisi, { timeout: 20_000 }).toSatisfy((n: number) => olasi.includes(n));
    await sayfa.getByRole('button', { name: 'Kayıt', exact: true }).waitFor();
  });
});
