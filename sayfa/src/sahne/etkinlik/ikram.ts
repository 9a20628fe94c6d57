// The bartender's serving log: "uid@ms[@drink];..." with at most eight entries, newest last.
import { UID } from '../../oda/sahneEtkinligi';

export interface Ikram {
  uid: string;
  an: number;
  tur?: string;
}

export const IKRAM_SINIRI = 8;
export const IKRAM_SURESI_MS = 180_000;
const TUR = /^[a-z]{1,12}$/;

const gecerli = (k: Ikram) => UID.test(k.uid) && Number.isFinite(k.an);

export function ikramYaz(kayitlar: readonly Ikram[]): string {
  return kayitlar
    .filter(gecerli)
    .slice(-IKRAM_SINIRI)
    .map((k) => `${k.uid}@${Math.round(k.an)}${k.tur !== undefined && TUR.test(k.tur) ? `@${k.tur}` : ''}`)
    .join(';');
}

export function ikramOku(metin: unknown): Ikram[] {
  if (typeof metin !== 'string' || !metin) return [];
  const l: Ikram[] = [];
  for (const parca of metin.split(';').slice(-IKRAM_SINIRI)) {
    const [uid, an, tur] = parca.split('@');
    const k: Ikram = { uid: uid ?? '', an: an === undefined || an.trim() === '' ? NaN : Number(an) };
    if (!gecerli(k)) continue;
    if (tur !== undefined && TUR.test(tur)) k.tur = tur;
    l.push(k);
  }
  return l;
}

export function ikramEkle(kayitlar: readonly Ikram[], uid: string, an: number, tur?: string): Ikram[] {
  const yeni: Ikram = tur === undefined ? { uid, an } : { uid, an, tur };
  return [...kayitlar.filter((k) => k.uid !== uid), yeni].slice(-IKRAM_SINIRI);
}

/** A drink served to uid within the last three minutes. */
export const yakindaIkram = (kayitlar: readonly Ikram[], uid: string, simdi: number): Ikram | undefined =>
  kayitlar.find((k) => k.uid === uid && simdi - k.an >= 0 && simdi - k.an < IKRAM_SURESI_MS);
