// Layout builders: single pieces, rows, table groups, seat-row blocks and tribunes.
import { dekorKaresi } from './katalog';
import type { Alan, DekorYeri, KoltukRengi, Yon4 } from './model';
import type { Yuz } from './tur';

export function dekorKoy(tur: string, x: number, y: number, ayna = false): DekorYeri {
  return { tur, x, y, ayna };
}

// A piece seen from the side (rotation 1).
export const yandan = (tur: string, x: number, y: number): DekorYeri => ({ tur, x, y, ayna: false, yon: 1 });

export function yatayDizi(tur: string, x: number, y: number, adet: number, aralik: number, ayna = false): DekorYeri[] {
  return Array.from({ length: adet }, (_, i) => dekorKoy(tur, x + i * aralik, y, ayna));
}

export function dikeyDizi(tur: string, x: number, y: number, adet: number, aralik: number, ayna = false): DekorYeri[] {
  return Array.from({ length: adet }, (_, i) => dekorKoy(tur, x, y + i * aralik, ayna));
}

const ARA = 0.04;

export function masaGrubu(cx: number, cy: number, yanlar: Partial<Record<Yon4, boolean>> = {}): DekorYeri[] {
  const m = dekorKaresi('yuvarlakMasa');
  const on = dekorKaresi('sandalye');
  const yan = dekorKaresi('sandalyeYan');
  const x = cx - m.w / 2;
  const y = cy - m.d / 2;
  const out = [dekorKoy('yuvarlakMasa', x, y)];
  if (yanlar.kuzey !== false) out.push(dekorKoy('sandalye', cx - on.w / 2, y - ARA - on.d));
  if (yanlar.guney !== false) out.push(dekorKoy('sandalyeArka', cx - on.w / 2, y + m.d + ARA));
  if (yanlar.bati !== false) out.push(dekorKoy('sandalyeYan', x - ARA - yan.w, cy - yan.d / 2));
  if (yanlar.dogu !== false) out.push(dekorKoy('sandalyeYan', x + m.w + ARA, cy - yan.d / 2, true));
  return out;
}

export function tribunParcasi(x: number, y: number, w: number, h: number, yukseklik: number, korkuluk?: Alan['korkuluk']): Alan {
  return { tur: 'tribun', x, y, w, h, yukseklik, engel: false, ...(korkuluk ? { korkuluk } : {}) };
}

export interface KoltukBloklari {
  y0: number;
  ciftSayisi: number;
  egim: number;
  taban?: number;
  bloklar: readonly (readonly [number, number])[];
  gecit: readonly [number, number];
  yon?: Yuz;
  renk?: KoltukRengi;
  kaplama?: string;
}

export function koltukBloklari(o: KoltukBloklari): Alan[] {
  const out: Alan[] = [];
  const yon = o.yon ?? 'arka';
  const renk = o.renk ?? 'kirmizi';
  const kaplama = o.kaplama !== undefined ? { kaplama: o.kaplama } : {};
  const parca = (x: number, y: number, w: number, h: number) => {
    if (w > 0 && h > 0) out.push({ ...tribunParcasi(x, y, w, 1, h), ...kaplama });
  };
  for (let i = 0; i < o.ciftSayisi; i++) {
    const a = (o.taban ?? 0) + i * o.egim;
    const y = o.y0 + 2 * i;
    let x = o.gecit[0];
    for (const [x0, x1] of o.bloklar) {
      if (a > 0) parca(x, y, x0 - x, a);
      out.push({ tur: 'koltukSirasi', x: x0, y, w: x1 - x0, h: 1, yukseklik: a, engel: true, yon, renk, ...kaplama });
      x = x1;
    }
    if (a > 0) parca(x, y, o.gecit[1] - x, a);
    parca(o.gecit[0], y + 1, o.gecit[1] - o.gecit[0], a + o.egim / 2);
  }
  return out;
}

export interface YanTribun {
  x0: number;
  y0: number;
  y1: number;
  kat: number;
  egim: number;
  yon: 'dogu' | 'bati';
  koridorlar: readonly number[];
  renk?: KoltukRengi;
}

export function yanTribun(o: YanTribun): Alan[] {
  const out: Alan[] = [];
  const bati = o.yon === 'bati';
  const kenar = bati ? 'dogu' : 'bati';
  const renk = o.renk ?? 'mavi';
  for (let a = 0; a < o.kat; a++) {
    const r = (a + 1) * o.egim;
    const yol = bati ? o.x0 - 1 - 2 * a : o.x0 + 2 * a;
    const sira = bati ? yol - 1 : yol + 1;
    out.push({ ...tribunParcasi(yol, o.y0, 1, o.y1 - o.y0, r - o.egim / 2), basamakKenari: kenar });
    let y = o.y0;
    for (const k of [...o.koridorlar, o.y1]) {
      if (k > y) out.push({ tur: 'koltukSirasi', x: sira, y, w: 1, h: k - y, yukseklik: r, engel: true, yon: bati ? 'sag' : 'sol', renk, basamakKenari: kenar });
      if (k < o.y1) out.push({ ...tribunParcasi(sira, k, 1, 1, r), basamakKenari: kenar });
      y = k + 1;
    }
  }
  return out;
}

// The arena's rear tribune: seven stepped pairs of seat rows with aisles, walkways behind.
export function arkaTribun(): Alan[] {
  const out: Alan[] = [];
  const SIRALAR: [number, number][] = [[15, 24], [26, 37], [43, 54], [56, 65]];
  const GECITLER: [number, number][] = [[14, 15], [24, 26], [37, 38], [42, 43], [54, 56], [65, 66]];
  for (let a = 0; a < 7; a++) {
    const y = 37 + 2 * a;
    const h = 0.5 + 0.5 * a;
    const renk: KoltukRengi = a % 2 ? 'kirmizi' : 'siyah';
    for (const [x0, x1] of SIRALAR) out.push({ tur: 'koltukSirasi', x: x0, y, w: x1 - x0, h: 1, yukseklik: h, engel: true, yon: 'arka', renk });
    for (const [x0, x1] of GECITLER) out.push(tribunParcasi(x0, y, x1 - x0, 1, h));
    out.push(tribunParcasi(14, y + 1, 24, 1, h + 0.25), tribunParcasi(42, y + 1, 24, 1, h + 0.25));
  }
  return out;
}
