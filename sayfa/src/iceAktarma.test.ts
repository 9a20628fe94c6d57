// @vitest-environment jsdom
// Importing a page module does no work: no timer, socket, worker or listener starts.
// Only the entry points (main.tsx, the notification page's, the lesson-call page's, the engine and browser-path workers) act when loaded.
import { afterEach, expect, test, vi } from 'vitest';
import paket from '../package.json';

const moduller = import.meta.glob(['./**/*.{ts,tsx}', '!./**/*.test.{ts,tsx}', '!./main.tsx', '!./bildirim/bildirimGiris.tsx', '!./oda/gorusme/gorusmeGiris.tsx', '!./motor/motorIsci.ts', '!./ses/webAkis/webAkis.worker.ts']);
// A package whose root entry refuses to load is imported through the entry the page uses.
const girisler: Record<string, string> = { '@noble/ciphers': '@noble/ciphers/chacha.js', '@noble/hashes': '@noble/hashes/sha2.js' };

afterEach(() => vi.restoreAllMocks());

test('no page module starts anything on import', async () => {
  // Libraries' own import-time work happens before the watch starts.
  for (const ad of Object.keys(paket.dependencies)) await import(/* @vite-ignore */ girisler[ad] ?? ad);
  const izlenen = [
    vi.spyOn(globalThis, 'setTimeout'),
    vi.spyOn(globalThis, 'setInterval'),
    vi.spyOn(window, 'addEventListener'),
    vi.spyOn(document, 'addEventListener'),
    vi.spyOn(globalThis, 'WebSocket'),
    vi.spyOn(globalThis, 'fetch').mockRejectedValue(new Error('ag yok')),
  ];
  const Worker = vi.fn();
  vi.stubGlobal('Worker', Worker);
  expect(Object.keys(moduller).length).toBeGreaterThan(50);
  for (const [yol, yukle] of Object.entries(moduller)) {
    await yukle();
    for (const c of [...izlenen, Worker]) expect(c, yol).not.toHaveBeenCalled();
  }
  vi.unstubAllGlobals();
}, 120_000);
