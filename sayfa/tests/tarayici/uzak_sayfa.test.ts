// The page platform in Chromium against a real quvana-sunucu: the UI kit renders and behaves,
// the offline screen follows the server going down and up, and an upload reports progress.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { build } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { statikSunucu, tarayiciAc } from './rig';
import { SUNUCU_PROGRAMI, sunucuVar } from './arka_sunucu';

let tarayici: Browser;
let baglam: BrowserContext;
let sayfa: Page;
let web: Awaited<ReturnType<typeof statikSunucu>>;
let cikti = '';
let veri = '';
let port = 0;
let sunucu: ChildProcess | null = null;

async function bosPort(): Promise<number> {
  return new Promise((coz) => {
    const s = createServer();
    s.listen(0, '127.0.0.1', () => {
      const p = (s.address() as { port: number }).port;
      s.close(() => coz(p));
    });
  });
}

async function sunucuAc(): Promise<void> {
  sunucu = spawn(SUNUCU_PROGRAMI, [`--veri=${veri}`, `--port=${port}`, '--stun-port=0', '--aktarici-port=0', `--koken=${web.adres}`], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  await new Promise<void>((coz, red) => {
    let metin = '';
    sunucu!.stdout!.on('data', (d) => {
      metin += String(d);
      if (metin.includes('dinleniyor')) coz();
    });
    sunucu!.once('exit', (k) => red(new Error(`quvana-sunucu cikti (${k})`)));
  });
}

async function sunucuAcikOlsun(): Promise<void> {
  if (!sunucu || sunucu.exitCode !== null || sunucu.signalCode !== null) await sunucuAc();
}

async function sunucuKapat(): Promise<void> {
  if (!sunucu || sunucu.exitCode !== null) return;
  const bitti = new Promise((r) => sunucu!.once('exit', r));
  sunucu.kill('SIGTERM');
  await bitti;
}

beforeAll(async () => {
  if (!sunucuVar) return;
  port = await bosPort();
  const adres = `http://127.0.0.1:${port}`;
  Object.assign(process.env, {
    VITE_QUVANA_SITE: adres,
    VITE_QUVANA_API: adres,
    VITE_QUVANA_DOSYA: adres,
    VITE_QUVANA_ARKA: adres,
    VITE_QUVANA_RTDB: `ws://127.0.0.1:${port}/agac`,
  });
  cikti = mkdtempSync(join(tmpdir(), 'quvana-uzak-'));
  veri = mkdtempSync(join(tmpdir(), 'quvana-uzak-veri-'));
  await build({
    root: resolve(__dirname, 'uzak_sayfa'),
    configFile: false,
    mode: 'production',
    logLevel: 'warn',
    plugins: [react(), tailwindcss()],
    build: { outDir: cikti, emptyOutDir: true },
  });
  web = await statikSunucu(cikti);
  tarayici = await tarayiciAc();
  baglam = await tarayici.newContext();
  sayfa = await baglam.newPage();
});

afterAll(async () => {
  await tarayici?.close();
  await web?.kapat();
  await sunucuKapat();
  for (const d of [cikti, veri]) if (d) rmSync(d, { recursive: true, force: true });
});

describe.skipIf(!sunucuVar)('page platform against quvana-sunucu', () => {
  test('with the site unreachable the offline screen shows; it follows the server up and down', async () => {
    await sayfa.goto(web.adres + '/');
    await sayfa.getByText('İnternete bağlı değilsiniz').waitFor();
    await sunucuAc();
    await sayfa.locator('#cevrimici').waitFor({ timeout: 8000 }); // next probe within 5 s

    await sunucuKapat();
    await baglam.setOffline(true);
    await sayfa.getByText('İnternete bağlı değilsiniz').waitFor();
    await baglam.setOffline(false);
    await sayfa.waitForTimeout(500);
    expect(await sayfa.locator('#cevrimici').count()).toBe(0); // online again, but the site is down
    await sunucuAc();
    await sayfa.locator('#cevrimici').waitFor({ timeout: 8000 });
  });

  test('the UI kit renders its primitives and behaves', async () => {
    await sunucuAcikOlsun(); // else the offline screen covers the page
    await sayfa.goto(web.adres + '/');
    await sayfa.locator('#cevrimici').waitFor();
    for (const slot of ['switch', 'switch-thumb', 'slider', 'slider-thumb', 'tabs', 'tabs-list', 'tabs-trigger', 'tabs-content']) {
      expect(await sayfa.locator(`[data-slot="${slot}"]`).count(), slot).toBeGreaterThan(0);
    }
    const anahtar = sayfa.getByRole('switch', { name: 'anahtar' });
    await anahtar.click();
    expect(await anahtar.getAttribute('aria-checked')).toBe('true');
    await sayfa.getByRole('tab', { name: 'B' }).click();
    await sayfa.getByText('icerik-b').waitFor();

    const birincil = sayfa.locator('#birincil');
    expect(await birincil.getAttribute('class')).toBe('bg-primary p-2');
    const renk = await birincil.evaluate((e) => getComputedStyle(e).backgroundColor);
    expect(renk).not.toBe('rgba(0, 0, 0, 0)');

    await sayfa.locator('#modal-ac').click();
    await sayfa.getByText('modal-icerik').waitFor();
    await sayfa.keyboard.press('Escape');
    await sayfa.getByText('modal-icerik').waitFor({ state: 'detached' });

    await sayfa.locator('#pop-ac').click();
    const kutu = await sayfa.getByRole('dialog').boundingBox();
    const genislik = await sayfa.evaluate(() => window.innerWidth);
    expect(kutu!.x).toBeGreaterThanOrEqual(8);
    expect(kutu!.x + kutu!.width).toBeLessThanOrEqual(genislik - 8 + 0.5);
    await sayfa.keyboard.press('Escape');
  });

  test('an upload from the page reports progress and is served back by quvana-sunucu', async () => {
    await sunucuAcikOlsun();
    await sayfa.goto(web.adres + '/');
    await sayfa.locator('#yukle').click();
    await sayfa.waitForFunction(() => document.querySelector('#sonuc')?.textContent !== '', null, { timeout: 30_000 });
    const sonuc = await sayfa.locator('#sonuc').textContent();
    expect(sonuc).not.toMatch(/^HATA/);
    expect(sonuc).toContain(`127.0.0.1:${port}/dosya/`);
    const ilerleme = (await sayfa.locator('#ilerleme').textContent())!.split(',').map(Number);
    expect(ilerleme.at(-1)).toBe(100);
    const geri = await fetch(sonuc!);
    expect(geri.status).toBe(200);
    expect((await geri.arrayBuffer()).byteLength).toBe(3 * 1024 * 1024);
  });
});
