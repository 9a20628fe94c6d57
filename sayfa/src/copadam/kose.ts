// The companion's corner: the items the user placed on its stage and the clothes it wears
// everywhere, kept under "quvana_karakter_kose".
import { depoJsonOku, yerelDepo, type AyarDeposu } from '../ortak/depo';
import { kiyafetKatalogu, type Kiyafet, type Yuva } from './ekler';
import { esyaKatalogu } from './esyalar';

export const KOSE_ANAHTARI = 'quvana_karakter_kose';
export const KOSE_OLAYI = 'quvana-karakter-kose';
export const enCokEsya = 14;

export interface KoseEsyasi {
  id: string;
  ad: string;
  x: number;
  y: number;
}
export interface Kose {
  esyalar: KoseEsyasi[];
  kiyafet: Kiyafet;
}

const ESYA_ADLARI = new Set<string>(esyaKatalogu.map((e) => e.ad));
const YUVALAR: Yuva[] = ['bas', 'boyun', 'ayak'];
let sayac = 0;
export const esyaKimligi = (simdi = Date.now()) => 'e' + simdi.toString(36) + (sayac++).toString(36);
const oran = (v: unknown, varsayilan: number) => (typeof v === 'number' && Number.isFinite(v) ? Math.min(1, Math.max(0, v)) : varsayilan);

export function koseCoz(v: unknown): Kose {
  const o = (v && typeof v === 'object' ? v : {}) as { esyalar?: unknown; kiyafet?: unknown };
  const esyalar: KoseEsyasi[] = [];
  const kimlikler = new Set<string>();
  for (const h of Array.isArray(o.esyalar) ? o.esyalar : []) {
    if (esyalar.length >= enCokEsya) break;
    if (!h || typeof h !== 'object') continue;
    const e = h as Record<string, unknown>;
    if (typeof e.ad !== 'string' || !ESYA_ADLARI.has(e.ad)) continue;
    let id = typeof e.id === 'string' && e.id ? e.id : '';
    if (!id || kimlikler.has(id)) id = esyaKimligi();
    kimlikler.add(id);
    esyalar.push({ id, ad: e.ad, x: oran(e.x, 0.5), y: oran(e.y, 1) });
  }
  const k = (o.kiyafet && typeof o.kiyafet === 'object' ? o.kiyafet : {}) as Record<string, unknown>;
  const kiyafet: Kiyafet = {};
  for (const y of YUVALAR) {
    const ad = k[y];
    if (kiyafetKatalogu.some((p) => p.ad === ad && p.yuva === y)) kiyafet[y] = ad as string;
  }
  return { esyalar, kiyafet };
}

export const koseOku = (depo: AyarDeposu = yerelDepo): Kose => koseCoz(depoJsonOku(depo, KOSE_ANAHTARI));

export function koseYaz(kose: Kose, depo: AyarDeposu = yerelDepo): void {
  const k = { esyalar: kose.esyalar, kiyafet: kose.kiyafet };
  depo.yaz(KOSE_ANAHTARI, JSON.stringify(k));
  try {
    window.dispatchEvent(new CustomEvent(KOSE_OLAYI, { detail: k }));
  } catch {
    // no window
  }
}

export function esyaEkle(kose: Kose, ad: string, x: number, y: number): Kose {
  if (!ESYA_ADLARI.has(ad) || kose.esyalar.length >= enCokEsya) return kose;
  return { ...kose, esyalar: [...kose.esyalar, { id: esyaKimligi(), ad, x: oran(x, 0.5), y: oran(y, 1) }] };
}

export function esyaTasi(kose: Kose, id: string, x: number, y: number): Kose {
  return { ...kose, esyalar: kose.esyalar.map((e) => (e.id === id ? { ...e, x: oran(x, e.x), y: oran(y, e.y) } : e)) };
}

export const esyaKaldir = (kose: Kose, id: string): Kose => ({ ...kose, esyalar: kose.esyalar.filter((e) => e.id !== id) });

// Puts the piece on; pressing the piece already worn takes it off.
export function kiyafetDegistir(kose: Kose, ad: string): Kose {
  const p = kiyafetKatalogu.find((k) => k.ad === ad);
  if (!p) return kose;
  return { ...kose, kiyafet: { ...kose.kiyafet, [p.yuva]: kose.kiyafet[p.yuva] === ad ? null : ad } };
}
