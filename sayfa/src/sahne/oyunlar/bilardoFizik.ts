// Billiards table and its fixed-step physics. Units are table units (the drawing uses 2 px each).

export const GENISLIK = 254;
export const YUKSEKLIK = 127;
export const YARICAP = 2.85;
export const ADIM = 1 / 120;
export const BAS_NOKTASI = { x: 63.5, y: 63.5 };
export const AYAK_NOKTASI = { x: 182.88, y: 63.5 };
export const CEPLER: readonly { x: number; y: number; r: number }[] = [
  { x: 0, y: 0, r: 6.2 },
  { x: GENISLIK, y: 0, r: 6.2 },
  { x: 0, y: YUKSEKLIK, r: 6.2 },
  { x: GENISLIK, y: YUKSEKLIK, r: 6.2 },
  { x: 127, y: -1.2, r: 5.4 },
  { x: 127, y: 128.2, r: 5.4 },
];
const DIZILIS = [1, 9, 2, 10, 8, 3, 11, 7, 14, 4, 5, 13, 15, 6, 12];
const SURTUNME = 34;
const DURMA_HIZI = 1.2;
const BANT_KAYBI = 0.78;
const ESNEKLIK = 0.96;
export const VURUS_HIZI = 620;
export const EN_AZ_GUC = 0.03;

export interface Top {
  n: number;
  x: number;
  y: number;
  vx: number;
  vy: number;
  cepte: boolean;
}

export interface AdimSonucu {
  carpisma: number;
  bant: number;
  cebeGiren: number[];
}

export function yeniDizilis(): Top[] {
  const toplar: Top[] = [{ n: 0, ...BAS_NOKTASI, vx: 0, vy: 0, cepte: false }];
  let k = 0;
  for (let r = 0; r < 5; r++) {
    for (let i = 0; i <= r; i++) {
      toplar.push({
        n: DIZILIS[k++],
        x: AYAK_NOKTASI.x + r * 5.75 * Math.cos(Math.PI / 6),
        y: AYAK_NOKTASI.y + (i - r / 2) * 5.75,
        vx: 0,
        vy: 0,
        cepte: false,
      });
    }
  }
  return toplar;
}

export const hepsiDurgun = (toplar: readonly Top[]) => toplar.every((t) => t.cepte || (t.vx === 0 && t.vy === 0));

/** One fixed step of 1/120 s, cut into sub-steps so a fast ball cannot tunnel through another. */
export function adim(toplar: Top[]): AdimSonucu {
  const sonuc: AdimSonucu = { carpisma: 0, bant: 0, cebeGiren: [] };
  let enHizli = 1;
  for (const t of toplar) if (!t.cepte) enHizli = Math.max(enHizli, Math.hypot(t.vx, t.vy));
  const n = Math.min(60, Math.max(1, Math.ceil((enHizli * ADIM) / (0.4 * YARICAP))));
  const h = ADIM / n;
  for (let i = 0; i < n; i++) altAdim(toplar, h, sonuc);
  return sonuc;
}

function altAdim(toplar: Top[], h: number, sonuc: AdimSonucu): void {
  for (const t of toplar) {
    if (t.cepte) continue;
    const v = Math.hypot(t.vx, t.vy);
    if (v === 0) continue;
    const yeni = v - SURTUNME * h;
    if (yeni <= DURMA_HIZI) {
      t.vx = t.vy = 0;
      continue;
    }
    t.vx *= yeni / v;
    t.vy *= yeni / v;
    t.x += t.vx * h;
    t.y += t.vy * h;
  }
  for (const t of toplar) {
    if (t.cepte) continue;
    if (CEPLER.some((c) => Math.hypot(t.x - c.x, t.y - c.y) < c.r)) {
      t.cepte = true;
      t.vx = t.vy = 0;
      sonuc.cebeGiren.push(t.n);
      continue;
    }
    bant(t, 'x', 'vx', GENISLIK, sonuc);
    bant(t, 'y', 'vy', YUKSEKLIK, sonuc);
  }
  for (let i = 0; i < toplar.length; i++) {
    for (let j = i + 1; j < toplar.length; j++) carp(toplar[i], toplar[j], sonuc);
  }
}

function bant(t: Top, eksen: 'x' | 'y', hiz: 'vx' | 'vy', uzunluk: number, sonuc: AdimSonucu): void {
  const sinir = t[eksen] < YARICAP ? YARICAP : t[eksen] > uzunluk - YARICAP ? uzunluk - YARICAP : null;
  if (sinir === null) return;
  t[eksen] = sinir;
  sonuc.bant = Math.max(sonuc.bant, Math.abs(t[hiz]));
  t[hiz] = -t[hiz] * BANT_KAYBI;
}

function carp(a: Top, b: Top, sonuc: AdimSonucu): void {
  if (a.cepte || b.cepte) return;
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const d = Math.hypot(dx, dy);
  if (d === 0 || d >= 2 * YARICAP) return;
  const nx = dx / d;
  const ny = dy / d;
  const itme = (2 * YARICAP - d) / 2;
  a.x -= nx * itme;
  a.y -= ny * itme;
  b.x += nx * itme;
  b.y += ny * itme;
  const s = (a.vx - b.vx) * nx + (a.vy - b.vy) * ny;
  if (s <= 0) return;
  const j = (s * (1 + ESNEKLIK)) / 2;
  a.vx -= j * nx;
  a.vy -= j * ny;
  b.vx += j * nx;
  b.vy += j * ny;
  sonuc.carpisma = Math.max(sonuc.carpisma, s);
}

/** Steps the table for one frame; the accumulator keeps the step fixed whatever the frame rate. */
export function ilerlet(toplar: Top[], birikim: number, kare: number): { birikim: number; sonuc: AdimSonucu } {
  const toplam: AdimSonucu = { carpisma: 0, bant: 0, cebeGiren: [] };
  let b = birikim + Math.min(kare, 0.1);
  while (b >= ADIM) {
    if (hepsiDurgun(toplar)) return { birikim: 0, sonuc: toplam };
    const s = adim(toplar);
    toplam.carpisma = Math.max(toplam.carpisma, s.carpisma);
    toplam.bant = Math.max(toplam.bant, s.bant);
    toplam.cebeGiren.push(...s.cebeGiren);
    b -= ADIM;
  }
  return { birikim: b, sonuc: toplam };
}

/** Power while the pointer is held: up from 0 to 1 in 1.3 s and back down. */
export function guc(tutmaMs: number): number {
  return 1 - Math.abs(((tutmaMs / 1300) % 2) - 1);
}

/** Strikes the cue ball; false (nothing happens) for a weak release. */
export function vur(toplar: Top[], aci: number, g: number): boolean {
  const beyaz = toplar.find((t) => t.n === 0 && !t.cepte);
  if (!beyaz || g < EN_AZ_GUC) return false;
  beyaz.vx = Math.cos(aci) * VURUS_HIZI * g;
  beyaz.vy = Math.sin(aci) * VURUS_HIZI * g;
  return true;
}

/** After a pocketed cue ball: back on the head line, moved left until no ball is near. */
export function beyaziGeriKoy(toplar: Top[]): void {
  const beyaz = toplar.find((t) => t.n === 0);
  if (!beyaz) return;
  const digerleri = toplar.filter((t) => t.n !== 0 && !t.cepte);
  let x = BAS_NOKTASI.x;
  while (x > YARICAP && digerleri.some((t) => Math.hypot(t.x - x, t.y - BAS_NOKTASI.y) < 2.2 * YARICAP)) x -= YARICAP;
  Object.assign(beyaz, { x: Math.max(x, YARICAP), y: BAS_NOKTASI.y, vx: 0, vy: 0, cepte: false });
}

export const kalanToplar = (toplar: readonly Top[]) => toplar.filter((t) => t.n !== 0 && !t.cepte).length;

export function konumlariYaz(toplar: readonly Top[]): string {
  const yuvarla = (v: number) => Math.round(v * 10) / 10;
  return toplar
    .filter((t) => !t.cepte)
    .map((t) => `${t.n}:${yuvarla(t.x)}:${yuvarla(t.y)}`)
    .join(';');
}

/** Resting balls from a positions text; null when unreadable or without the cue ball. */
export function konumlariOku(metin: unknown): Top[] | null {
  if (typeof metin !== 'string') return null;
  const masada = new Map<number, Top>();
  for (const parca of metin.split(';')) {
    const [ns, xs, ys, ...fazla] = parca.split(':');
    if (fazla.length || xs === undefined || ys === undefined || ns.trim() === '') continue;
    const n = Number(ns);
    const x = xs.trim() === '' ? NaN : Number(xs);
    const y = ys.trim() === '' ? NaN : Number(ys);
    if (!Number.isInteger(n) || n < 0 || n > 15 || !Number.isFinite(x) || !Number.isFinite(y)) continue;
    masada.set(n, { n, x, y, vx: 0, vy: 0, cepte: false });
  }
  if (!masada.has(0)) return null;
  return Array.from({ length: 16 }, (_, n) => masada.get(n) ?? { n, x: 0, y: 0, vx: 0, vy: 0, cepte: true });
}

export interface NisanCizgisi {
  /** Where the cue ball's centre ends: touching the first ball, or at the rail. */
  x: number;
  y: number;
  /** The first ball in the way and the direction it would take, when there is one. */
  hedef: { n: number; yon: number } | null;
}

/** The aim guide from the cue ball along an angle. */
export function nisanCizgisi(toplar: readonly Top[], aci: number): NisanCizgisi | null {
  const beyaz = toplar.find((t) => t.n === 0 && !t.cepte);
  if (!beyaz) return null;
  const ux = Math.cos(aci);
  const uy = Math.sin(aci);
  let en = Infinity;
  let hedef: Top | null = null;
  for (const t of toplar) {
    if (t.n === 0 || t.cepte) continue;
    const wx = t.x - beyaz.x;
    const wy = t.y - beyaz.y;
    const b = wx * ux + wy * uy;
    const d2 = wx * wx + wy * wy - b * b;
    if (b <= 0 || d2 >= 4 * YARICAP * YARICAP) continue;
    const uzaklik = b - Math.sqrt(4 * YARICAP * YARICAP - d2);
    if (uzaklik < en) {
      en = uzaklik;
      hedef = t;
    }
  }
  if (!hedef) {
    const sinir = (p: number, u: number, ust: number) => (u > 0 ? (ust - YARICAP - p) / u : u < 0 ? (YARICAP - p) / u : Infinity);
    en = Math.max(0, Math.min(sinir(beyaz.x, ux, GENISLIK), sinir(beyaz.y, uy, YUKSEKLIK)));
  }
  const x = beyaz.x + ux * en;
  const y = beyaz.y + uy * en;
  return { x, y, hedef: hedef && { n: hedef.n, yon: Math.atan2(hedef.y - y, hedef.x - x) } };
}
