// The karaoke video rendered in Debian's Chromium: a short song with lyrics becomes a WebM
// file that plays back for the song's length; a cancelled render gives no file.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'vite';
import { statikSunucu, tarayiciAc } from './rig';
import { ekranGoruntusu } from './ekran_rigi';

interface Kosum {
  tur(): string | null;
  kare(t: number): void;
  video(saniye: number, iptalSn?: number): Promise<{ dosya: boolean; tur?: string; boyut?: number; sure?: number; son?: number; ilerlemeler?: number }>;
}

describe('karaoke video in Chromium', () => {
  const cikti = mkdtempSync(join(tmpdir(), 'quvana-karaoke-'));
  let tarayici: Browser;
  let sunucu: Awaited<ReturnType<typeof statikSunucu>>;
  let sayfa: Page;

  beforeAll(async () => {
    await build({ root: resolve(__dirname, 'karaoke_kosum'), configFile: false, logLevel: 'silent', build: { outDir: cikti } });
    sunucu = await statikSunucu(cikti);
    tarayici = await tarayiciAc(['--autoplay-policy=no-user-gesture-required']);
    sayfa = await tarayici.newPage();
    await sayfa.goto(sunucu.adres + '/');
    await sayfa.waitForFunction(() => '__karaoke' in window);
  }, 120_000);
  afterAll(async () => {
    await tarayici?.close();
    await sunucu?.kapat();
    rmSync(cikti, { recursive: true, force: true });
  });

  const kosum = <T>(f: (k: Kosum) => Promise<T> | T) => sayfa.evaluate(`(${f.toString()})(window.__karaoke)`) as Promise<T>;

  test('records a WebM that plays back for the song length', async () => {
    expect(await kosum((k) => k.tur())).toMatch(/^video\/webm/);
    // VP9 at 720p takes its time to start on a busy machine: a song of some seconds
    const v = await kosum((k) => k.video(6));
    expect(v.dosya).toBe(true);
    expect(v.tur).toBe('video/webm');
    expect(v.boyut).toBeGreaterThan(1000);
    // real-time recording: the file's length follows the song's, give or take a frame or two of start-up
    expect(v.sure).toBeGreaterThan(5.5);
    expect(v.sure).toBeLessThan(6.6);
    expect(v.son).toBeGreaterThan(0.9);
  }, 120_000);

  test('a frame: the sung word partly coloured', async () => {
    await sayfa.setViewportSize({ width: 1280, height: 720 });
    await kosum((k) => k.kare(1.4));
    expect(await ekranGoruntusu(sayfa, 'karaoke-video-karesi')).toMatch(/\.png$/);
  });

  test('a cancelled render gives no file', async () => {
    const v = await kosum((k) => k.video(4, 1));
    expect(v.dosya).toBe(false);
  }, 120_000);
});
