// The player record every stage-room member publishes about itself: its fields, where it lives
// in the realtime tree, the normaliser readers run over it, and when an offered state is worth
// writing. Pure.
import { AG_BIRIMI } from '../../mekan';
import { tazelikYasi, type Gorulme } from '../../oda/tazelik';

export type Yon = 'on' | 'arka' | 'sag' | 'sol';
const YONLER: readonly string[] = ['on', 'arka', 'sag', 'sol'];

// The offered local state (positions already in record units).
export interface OyuncuDurumu {
  x: number;
  y: number;
  yon: Yon;
  moving: boolean;
  onStage: boolean;
  look?: string;
  eylem?: string;
  isik?: string;
  miks?: string;
  telsiz?: boolean;
  ikram?: string;
  prova?: string;
  provaDavet?: string;
  oyun?: string;
  mk?: string;
  tepki?: string;
  imza?: string;
  emote?: string;
  icecek?: string;
}

export interface OyuncuKaydi extends Omit<OyuncuDurumu, 'yon'> {
  id: string;
  facing: 'left' | 'right';
  yon?: Yon;
  say?: string;
  sayAt?: number;
  at: number;
  accountId?: string;
}

export const BAYATLIK_MS = 15_000;
export const ILK_GORULME_SINIRI_MS = 3_600_000;
export const BALON_MS = 7_000;
export const SOZ_SINIRI = 120;

const METIN_ALANLARI = ['look', 'eylem', 'isik', 'miks', 'ikram', 'prova', 'provaDavet', 'oyun', 'mk', 'tepki', 'imza', 'emote', 'icecek', 'accountId'] as const;

export const konumaCevir = (tile: number): number => Math.round(tile * AG_BIRIMI);

// --- where the record lives -----------------------------------------------------------------

const hucreEkseni = (v: number) => Math.max(-999, Math.min(999, Math.floor(v / 256)));
export const hucreAnahtari = (x: number, y: number): string => `${hucreEkseni(x)}_${hucreEkseni(y)}`;
export const hucreGecerli = (k: string): boolean => /^-?\d{1,3}_-?\d{1,3}$/.test(k);

/** The own cell and its eight neighbours. */
export function komsuHucreler(anahtar: string): string[] {
  const [cx, cy] = anahtar.split('_').map(Number);
  const out: string[] = [];
  for (let dy = -1; dy <= 1; dy++)
    for (let dx = -1; dx <= 1; dx++) {
      const x = cx + dx;
      const y = cy + dy;
      if (Math.abs(x) <= 999 && Math.abs(y) <= 999) out.push(`${x}_${y}`);
    }
  return out;
}

/** The path (under rooms/{room}/) the own record is written to. */
export function kayitYolu(localId: string, d: Pick<OyuncuDurumu, 'x' | 'y'>, kova: boolean): string {
  return kova ? `konum/${hucreAnahtari(d.x, d.y)}/${localId}` : `game_positions/${localId}`;
}

// --- reading ---------------------------------------------------------------------------------

const nesne = (v: unknown): Record<string, unknown> | null => (typeof v === 'object' && v !== null && !Array.isArray(v) ? (v as Record<string, unknown>) : null);
const sayi = (v: unknown): number => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

/** The age on the local clock of a line said at sayAt in a record written at at, seen for yas ms. */
export const balonGorunur = (at: number, sayAt: number, yas: number): boolean => at - sayAt + yas < BALON_MS;

export function kayitOku(id: string, ham: unknown, yas = 0): OyuncuKaydi | null {
  const h = nesne(ham);
  if (!h) return null;
  const k: OyuncuKaydi = { id, x: sayi(h.x), y: sayi(h.y), facing: h.facing === 'left' ? 'left' : 'right', moving: h.moving === true, onStage: h.onStage === true, at: sayi(h.at) };
  if (typeof h.yon === 'string' && YONLER.includes(h.yon)) k.yon = h.yon as Yon;
  for (const a of METIN_ALANLARI) if (typeof h[a] === 'string') k[a] = h[a] as string;
  if (h.telsiz === true) k.telsiz = true;
  if (typeof h.say === 'string' && h.say && typeof h.sayAt === 'number' && balonGorunur(k.at, h.sayAt, yas)) {
    k.say = h.say;
    k.sayAt = h.sayAt;
  }
  return k;
}

/** A record's facing: its own when valid, else the old-style field. */
export const kayitYonu = (k: Pick<OyuncuKaydi, 'yon' | 'facing'>): Yon => k.yon ?? (k.facing === 'left' ? 'sol' : 'sag');

/**
 * Merges the snapshots (later ones win), drops the own record and stale ones, and normalises the
 * rest. gorulen is the staleness memory: ids no longer present are forgotten.
 */
export function kayitlariBirlestir(kaynaklar: readonly unknown[], localId: string, gorulen: Map<string, Gorulme>, simdi: number): OyuncuKaydi[] {
  const ham = new Map<string, unknown>();
  for (const k of kaynaklar) for (const [id, v] of Object.entries(nesne(k) ?? {})) ham.set(id, v);
  for (const id of [...gorulen.keys()]) if (!ham.has(id)) gorulen.delete(id);
  const out: OyuncuKaydi[] = [];
  for (const [id, v] of ham) {
    if (id === localId) continue;
    const at = sayi(nesne(v)?.at);
    let yas = 0;
    if (at > 0) {
      // a first sighting an hour behind is a leftover; after that only the local clock counts
      const y = tazelikYasi(gorulen, id, at, simdi, gorulen.has(id) ? BAYATLIK_MS : ILK_GORULME_SINIRI_MS);
      if (y === undefined) continue;
      yas = y;
    }
    const k = kayitOku(id, v, yas);
    if (k) out.push(k);
  }
  return out;
}

// --- writing ---------------------------------------------------------------------------------

export const durumAnahtari = (d: OyuncuDurumu): string =>
  [d.isik, d.miks, d.ikram, d.eylem, d.telsiz ? 1 : 0, d.prova, d.provaDavet, d.oyun, d.mk, d.tepki, d.imza, d.emote, d.icecek].map((v) => v ?? '').join('|');

export interface SonYazim {
  zaman: number;
  durum: OyuncuDurumu;
}

/** Whether an offered state is written now. */
export function yazmaliMi(son: SonYazim | null, d: OyuncuDurumu, simdi: number): boolean {
  if (!son) return true;
  const gecen = simdi - son.zaman;
  if (gecen >= 5000) return true;
  if (son.durum.onStage !== d.onStage) return true;
  if (durumAnahtari(son.durum) !== durumAnahtari(d) && gecen >= 80) return true;
  return gecen >= 200 && Math.abs(d.x - son.durum.x) + Math.abs(d.y - son.durum.y) >= 2;
}

/** The record written for an offered state; absent values are null so they clear old ones. */
export function kayitYaz(d: OyuncuDurumu, o: { at: number; accountId: string; soz: { metin: string; at: number } | null }): Record<string, unknown> {
  const r: Record<string, unknown> = {
    x: Math.round(d.x), y: Math.round(d.y), facing: d.yon === 'sol' ? 'left' : 'right', yon: d.yon, moving: d.moving, onStage: d.onStage,
    telsiz: d.telsiz ? true : null, at: o.at, accountId: o.accountId,
  };
  for (const a of METIN_ALANLARI) if (a !== 'accountId') r[a] = d[a] ?? null;
  const soz = o.soz && o.at - o.soz.at < BALON_MS ? o.soz : null;
  r.say = soz?.metin ?? null;
  r.sayAt = soz?.at ?? null;
  return r;
}

/** The line as said: trimmed and cut; empty gives null. */
export function sozKirp(metin: string): string | null {
  const t = metin.trim().slice(0, SOZ_SINIRI);
  return t || null;
}
