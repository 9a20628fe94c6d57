// Billiards physics: fixed steps of 1/120 s per second of CPU over full-power breaks of the
// rack until every ball rests. A frame needs 120 steps a second at most; the floor asks for fifty
// times that so the game keeps up on a slow machine. Run by `make bench` (scripts/bench.sh)
// through vite-node.
import { adim, hepsiDurgun, vur, yeniDizilis } from '../../src/sahne/oyunlar/bilardoFizik';

const HEDEF = 6000;
const TUR = 8;

let enIyi = 0;
for (let i = 0; i < TUR; i++) {
  let adimlar = 0;
  const t0 = performance.now();
  for (let k = 0; k < 5; k++) {
    const toplar = yeniDizilis();
    vur(toplar, (k - 2) * 0.01, 1);
    while (!hepsiDurgun(toplar)) {
      adim(toplar);
      adimlar++;
    }
  }
  const hiz = adimlar / ((performance.now() - t0) / 1000);
  // the first runs include the compiler's warm-up; a busy machine only slows
  if (i >= 2) enIyi = Math.max(enIyi, hiz);
}
console.log(`bilardo adim: best ${Math.round(enIyi)} steps/s over ${TUR} runs (floor ${HEDEF} steps/s)`);
if (enIyi < HEDEF) {
  console.error(`bilardo adim ran ${Math.round(enIyi)} steps/s, below ${HEDEF}`);
  process.exit(1);
}
