// An uncached character sprite in Chromium: the compositor's RGBA alone and the canvas a cache
// miss makes, in milliseconds per sprite over distinct requests. The target is 1 ms for the
// canvas; above it the run fails.
// Run by `make bench` (scripts/bench.sh) through vite-node.
import { build } from 'vite';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { statikSunucu, tarayiciAc } from './rig';

const N = 2000;
const HEDEF_MS = 1;

const cikti = await mkdtemp(join(tmpdir(), 'quvana-karakter-bench-'));
const tarayici = await tarayiciAc();
let enIyi = Infinity;
try {
  await build({ root: resolve(__dirname, 'karakter_sayfa'), configFile: false, mode: 'production', logLevel: 'warn', build: { outDir: cikti, emptyOutDir: true } });
  const sunucu = await statikSunucu(cikti);
  const sayfa = await tarayici.newPage();
  await sayfa.goto(sunucu.adres + '/');
  await sayfa.waitForFunction(() => 'karakter' in window);
  // best of three: a busy machine only adds
  for (let tur = 0; tur < 3; tur++) {
    const { piksel, tuval } = await sayfa.evaluate(
      (n) => (window as unknown as { karakter: { olc(n: number): { piksel: number; tuval: number } } }).karakter.olc(n),
      N,
    );
    enIyi = Math.min(enIyi, tuval);
    console.log(`character sprite, ${N} distinct requests: ${piksel.toFixed(3)} ms RGBA, ${tuval.toFixed(3)} ms with its canvas`);
  }
  console.log(`character sprite best: ${enIyi.toFixed(3)} ms per uncached sprite (target ${HEDEF_MS} ms)`);
  await sunucu.kapat();
} finally {
  await tarayici.close();
  await rm(cikti, { recursive: true, force: true });
}
if (enIyi > HEDEF_MS) process.exit(1);
