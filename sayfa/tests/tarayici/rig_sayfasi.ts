// The page the screen rigs open, built with the development route on. Kept apart from the rig
// so the suites' global set-up (kurulum.ts) can build it outside a test worker.
import { build } from 'vite';
import { resolve } from 'node:path';

const SAYFA = resolve(__dirname, '../..');

// The backend address the shared page is built for. Each rig's Chromium resolves it to the
// suite's own quvana-sunucu, so one build serves every suite (an IP literal, since the page
// takes plain http only on the loopback).
export const RIG_ARKASI = 'http://127.0.0.1:7899';

// Builds the page for the given backend with the development route on; `ortam`: further build
// settings (VITE_...), set only while it builds.
export async function sayfaDerle(arka: string, cikti: string, ortam: Record<string, string> = {}): Promise<void> {
  const ayar = { ...ortam, VITE_QUVANA_ARKA: arka, VITE_QUVANA_GELISTIRME: '1', NODE_ENV: 'production' };
  const once = Object.fromEntries(Object.keys(ayar).map((k) => [k, process.env[k]]));
  Object.assign(process.env, ayar);
  try {
    await build({ root: SAYFA, mode: 'production', logLevel: 'warn', build: { outDir: cikti, emptyOutDir: true } });
  } finally {
    for (const [k, v] of Object.entries(once)) {
      if (v === undefined) delete process.env[k];
      else process.env[k] = v;
    }
  }
}
