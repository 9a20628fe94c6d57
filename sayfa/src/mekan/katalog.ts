// The merged decor catalogue and what placements derive from it: rotated sizes, footprints,
// mirror flags, rotated points and light points.
import { katalogGruplari } from './katalogTablosu';
import type { DekorTuru, IsikNoktasi } from './tur';

export * from './tur';

export const dekorKatalogu: Readonly<Record<string, DekorTuru>> = Object.assign({}, ...katalogGruplari);

export const dekorTurleri: readonly string[] = Object.keys(dekorKatalogu);

// Lamp, flame, LED and screen pixels use exactly these; a sprite pixel of one of them glows.
export const isikRenkleri = {
  alev: '#ffe6a6', alevIc: '#fff6d8', yesil: '#7ef0b8', turuncu: '#ff6a3a', pembe: '#ff4fd8', camgobegi: '#4fd8ff',
  sari: '#ffd84f', beyaz: '#f4f8ff', kirmizi: '#ff3a3a', mor: '#b06aff', ekran: '#c0e8ff',
} as const;

export const isikHexleri: ReadonlySet<string> = new Set(Object.values(isikRenkleri).map((r) => r.slice(1)));

export type Rotasyon = 0 | 1 | 2 | 3;

function tur(ad: string): DekorTuru {
  const k = dekorKatalogu[ad];
  if (!k) throw new Error(`bilinmeyen dekor: ${ad}`);
  return k;
}

export function donukBoyut(ad: string, yon: number = 0): { en: number; derin: number; yuk: number } {
  const k = tur(ad);
  if (yon === 1 || yon === 3) {
    return { en: Math.max(4, Math.round((k.derin * 32) / 24)), derin: Math.max(3, Math.round((k.en * 24) / 32)), yuk: k.yuk };
  }
  return { en: k.en, derin: k.derin, yuk: k.yuk };
}

export function dekorKaresi(ad: string, yon: number = 0): { w: number; d: number } {
  const b = donukBoyut(ad, yon);
  return { w: b.en / 32, d: b.derin / 24 };
}

// A back view is the mirror image of the front, so rotations 2 and 3 flip the flag.
export const aynaMi = (ayna: boolean | undefined, yon: number | undefined): boolean => !!ayna !== (yon === 2 || yon === 3);

export function donukNokta(ad: string, yon: number, x: number, y: number): { x: number; y: number } {
  if (!yon) return { x, y };
  const a = tur(ad);
  const b = donukBoyut(ad, yon);
  return {
    x: Math.round((x * (b.en + 2)) / (a.en + 2)),
    y: Math.round((y * (b.derin + b.yuk + 2)) / (a.derin + a.yuk + 2)),
  };
}

// Lights that follow the piece's size instead of a fixed table entry.
function hesapliIsiklar(ad: string, k: DekorTuru): IsikNoktasi[] | null {
  const a = k.derin + k.yuk;
  switch (ad) {
    case 'lambader': return [{ x: 9, y: a - 50, r: 80, renk: '#ffcf8a', guc: 1 }];
    case 'sehpa': return [{ x: 10, y: a - 15, r: 38, renk: '#ffc070', guc: 0.85 }, { x: 35, y: a - 15, r: 34, renk: '#ffc070', guc: 0.75 }];
    case 'yuvarlakMasa': return [{ x: 14, y: a - 20, r: 36, renk: '#ffc070', guc: 0.85 }];
    case 'amfi': return [{ x: k.en - 5, y: a - 20, r: 8, renk: '#ff6a3a', guc: 0.6 }];
    case 'amfiYigini': return [{ x: k.en - 5, y: a - 46, r: 8, renk: '#ff6a3a', guc: 0.6 }];
    case 'pedal': return [{ x: 13, y: a - 5, r: 10, renk: '#ff8a5a', guc: 0.35 }];
    case 'klavye': return [{ x: 30, y: a - 24, r: 12, renk: '#7ef0b8', guc: 0.4 }];
    default: return null;
  }
}

export function dekorIsiklari(ad: string, yon: number = 0): IsikNoktasi[] {
  const k = tur(ad);
  const liste = hesapliIsiklar(ad, k) ?? [...(k.isik ?? [])];
  return liste.map((l) => ({ ...l, ...donukNokta(ad, yon, l.x, l.y) }));
}
