// The console's stored settings: eight memory slots (text forms of light states) and the fade time.
import { isikOku, isikYaz, type IsikDurumu } from '../etkinlik';

export const HAFIZA_ANAHTARI = 'quvana_isik_hafiza_v1';
export const GECIS_ANAHTARI = 'quvana_isik_gecis_v1';
export const HAFIZA_SAYISI = 8;
export const GECIS_EN_COK = 5;
export const GECIS_ADIMI = 0.5;

export type Hafiza = (string | null)[];
type Depo = Pick<Storage, 'getItem' | 'setItem'>;

const depoyuAl = (): Depo | null => {
  try {
    return localStorage;
  } catch {
    return null;
  }
};

export function hafizaOku(depo: Depo | null = depoyuAl()): Hafiza {
  let ham: unknown = null;
  try {
    ham = JSON.parse(depo?.getItem(HAFIZA_ANAHTARI) ?? 'null');
  } catch {
    // a broken store reads as empty slots
  }
  const liste = Array.isArray(ham) ? ham : [];
  return Array.from({ length: HAFIZA_SAYISI }, (_, i) => {
    const v = liste[i];
    return typeof v === 'string' && v.length < 160 ? v : null;
  });
}

export function hafizayaYaz(h: Hafiza, i: number, d: IsikDurumu, depo: Depo | null = depoyuAl()): Hafiza {
  const yeni = h.map((v, j) => (j === i ? isikYaz(d) : v));
  try {
    depo?.setItem(HAFIZA_ANAHTARI, JSON.stringify(yeni));
  } catch {
    // kept for this session only
  }
  return yeni;
}

/** The state a slot recalls; a slot whose text does not read gives the defaults. */
export const hafizaDurumu = (metin: string): IsikDurumu => isikOku(metin);

export const gecisSuresiSinirla = (s: number): number => Math.min(GECIS_EN_COK, Math.max(0, Math.round(s / GECIS_ADIMI) * GECIS_ADIMI));

export function gecisSuresiOku(depo: Depo | null = depoyuAl()): number {
  const ham = depo?.getItem(GECIS_ANAHTARI);
  const v = ham == null || ham.trim() === '' ? NaN : Number(ham);
  return Number.isFinite(v) ? gecisSuresiSinirla(v) : 1;
}

export function gecisSuresiYaz(s: number, depo: Depo | null = depoyuAl()): number {
  const v = gecisSuresiSinirla(s);
  try {
    depo?.setItem(GECIS_ANAHTARI, String(v));
  } catch {
    // kept for this session only
  }
  return v;
}
