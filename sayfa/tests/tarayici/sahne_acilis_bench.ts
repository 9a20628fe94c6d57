// A frame of the stage-mode splash at 1920 × 1080 in Chromium: the trail fill and the wave,
// over the letters forming and the exit through the portal. The target is 8 ms per frame on
// average; above it the run fails.
// Run by `make bench` (scripts/bench.sh) through vite-node.
import { build } from 'vite';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { statikSunucu, tarayiciAc } from './rig';

const N = 600;
const HEDEF_MS = 8;

const cikti = await mkdtemp(join(tmpdir(), 'quvana-sahne-acilis-bench-'));
const tarayici = await tarayiciAc();
let enIyi = Infinity;
try {
  await build({ root: resolve(__dirname, 'sahne_acilis_sayfa'), configFile: false, mode: 'production', logLevel: 'warn', build: { outDir: cikti, emptyOutDir: true } });
  const sunucu = await statikSunucu(cikti);
  const sayfa = await tarayici.newPage({ viewport: { width: 1920, height: 1080 } });
  await sayfa.goto(sunucu.adres + '/');
  await sayfa.waitForFunction(() => 'acilis' in window);
  // best of three: a busy machine only adds
  for (let tur = 0; tur < 3; tur++) {
    const { ortalama, p95 } = await sayfa.evaluate(
      (n) => (window as unknown as { acilis: { olc(n: number): { ortalama: number; p95: number } } }).acilis.olc(n),
      N,
    );
    enIyi = Math.min(enIyi, ortalama);
    console.log(`stage splash frame at 1920x1080, ${N} frames: ${ortalama.toFixed(2)} ms on average, ${p95.toFixed(2)} ms at the 95th percentile`);
  }
  console.log(`stage splash frame best: ${enIyi.toFixed(2)} ms (target ${HEDEF_MS} ms)`);
  await sunucu.kapat();
} finally {
  await tarayici.close();
  await rm(cikti, { recursive: true, force: true });
}
if (enIyi > HEDEF_MS) process.exit(1);
