// The venue validator over the arena (92 x 86 tiles, its flood fill visits about 16,400
// half-tile points): milliseconds per run on a fresh copy of the record, so the section grids
// and seat caches are built each time as for an edited layout. The target is 150 ms; above it
// the run fails. Run by `make bench` (scripts/bench.sh) through vite-node.
import { mekaniDenetle } from '../../src/mekan/denetim';
import { arena } from '../../src/mekan/mekanlar/arena';

const HEDEF_MS = 150;
const TUR = 12;

let enIyi = Infinity;
const sureler: number[] = [];
for (let i = 0; i < TUR; i++) {
  const kopya = structuredClone(arena);
  const t0 = performance.now();
  const sorunlar = mekaniDenetle(kopya);
  const ms = performance.now() - t0;
  if (sorunlar.length) throw new Error(`arena: ${sorunlar.join('; ')}`);
  sureler.push(ms);
  // the first runs include the compiler's warm-up; a busy machine only adds
  if (i >= 2) enIyi = Math.min(enIyi, ms);
}
sureler.sort((a, b) => a - b);
console.log(`mekaniDenetle(arena): best ${enIyi.toFixed(1)} ms, median ${sureler[TUR >> 1].toFixed(1)} ms over ${TUR} runs (target ${HEDEF_MS} ms)`);
if (enIyi > HEDEF_MS) {
  console.error(`mekaniDenetle(arena) took ${enIyi.toFixed(1)} ms, above ${HEDEF_MS} ms`);
  process.exit(1);
}
