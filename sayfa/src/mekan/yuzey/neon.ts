// Neon tubes: the pixel font traced as tubes, so lettering reads as bent glass.
import { metinPikselleri } from '../yazi';

export type NeonRengiAdi = 'amber' | 'pembe' | 'mavi' | 'turuncu';
export interface NeonRengi {
  tup: string;
  cekirdek: string;
  parilti: string;
}

export const NEON_RENKLERI: Readonly<Record<NeonRengiAdi, NeonRengi>> = {
  amber: { tup: '#7a4a24', cekirdek: '#ffe8bf', parilti: '#ffad4a' },
  pembe: { tup: '#7a2a4a', cekirdek: '#ffe0f0', parilti: '#ff4fa3' },
  mavi: { tup: '#24507a', cekirdek: '#def4ff', parilti: '#4fb8ff' },
  turuncu: { tup: '#6a2e16', cekirdek: '#ffe2bf', parilti: '#ff7424' },
};

export const neonRengi = (ad: unknown): NeonRengi => NEON_RENKLERI[ad as NeonRengiAdi] ?? NEON_RENKLERI.amber;

// A straight tube between two pixel centres (equal ends: a dot), in scaled pixels.
export type Tup = readonly [number, number, number, number];

export function neonHarfleri(metin: string, olcek: number, egik = false): Tup[] {
  const lit = new Set(metinPikselleri(metin, egik).map(([x, y]) => `${x},${y}`));
  const var_ = (x: number, y: number) => lit.has(`${x},${y}`);
  const m = (v: number) => v * olcek + olcek / 2;
  const tupler: Tup[] = [];
  for (const k of lit) {
    const [x, y] = k.split(',').map(Number);
    let bagli = false;
    for (const [dx, dy] of [[1, 0], [0, 1], [-1, 0], [0, -1], [1, 1], [-1, 1], [1, -1], [-1, -1]]) {
      if (!var_(x + dx, y + dy)) continue;
      bagli = true;
      const capraz = dx !== 0 && dy !== 0;
      // A diagonal joins only where no step through a shared neighbour does.
      if (capraz && (var_(x + dx, y) || var_(x, y + dy))) continue;
      // Each pair once: from the earlier pixel in reading order.
      if (dy < 0 || (dy === 0 && dx < 0)) continue;
      tupler.push([m(x), m(y), m(x + dx), m(y + dy)]);
    }
    if (!bagli) tupler.push([m(x), m(y), m(x), m(y)]);
  }
  return tupler;
}

// Short single lines are bent into tubes; longer or several lines are plain lettering.
export const tupHarfiMi = (satirlar: readonly string[]): boolean => satirlar.length === 1 && [...satirlar[0]].length <= 5;
