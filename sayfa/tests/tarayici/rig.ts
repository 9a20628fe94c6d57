// Test rig for the browser suites: Debian's Chromium through playwright-core,
// and a small static server for the built page.
import { chromium, type Browser } from 'playwright-core';
import { createServer, type Server } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import type { AddressInfo } from 'node:net';

export const CHROMIUM = process.env.QUVANA_CHROMIUM ?? '/usr/bin/chromium';

// The switches every suite's Chromium runs with: no sandbox or GPU, nothing fetched on its own.
const TEMEL_ARGUMANLAR = ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'];

// Debian's Chromium, headless, with the common switches and the suite's own.
export function chromiumAc(ek: string[] = []): Promise<Browser> {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: [...TEMEL_ARGUMANLAR, ...ek] });
}

// The switch that sends the development server's origin (localhost:1420) to a rig's static server;
// `ek`: further rules ("MAP host 127.0.0.1:port"), since Chromium keeps only one such switch.
export const kokenYonu = (adres: string, ek: string[] = []) =>
  '--host-resolver-rules=' + ['MAP localhost:1420 127.0.0.1:' + new URL(adres).port, ...ek].join(', ');

export async function tarayiciAc(ek: string[] = []): Promise<Browser> {
  return chromiumAc(['--headless', '--disable-quic', '--disable-sync', ...ek]);
}

const TURLER: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
};

export const DIST = resolve(__dirname, '../../dist');

// Serves a folder on 127.0.0.1; unknown paths fall back to index.html like the shell does.
export async function statikSunucu(kok = DIST): Promise<{ adres: string; kapat: () => Promise<void> }> {
  const sunucu: Server = createServer(async (istek, yanit) => {
    const yol = decodeURIComponent(new URL(istek.url ?? '/', 'http://x').pathname);
    let dosya = normalize(join(kok, yol));
    if (!dosya.startsWith(kok)) {
      yanit.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(dosya)).isDirectory()) dosya = join(dosya, 'index.html');
    } catch {
      dosya = join(kok, 'index.html');
    }
    try {
      const icerik = await readFile(dosya);
      yanit.writeHead(200, { 'Content-Type': TURLER[extname(dosya)] ?? 'application/octet-stream' });
      yanit.end(icerik);
    } catch {
      yanit.writeHead(404).end();
    }
  });
  await new Promise<void>((ok) => sunucu.listen(0, '127.0.0.1', ok));
  const { port } = sunucu.address() as AddressInfo;
  return {
    adres: `http://127.0.0.1:${port}`,
    kapat: () => new Promise<void>((ok) => sunucu.close(() => ok())),
  };
}
