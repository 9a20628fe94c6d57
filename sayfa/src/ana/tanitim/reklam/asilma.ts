// The figure hanging from the shutter's handle as a ragdoll while the shutter comes down: hands
// pinned to the handle, muscles holding the head up, kicking, pumping and riding down. Stepped
// by the scene runner's fixed steps, so playing and jumping to the scene give the same swing.
import type { Iskelet } from '../../../copadam';
import { Oyuncu, yerdekiIskelet } from '../oyuncu';
import { ADIM } from '../sabitAdim';
import { kepenkAlti } from './reklamAkisi';
import { POZLAR, ZEMIN } from './reklamKaresi';

export { ASILMA_SONU } from './reklamKaresi';

export const TUTAMAK_X = 480;
// the handle hangs this far below the shutter's bottom
export const TUTAMAK = 7;
const P = { kalca: 0, bas: 3, elSol: 5, elSag: 7, dizSol: 8, ayakSol: 9, dizSag: 10, ayakSag: 11 } as const;

type Hedef = { nokta: number; x: number; y: number; agirlik: number };

// What the muscles pull towards at time t under the bar, and how much velocity they keep.
export function kaslar(t: number, bar: number): { hedefler: Hedef[]; sonum: number } {
  const hedefler: Hedef[] = [{ nokta: P.bas, x: TUTAMAK_X, y: bar + 36, agirlik: 1.4 }];
  if (t >= 0.85 && t < 1.65) {
    const s = 20 * Math.sin(2 * Math.PI * 3.2 * t);
    hedefler.push({ nokta: P.ayakSol, x: TUTAMAK_X - 12 + s, y: bar + 130, agirlik: 1.1 }, { nokta: P.ayakSag, x: TUTAMAK_X + 12 - s, y: bar + 130, agirlik: 1.1 });
    return { hedefler, sonum: 0.88 };
  }
  if (t >= 2.1 && t < 2.48) {
    if (t < 2.36) hedefler.push({ nokta: P.dizSol, x: TUTAMAK_X - 10, y: bar + 96, agirlik: 2 }, { nokta: P.dizSag, x: TUTAMAK_X + 10, y: bar + 96, agirlik: 2 });
    else hedefler.push({ nokta: P.ayakSol, x: TUTAMAK_X - 12, y: bar + 150, agirlik: 2 }, { nokta: P.ayakSag, x: TUTAMAK_X + 12, y: bar + 150, agirlik: 2 });
    return { hedefler, sonum: 0.95 };
  }
  if (t >= 2.48 && t < 3.4) hedefler.push({ nokta: P.ayakSol, x: TUTAMAK_X - 12, y: bar + 148, agirlik: 0.7 }, { nokta: P.ayakSag, x: TUTAMAK_X + 12, y: bar + 148, agirlik: 0.7 });
  return { hedefler, sonum: 0.92 };
}

export class Asilma {
  private o = new Oyuncu({ x: TUTAMAK_X, y: ZEMIN });
  private capraz = false;
  private t = 0;

  // Hangs in the reach pose with both hands on the handle; physics takes over from there.
  baslat(): void {
    const bar = kepenkAlti(0) + TUTAMAK;
    const s = yerdekiIskelet(POZLAR.uzanma, { x: TUTAMAK_X, y: 0 });
    const elY = (s.el[0].y + s.el[1].y) / 2;
    this.o.sifirla({ x: TUTAMAK_X, y: bar - elY }, POZLAR.uzanma, true);
    this.o.fizigeGec();
    const el = this.o.iskelet.el;
    this.capraz = el[0].x > el[1].x;
    this.t = 0;
  }

  // One fixed step of the hang.
  adim(): void {
    this.t += ADIM;
    const bar = kepenkAlti(this.t) + TUTAMAK;
    const [sol, sag] = this.capraz ? [P.elSag, P.elSol] : [P.elSol, P.elSag];
    const k = kaslar(this.t, bar);
    this.o.fizikAdimi(
      {
        pinler: [
          { i: sol, hedef: { x: TUTAMAK_X - 27, y: bar } },
          { i: sag, hedef: { x: TUTAMAK_X + 27, y: bar } },
        ],
        cevre: { en: 960, taban: ZEMIN },
        kaslar: { hedefler: k.hedefler, guc: 0.06, sonum: k.sonum },
      },
      ADIM,
    );
  }

  get zaman(): number {
    return this.t;
  }

  get iskelet(): Iskelet {
    return this.o.iskelet;
  }
}
