// CPU of the page's audio processors per 128-frame block, in Debian's Chromium: 20 s of a
// tone rendered offline through 8 instances of each processor, less the tone alone,
// divided by the blocks.
// Run: npx vite-node tests/tarayici/ses_islemci_bench.ts
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'vite';
import { CHROMIUM, statikSunucu } from './rig';

const SANIYE = 20;
const TEKRAR = 3;
const ADET = 8; // instances per render, to lift the cost above the noise

const cikti = mkdtempSync(join(tmpdir(), 'quvana-ses-bench-'));
await build({ root: resolve(__dirname, 'ses_kosum'), configFile: false, logLevel: 'silent', build: { outDir: cikti } });
const sunucu = await statikSunucu(cikti);
const tarayici = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ['--no-sandbox', '--disable-gpu'] });
try {
  const sayfa = await tarayici.newPage();
  await sayfa.goto(sunucu.adres + '/');
  await sayfa.waitForFunction(() => '__ses' in window);
  const sure = (tur: string) =>
    sayfa.evaluate(([t, s]) => (window as unknown as { __ses: { islemciSuresi(t: string, s: number): Promise<number> } }).__ses.islemciSuresi(t, s), [
      tur,
      SANIYE,
    ] as const);
  // runs interleaved with the baseline, the best of each kept: a busy machine only adds
  const enIyi = async (tur: string) => {
    let m = Infinity;
    let t = Infinity;
    for (let i = 0; i < TEKRAR; i++) {
      t = Math.min(t, await sure('yok'));
      m = Math.min(m, await sure(tur));
    }
    return { m, t };
  };
  const bloklar = (SANIYE * 48000 * ADET) / 128;
  const taban = (await enIyi('yok')).t;
  console.log(`processor CPU per 128-frame block in Chromium (${SANIYE} s offline render of ${ADET} instances, best of ${TEKRAR}; graph baseline ${((taban / bloklar) * 1000).toFixed(2)} µs)`);
  for (const [tur, ad] of [
    ['kapi', 'noise-gate-processor'],
    ['dinamik', 'quvana-dinamik (compressor + limiter)'],
    ['halka', 'motor-halka (44.1 kHz source, interpolating)'],
  ] as const) {
    const { m, t } = await enIyi(tur);
    const us = (Math.max(0, m - t) / bloklar) * 1000;
    console.log(`${ad.padEnd(48)} ${us.toFixed(2).padStart(7)} µs/block  (${((us / ((128 / 48000) * 1e6)) * 100).toFixed(2)} % of real time)`);
  }
} finally {
  await tarayici.close();
  await sunucu.kapat();
  rmSync(cikti, { recursive: true, force: true });
}
