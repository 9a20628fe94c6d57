// The sprite workshop (?atolye) in Chromium: every part of the look catalogue is on the page,
// each sample's sprites read back from its canvases match the frozen hashes, and the screenshot
// is there to look at the art.
import { createHash } from 'node:crypto';
import { beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { KOKEN, ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { alanSayilari } from '../../src/profil/karakter/gorunum';

// sha-256 of the four directions' RGBA (on, arka, sag, sol), per workshop sample. A change to
// the art changes these on purpose: look at the screenshot, then freeze the new values.
const DONMUS: Record<string, string> = {
  '1': '67521e2324df0676aec0caebd6db612403c730e0276e433c8e62ef223ba3ba86',
  '2': '4b70b03aa0da9d90a9521e543ab379bf1823d33e613fe4fd53082c248ebab228',
  '3': '7a6a29d846e29a31188102f9bd8883691816b15b6e43a2daf08c8e431c320aa3',
  '4': '5b81d03470011351eb78d4d7da2fbecd5ac54821fcb8f9cfad97f45b8c8002a0',
};

describe.skipIf(!rigVar)('character workshop', () => {
  const rig = ekranSuitesi({}, 240_000);
  let sayfa: Page;
  beforeAll(async () => {
    sayfa = await rig.ac('https-uyarisi', { genislik: 1500, yukseklik: 3400 });
    const hatalar: string[] = [];
    sayfa.on('pageerror', (e) => hatalar.push(String(e)));
    await sayfa.goto(`${KOKEN}/?atolye`);
    await sayfa.locator('[data-tur="atolye"]').waitFor({ timeout: 30_000 });
    expect(hatalar).toEqual([]);
  }, 240_000);

  test('shows every option of every catalogue row', async () => {
    await sayfa.getByText('Karakter atölyesi', { exact: true }).waitFor();
    for (const alan of ['sac', 'ust', 'alt', 'ayakkabi', 'aksesuar', 'yuz', 'ten', 'sacRengi'] as const) {
      expect(await sayfa.locator(`[data-secenek^="${alan}-"]`).count(), alan).toBe(alanSayilari[alan]);
    }
    expect(await sayfa.locator('[data-ifade]').count()).toBe(5);
    // Two samples x four directions x (2 idle + 4 walk frames), four samples x four directions, the
    // six option rows in three directions, skins and hair colours, five expressions twice.
    const n = 2 * 4 * 6 + 4 * 4 + 3 * (9 + 8 + 4 + 4 + 7 + 4) + 6 + 10 + 5 * 2;
    expect(await sayfa.locator('canvas[data-sprite]').count()).toBe(n);
    await ekranGoruntusu(sayfa, 'karakter-atolyesi');
  });

  test('the samples draw the frozen pixels', async () => {
    const hashler: Record<string, string> = {};
    for (const o of ['1', '2', '3', '4']) {
      const baytlar = await sayfa.locator(`[data-ornek="${o}"] canvas`).evaluateAll((tuvaller) =>
        tuvaller.flatMap((t) => {
          const c = (t as HTMLCanvasElement).getContext('2d')!;
          const olcek = (t as HTMLCanvasElement).width / 32;
          const v = c.getImageData(0, 0, (t as HTMLCanvasElement).width, (t as HTMLCanvasElement).height).data;
          const d: number[] = [];
          for (let y = 0; y < 48; y++)
            for (let x = 0; x < 32; x++) {
              const i = (y * olcek * 32 * olcek + x * olcek) * 4;
              d.push(v[i], v[i + 1], v[i + 2], v[i + 3]);
            }
          return d;
        }),
      );
      expect(baytlar.length).toBe(4 * 32 * 48 * 4);
      hashler[o] = createHash('sha256').update(Uint8Array.from(baytlar)).digest('hex');
    }
    expect(hashler).toEqual(DONMUS);
  });
});
