// The renderer's module state: the frame clock, the walkers reported for the scanners and the
// live stage capture.
import type { Nokta } from '../model';

export const cerceve = {
  zaman: 0,
  yuruyenler: [] as readonly Nokta[],
  canli: null as HTMLCanvasElement | null,
  yakalaniyor: false,
  zorla: false,
  sayac: 0,
};

export function yuruyenleriBildir(noktalar: readonly Nokta[]): void {
  cerceve.yuruyenler = noktalar;
}

export function canliEkranZorla(acik: boolean): void {
  cerceve.zorla = acik;
}

export function canliEkranGoruntusu(): { tuval: HTMLCanvasElement; w: number; h: number } | null {
  const c = cerceve.canli;
  return c ? { tuval: c, w: c.width, h: c.height } : null;
}
