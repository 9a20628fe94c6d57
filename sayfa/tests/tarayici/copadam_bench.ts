// The companion in Chromium: one frame (update, pose, SVG write) and one platform scan over
// 440 candidate elements, in milliseconds. Targets 1 ms and 5 ms; above either the run fails.
// Run by `make bench` (scripts/bench.sh) through vite-node.
import { build } from 'vite';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { statikSunucu, tarayiciAc } from './rig';

const KARE = 3000;
const TARAMA = 100;
const KARE_HEDEF = 1;
const TARAMA_HEDEF = 5;

const cikti = await mkdtemp(join(tmpdir(), 'quvana-copadam-bench-'));
const tarayici = await tarayiciAc();
let kare = Infinity;
let tarama = Infinity;
try {
  await build({ root: resolve(__dirname, 'copadam_sayfa'), configFile: false, mode: 'production', logLevel: 'warn', build: { outDir: cikti, emptyOutDir: true } });
  const sunucu = await statikSunucu(cikti);
  const sayfa = await tarayici.newPage({ viewport: { width: 1600, height: 900 } });
  await sayfa.goto(sunucu.adres + '/');
  await sayfa.waitForFunction(() => 'copadam' in window);
  // best of three: a busy machine only adds
  for (let tur = 0; tur < 3; tur++) {
    const o = await sayfa.evaluate(
      ([k, t]) => (window as unknown as { copadam: { olc(k: number, t: number): { kare: number; tarama: number; kutu: number } } }).copadam.olc(k, t),
      [KARE, TARAMA] as const,
    );
    kare = Math.min(kare, o.kare);
    tarama = Math.min(tarama, o.tarama);
    console.log(`companion: ${o.kare.toFixed(3)} ms per frame, ${o.tarama.toFixed(3)} ms per scan of 440 elements (${o.kutu} boxes kept)`);
  }
  console.log(`companion best: ${kare.toFixed(3)} ms per frame (target ${KARE_HEDEF} ms), ${tarama.toFixed(3)} ms per scan (target ${TARAMA_HEDEF} ms)`);
  await sunucu.kapat();
} finally {
  await tarayici.close();
  await rm(cikti, { recursive: true, force: true });
}
if (kare > KARE_HEDEF || tarama > TARAMA_HEDEF) process.exit(1);
