// The DAW editor in Chromium: a WAV imported, arranged by keys, palette and a drag, played, and
// exported; the exported mix matches the arrangement's mixdown worked out here.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Download, Page } from 'playwright-core';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ekranGoruntusu, KOKEN, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { tonDosyasi } from './ses_kosumu';
import { wav32Oku } from '../../src/daw/wav';

const HZ = 440;
const GENLIK = 0.4;

async function indir(sayfa: Page, eylem: () => Promise<void>): Promise<Download> {
  const [d] = await Promise.all([sayfa.waitForEvent('download', { timeout: 60_000 }), eylem()]);
  return d;
}

describe.skipIf(!rigVar)('DAW editor', () => {
  const rig = ekranSuitesi({ mikrofonTonu: HZ, tarayiciArgumanlari: ['--autoplay-policy=no-user-gesture-required'] }, 180_000);
  let sayfa: Page;
  const klasor = mkdtempSync(join(tmpdir(), 'quvana-daw-duzenleyici-'));
  const klipler = () => sayfa.locator('[data-klip]');

  beforeAll(async () => {
    sayfa = await rig.ac('daw');
    await sayfa.getByLabel('Kanal Kanal 1').waitFor({ timeout: 30_000 });
  }, 180_000);
  afterAll(async () => {
    rmSync(klasor, { recursive: true, force: true });
  });

  test('an imported WAV becomes a clip on the first track at the playhead', async () => {
    await sayfa.getByLabel('Ses dosyası seç').setInputFiles(tonDosyasi(join(klasor, 'ton.wav'), HZ, GENLIK, 1));
    await sayfa.getByText('1 ses eklendi.').first().waitFor({ timeout: 30_000 });
    await expect.poll(() => klipler().count()).toBe(1);
    expect(await klipler().first().getAttribute('title')).toMatch(/^ton — 0:0/);
  });

  test('keys, the palette and a drag arrange it; undo and redo walk the edits', async () => {
    await klipler().first().click({ position: { x: 40, y: 40 } });
    await sayfa.keyboard.press('Control+D');
    await expect.poll(() => klipler().count()).toBe(2);
    // S typed into the tempo field types and does not split
    await sayfa.getByLabel('Tempo').focus();
    await sayfa.keyboard.press('s');
    await sayfa.getByLabel('Tempo').blur();
    expect(await klipler().count()).toBe(2);
    // the palette finds "Klibi böl" by a folded query and runs it
    await sayfa.keyboard.press('Control+K');
    const palet = sayfa.getByRole('dialog', { name: 'Komut paleti' });
    await palet.getByPlaceholder('Ne yapmak istiyorsun? (böl, çoğalt, yeni iz, split...)').fill('yeni kanal');
    await expect.poll(() => palet.getByRole('option').first().textContent()).toContain('Yeni kanal ekle');
    await ekranGoruntusu(sayfa, 'daw-komut-paleti');
    await sayfa.keyboard.press('Enter');
    await sayfa.getByLabel('Kanal Kanal 2').waitFor();
    // the copy at 1 s dragged down to the second track and left by half a second (grid 1/4 at 120 BPM)
    const kopya = klipler().nth(1);
    const k = (await kopya.boundingBox())!;
    await sayfa.mouse.move(k.x + k.width / 2, k.y + 40);
    await sayfa.mouse.down();
    await sayfa.mouse.move(k.x + k.width / 2 - 20, k.y + 80, { steps: 4 });
    await sayfa.mouse.move(k.x + k.width / 2 - 38, k.y + 40 + 76, { steps: 4 });
    await sayfa.mouse.up();
    const yer = async () => (await klipler().nth(1).boundingBox())!;
    await expect.poll(async () => Math.round((await yer()).y - k.y)).toBe(76);
    expect(Math.round(k.x - (await yer()).x)).toBe(40);
    await sayfa.keyboard.press('Control+Z');
    await expect.poll(async () => Math.round((await yer()).y - k.y)).toBe(0);
    await sayfa.keyboard.press('Control+Shift+Z');
    await expect.poll(async () => Math.round((await yer()).y - k.y)).toBe(76);
  });

  test('it plays to the end and stops by itself', async () => {
    await sayfa.getByRole('button', { name: 'Çal', exact: true }).click();
    await sayfa.getByRole('button', { name: 'Durdur' }).waitFor();
    await sayfa.getByRole('button', { name: 'Çal', exact: true }).waitFor({ timeout: 20_000 });
    await expect.poll(() => sayfa.getByLabel('Konum', { exact: true }).textContent()).toBe('0:01');
    await ekranGoruntusu(sayfa, 'daw-duzenleyici');
  });

  test('the exported mix is the two tones, overlapping between 0.5 s and 1 s', async () => {
    await sayfa.getByRole('button', { name: 'Dışa aktar' }).click();
    const diyalog = sayfa.getByRole('dialog', { name: 'Sesi dışa aktar' });
    await diyalog.getByRole('button', { name: '32 bit float' }).click();
    const d = await indir(sayfa, () => diyalog.getByRole('button', { name: 'Dışa aktar' }).click());
    const yol = join(klasor, d.suggestedFilename());
    await d.saveAs(yol);
    const { kanallar, ornekHizi } = wav32Oku(new Uint8Array(readFileSync(yol)));
    expect(kanallar).toHaveLength(2);
    expect(kanallar[0].length / ornekHizi).toBeCloseTo(1.5, 2);
    const ton = (t: number, bas: number) => (t >= bas && t < bas + 1 ? GENLIK * Math.sin(2 * Math.PI * HZ * (t - bas)) : 0);
    let enBuyukFark = 0;
    for (let i = 0; i < kanallar[0].length; i++) {
      const t = i / ornekHizi;
      // the edges of each clip are left out: a resampled edge rings for a few samples
      if ([0, 0.5, 1, 1.5].some((x) => Math.abs(t - x) < 0.003)) continue;
      const beklenen = ton(t, 0) + ton(t, 0.5);
      for (const c of kanallar) enBuyukFark = Math.max(enBuyukFark, Math.abs(c[i] - beklenen));
    }
    expect(enBuyukFark).toBeLessThan(0.01);
  });

  test('a take recorded from the microphone lands on the armed track', async () => {
    const kanal1 = sayfa.getByLabel('Kanal Kanal 1');
    await kanal1.getByRole('button', { name: 'Bu kanala kaydet' }).click();
    await sayfa.getByText('Kayıt imlecin olduğu yerden başlar ve altındakinin üzerine yazar.', { exact: false }).waitFor();
    const once = await klipler().count();
    await sayfa.getByRole('button', { name: 'Başa sar (Home)' }).click();
    await sayfa.getByTitle('Kayda başla (R)').click();
    const bolge = sayfa.locator('[data-kayit-bolgesi="kendi"]');
    // the playhead runs on past the project's end (1.5 s, 120 px) while the take records
    await expect.poll(async () => (await bolge.boundingBox())?.width ?? 0, { timeout: 30_000 }).toBeGreaterThan(150);
    await ekranGoruntusu(sayfa, 'daw-duzenleyici-kayit');
    await sayfa.getByTitle('Kaydı bitir (R)').click();
    await sayfa.getByText(/kaydedildi\.$/).waitFor({ timeout: 30_000 });
    expect(await bolge.count()).toBe(0);
    // the take lies on the first track's lane, selected, over what was there from 0 s
    const kayitKlibi = sayfa.getByLabel('Kanal 1 şeridi', { exact: true }).locator('[data-klip]').filter({ hasText: /^Kanal 1 \d\d:\d\d:\d\d/ });
    await expect.poll(() => kayitKlibi.count()).toBe(1);
    expect(await kayitKlibi.getAttribute('aria-pressed')).toBe('true');
    expect(await klipler().count()).toBeLessThanOrEqual(once + 1);
  });

  test('after a reload the editor takes its draft back with its sounds', async () => {
    const adet = await klipler().count();
    // the draft is written a moment after the last change
    const taslaktakiKlipler = () =>
      sayfa.evaluate(
        () =>
          new Promise<number>((ok) => {
            const r = indexedDB.open('quvana-daw');
            r.onerror = () => ok(-1);
            r.onsuccess = () => {
              const db = r.result;
              const g = db.transaction('proje').objectStore('proje').get('aktif');
              g.onsuccess = () => ok((g.result as { proje?: { klipler?: unknown[] } } | undefined)?.proje?.klipler?.length ?? -1);
              g.onerror = () => ok(-1);
              g.transaction!.oncomplete = () => db.close();
            };
          }),
      );
    await expect.poll(taslaktakiKlipler, { timeout: 20_000 }).toBe(adet);
    await sayfa.reload();
    await sayfa.getByLabel('Kanal Kanal 2').waitFor({ timeout: 30_000 });
    // a clip whose sound was not stored would have been dropped
    await expect.poll(() => klipler().count()).toBe(adet);
  });

  test('the page root opens the editor in a room-like frame with a test tone to record from', async () => {
    const adet = await klipler().count();
    await sayfa.goto(`${KOKEN}/?daw&oda&ses`);
    await sayfa.getByLabel('Kanal Kanal 2').waitFor({ timeout: 30_000 });
    await expect.poll(() => klipler().count()).toBe(adet);
    // the tone is the editor's own stream: there is something to record from
    await sayfa.getByTitle('Kayda başla (R)').waitFor();
    const alan = (await sayfa.getByRole('region', { name: 'Parça Mikseri' }).boundingBox())!;
    // the frame ends 40 px above the 56 px bottom bar
    expect(alan.y + alan.height).toBeLessThanOrEqual(720 - 56 - 40 + 1);
    await ekranGoruntusu(sayfa, 'daw-kok-oda');
  });
});
