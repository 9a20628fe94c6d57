// The karaoke workshop from the karaoke panel, against the real engine on its scripted sound
// card: load a song, tap the lines in, drag a word, undo and redo, export LRC, save, and play the
// project in the panel.
import { afterAll, beforeAll, expect } from 'vitest';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;
let klasor: string;

beforeAll(async () => {
  if (!rigVar) return;
  klasor = mkdtempSync(join(tmpdir(), 'quvana-karaoke-atolyesi-'));
  execFileSync('sh', [resolve(__dirname, '../../../scripts/karaoke-ornekleri.sh'), klasor, 'uzun.wav']);
}, SURE);
afterAll(async () => {
  if (klasor) rmSync(klasor, { recursive: true, force: true });
});
const rig = ekranSuitesi({ motor: true }, SURE);

rigTesti(
  'taps the lines of a song in, edits them on the timeline, exports, saves and plays the project in the panel',
  async () => {
    const s = await rig.ac('karaoke-paneli', { genislik: 1280, yukseklik: 860 });
    await s.locator('[data-karaoke-hazirla]').click({ timeout: 60_000 });
    const atolye = s.locator('[data-karaoke-atolyesi]');
    await atolye.locator('[data-atolye-sarki]').setInputFiles(join(klasor, 'uzun.wav'));
    await atolye.locator('[data-atolye-sarki-adi]').getByText('uzun.wav').waitFor({ timeout: 20_000 });
    await atolye.locator('[data-soz-metni]').fill('bir iki üç\ndört beş');

    // exports wait for every line's time
    await atolye.getByRole('button', { name: 'LRC indir' }).click();
    await s.getByText('Bazı satırların zamanı yok. Önce otomatik ya da dokunarak yerleştir.').first().waitFor();

    // line by line: Space at about 0.5 s and 2 s
    const konum = async () => Number((await atolye.locator('[data-atolye-konum]').innerText()).split(' ')[0]);
    await atolye.getByRole('button', { name: 'Satır satır' }).click();
    await atolye.locator('[data-dokunma="satir"]').getByText('Satır başlarken Boşluk (0/2)').waitFor();
    await expect.poll(konum, { timeout: 15_000 }).toBeGreaterThan(0.4);
    await s.keyboard.press(' ');
    await atolye.getByText('Satır başlarken Boşluk (1/2)').waitFor();
    await expect.poll(konum, { timeout: 15_000 }).toBeGreaterThan(2);
    await s.keyboard.press(' ');
    await s.getByText('Satırlar yerleşti. Kelimeleri çizelgede sürükleyerek inceltebilirsin.').first().waitFor();
    const kelime = atolye.locator('[data-kelime="1:0"]');
    await kelime.waitFor();
    const bas = async () => Number(/· ([\d.]+)–/.exec((await kelime.getAttribute('title')) ?? '')?.[1]);
    const ilk = await bas();
    expect(ilk).toBeGreaterThan(2);

    // drag the word's body right by 30 px (0.25 s at 120 px/s)
    const k = (await kelime.boundingBox())!;
    await s.mouse.move(k.x + k.width / 2, k.y + k.height / 2);
    await s.mouse.down();
    await s.mouse.move(k.x + k.width / 2 + 15, k.y + k.height / 2, { steps: 3 });
    await s.mouse.move(k.x + k.width / 2 + 30, k.y + k.height / 2, { steps: 3 });
    await s.mouse.up();
    await expect.poll(bas).toBeCloseTo(ilk + 0.25, 1);

    // undo the drag, redo it
    await atolye.click({ position: { x: 5, y: 5 } });
    await s.keyboard.press('Control+z');
    await expect.poll(bas).toBeCloseTo(ilk, 2);
    await s.keyboard.press('Control+Shift+z');
    await expect.poll(bas).toBeCloseTo(ilk + 0.25, 1);

    const [indirme] = await Promise.all([s.waitForEvent('download'), atolye.getByRole('button', { name: 'LRC indir' }).click()]);
    expect(indirme.suggestedFilename()).toBe('uzun.lrc');
    const lrc = readFileSync((await indirme.path())!, 'utf8');
    expect(lrc).toMatch(/^\[ti:uzun\]/);
    expect(lrc).toContain('> dört');

    await s.keyboard.press('Control+s');
    await s.getByText('Kaydedildi.').first().waitFor();
    await atolye.locator('[data-projeler]').getByRole('button', { name: 'uzun', exact: true }).waitFor();
    await ekranGoruntusu(s, 'karaoke-atolyesi');

    // into the panel: the engine plays the project's song
    await atolye.getByRole('button', { name: 'Odada çal' }).click();
    await atolye.waitFor({ state: 'detached' });
    await expect.poll(() => s.locator('[data-karaoke-ad]').innerText(), { timeout: 30_000 }).toBe('uzun.wav');
    await s.locator('[data-karaoke-cal]').getByText('Duraklat').waitFor({ timeout: 15_000 });
    expect(await s.locator('[data-karaoke-hata]').count()).toBe(0);
  },
  SURE,
);
