// The table games' sounds in Chromium, rendered with OfflineAudioContext: a pocket sound starts
// when scheduled and stays within the master gain; the note-rain backing, planned from the audio
// clock while it runs, puts every count-in tick on the half-beat grid.
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { build } from 'vite';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { statikSunucu, tarayiciAc } from './rig';
import { VURUS } from '../../src/sahne/oyunlar/notaYagmuru';

interface OyunSes {
  HIZ: number;
  cepIsle(zaman: number): Promise<number[]>;
  eslikIsle(baslangic: number, sure: number): Promise<number[]>;
}

let tarayici: Browser;
let sunucu: Awaited<ReturnType<typeof statikSunucu>>;
let sayfa: Page;
let cikti = '';

beforeAll(async () => {
  cikti = await mkdtemp(join(tmpdir(), 'quvana-oyun-ses-'));
  await build({ root: resolve(__dirname, 'oyun_ses_sayfa'), configFile: false, mode: 'production', logLevel: 'warn', build: { outDir: cikti, emptyOutDir: true } });
  tarayici = await tarayiciAc();
  sunucu = await statikSunucu(cikti);
  sayfa = await tarayici.newPage();
  await sayfa.goto(sunucu.adres + '/');
  await sayfa.waitForFunction(() => 'oyunSes' in window);
}, 120_000);

afterAll(async () => {
  await tarayici?.close();
  await sunucu?.kapat();
  if (cikti) await rm(cikti, { recursive: true, force: true });
});

const HIZ = 48000;
const enBuyuk = (v: number[], a: number, b: number) => Math.max(...v.slice(Math.round(a * HIZ), Math.round(b * HIZ)).map(Math.abs));

test('a pocket sound starts on time and stays under the master gain', async () => {
  const v = await sayfa.evaluate((z) => (window as unknown as { oyunSes: OyunSes }).oyunSes.cepIsle(z), 0.1);
  expect(enBuyuk(v, 0, 0.099)).toBe(0);
  expect(enBuyuk(v, 0.1, 0.15)).toBeGreaterThan(0.03);
  // sine 0.5 and noise 0.25 through the 0.2 master
  expect(enBuyuk(v, 0, 0.5)).toBeLessThanOrEqual(0.2 * 0.75 + 1e-3);
  expect(enBuyuk(v, 0.3, 0.5)).toBeLessThan(0.005);
});

test('the backing planned from the audio clock plays the count-in ticks on the grid', async () => {
  const baslangic = 0.15;
  const v = await sayfa.evaluate((a) => (window as unknown as { oyunSes: OyunSes }).oyunSes.eslikIsle(a[0], a[1]), [baslangic, 2.2]);
  expect(enBuyuk(v, 0, baslangic - 0.002)).toBe(0);
  // Onsets: the first sample above a small threshold after each expected tick.
  for (let tik = 0; tik < 8; tik++) {
    const t = baslangic + (tik * VURUS) / 2;
    expect(enBuyuk(v, t - 0.03, t - 0.001), `silence before tick ${tik}`).toBeLessThan(0.002);
    expect(enBuyuk(v, t, t + 0.01), `tick ${tik}`).toBeGreaterThan(0.005);
  }
  // Whole beats (snare in the count-in) are louder than the hi-hat-only ticks between them.
  const beat = enBuyuk(v, baslangic + 2 * VURUS, baslangic + 2 * VURUS + 0.03);
  const ara = enBuyuk(v, baslangic + 2.5 * VURUS, baslangic + 2.5 * VURUS + 0.03);
  expect(beat).toBeGreaterThan(ara * 1.5);
});
