// Concert sound placement: one pass of the stage room's 150 ms audio loop for 50 peers in the
// arena (placement, the technician's mix, the radio) must take under 0.5 ms. Run by `make bench`
// (scripts/bench.sh) through vite-node.
import { bolumBul, mekanBul, sahnedeMi, tohumluRastgele, type Nokta } from '../../src/mekan';
import { miksOku } from '../../src/karaoke/konserKanali';
import { konserMiksi, radyoYerlesimi, sesYerlesimi } from '../../src/sahne/konser/sesYerlesimi';

const arena = mekanBul('arena')!;
const HEDEF_MS = 0.5;
const ES = 50;
const TUR = 2000;

// Peers spread over the venue's sections, a few of them musicians on the stage.
const rastgele = tohumluRastgele(7);
const nokta = (): Nokta => {
  for (;;) {
    const b = arena.bolumler[Math.floor(rastgele() * arena.bolumler.length)];
    const p = { x: b.x + rastgele() * b.w, y: b.y + rastgele() * b.h };
    if (bolumBul(arena, p)) return p;
  }
};
const esler = Array.from({ length: ES }, (_, i) => ({ uid: `u${i}`, konum: nokta(), muzisyen: i < 5 }));
const ben = nokta();
const masa = { sesciVar: true, telsizUid: null, mikser: miksOku(`3|1|90|${esler.slice(0, 5).map((e) => `${e.uid}:80:10:0:1`).join(',')}`) };

function tur(): number {
  let toplam = 0;
  for (const e of esler) {
    const yer = sesYerlesimi(arena, ben, e.konum, true, e.muzisyen && !sahnedeMi(arena, e.konum));
    const m = konserMiksi({ ben: 'seyirci', kaynakUid: e.uid, kaynakMuzisyen: e.muzisyen, mekan: yer, masa, kaynakZincirde: false });
    toplam += m.kazanc;
  }
  return toplam + radyoYerlesimi(arena, ben).kazanc;
}

let enIyi = Infinity;
let iz = 0;
for (let i = 0; i < 8; i++) {
  const t0 = performance.now();
  for (let k = 0; k < TUR; k++) iz += tur();
  const ms = (performance.now() - t0) / TUR;
  // the first runs include the compiler's warm-up; a busy machine only slows
  if (i >= 2) enIyi = Math.min(enIyi, ms);
}
console.log(`konser yerlesimi: best ${enIyi.toFixed(4)} ms per pass of ${ES} peers (target ${HEDEF_MS} ms)`);
// the sum keeps the passes from being optimised away
if (enIyi >= HEDEF_MS || !Number.isFinite(iz)) {
  console.error(`konser yerlesimi took ${enIyi.toFixed(4)} ms per pass, above ${HEDEF_MS}`);
  process.exit(1);
}
