// The truss rig over a concert stage: two lattice towers, a lattice beam, a sagging cable, can
// lamps at the light show's lamp positions, two side spots and pendant bulbs between them.
import type { IsikNoktasi, Parlak } from './duvarOgeleri';
import { kare } from './cizim';

type Ctx = CanvasRenderingContext2D;
const BORU = '#5c5c66';
const PARLAK = '#9a9aa6';
const GOLGE = '#2c2c33';

function kafes(ctx: Ctx, x: number, y: number, w: number, h: number, yatay: boolean): void {
  kare(ctx, x, y, yatay ? w : 1, yatay ? 1 : h, PARLAK);
  kare(ctx, yatay ? x : x + w - 1, yatay ? y + h - 1 : y, yatay ? w : 1, yatay ? 1 : h, GOLGE);
  if (yatay) {
    for (let i = 0; i < w; i++) {
      const k = i % (h * 2);
      const yy = k < h ? k : 2 * h - k - 1;
      kare(ctx, x + i, y + yy, 1, 1, BORU);
    }
  } else {
    for (let j = 0; j < h; j++) {
      const k = j % (w * 2);
      const xx = k < w ? k : 2 * w - k - 1;
      kare(ctx, x + xx, y + j, 1, 1, BORU);
    }
  }
}

export function iskeleCiz(ctx: Ctx, x0: number, x1: number, ust: number, sahneUstu: number, lambaXler: readonly number[], isiklar: IsikNoktasi[], parlaklar: Parlak[]): void {
  const sol = x0 - 10 - 6;
  const sag = x1 + 10;
  const tepe = ust + 6;
  kafes(ctx, sol, tepe, 6, sahneUstu - tepe, false);
  kafes(ctx, sag, tepe, 6, sahneUstu - tepe, false);
  kafes(ctx, sol, tepe, sag + 6 - sol, 6, true);
  const genis = sag - sol;
  for (let i = 0; i <= genis; i += 2) kare(ctx, sol + i, tepe + 7 + Math.round(Math.sin((i / genis) * Math.PI) * 5), 1, 1, '#111114');
  for (const lx of lambaXler) {
    kare(ctx, lx - 3, tepe + 6, 6, 7, '#1b1b21');
    kare(ctx, lx - 2, tepe + 13, 4, 2, '#fff2c8');
    parlaklar.push({ x: Math.round(lx - 1), y: tepe + 13, renk: '#fff2c8' }, { x: Math.round(lx), y: tepe + 13, renk: '#fff2c8' });
  }
  for (const [x, yon] of [[sol + 8, 1], [sag - 2, -1]] as const) {
    kare(ctx, x - 3, tepe + 7, 7, 5, '#1b1b21');
    kare(ctx, yon > 0 ? x + 3 : x - 4, tepe + 10, 2, 2, '#fff2c8');
    parlaklar.push({ x: yon > 0 ? x + 3 : x - 4, y: tepe + 10, renk: '#fff2c8' });
  }
  for (let x = sol + 20; x < sag - 12; x += 17) {
    if (lambaXler.some((l) => Math.abs(l - x) < 8)) continue;
    const boy = 6 + (Math.round(x) % 14);
    kare(ctx, x, tepe + 6, 1, boy, '#2c2c33');
    kare(ctx, x - 1, tepe + 6 + boy, 3, 3, '#ffc070');
    parlaklar.push({ x: Math.round(x), y: tepe + 7 + boy, renk: '#ffc070' });
    isiklar.push({ x, y: tepe + 7 + boy, r: 40, renk: '#ffc070', guc: 0.6 });
  }
}
