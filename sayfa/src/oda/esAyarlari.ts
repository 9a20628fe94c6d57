// Per-peer playback settings of the voice room: gain, pan and local mute by peer id in this
// device's storage, and by account in the per-account map and the profile's peerSettings
// documents, so that a friend's volume follows the friend into every room and device.
import type { AyarDeposu } from '../ortak/depo';
import { depoJsonOku } from '../ortak/depo';

export const KAZANCLAR = 'quvana_peer_gains';
export const DENGELER = 'quvana_peer_pans';
export const SUSTURULANLAR = 'quvana_locally_muted_peers';
export const KISI_AYARLARI = 'quvana_kisi_ayarlari';
export const ANA_SES = 'quvana_master_volume';

export interface KisiAyari {
  gain?: number;
  pan?: number;
  isMuted?: boolean;
}

const sayiMi = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);
const esMi = (anahtar: string) => anahtar.startsWith('peer_');

function harita<T>(depo: AyarDeposu, anahtar: string, uygun: (v: unknown) => v is T): Record<string, T> {
  const h = depoJsonOku(depo, anahtar);
  const c: Record<string, T> = {};
  if (h && typeof h === 'object' && !Array.isArray(h)) for (const [k, v] of Object.entries(h)) if (uygun(v)) c[k] = v;
  return c;
}

// One account's stored settings with the values outside their ranges left out.
export function kisiAyariSuz(x: unknown): KisiAyari | null {
  if (!x || typeof x !== 'object' || Array.isArray(x)) return null;
  const o = x as Record<string, unknown>;
  const a: KisiAyari = {};
  if (sayiMi(o.gain) && o.gain >= 0 && o.gain <= 4) a.gain = o.gain;
  if (sayiMi(o.pan) && o.pan >= -1 && o.pan <= 1) a.pan = o.pan;
  if (typeof o.isMuted === 'boolean') a.isMuted = o.isMuted;
  return Object.keys(a).length ? a : null;
}

export function kisiAyarlariOku(depo: AyarDeposu): Record<string, KisiAyari> {
  const h = depoJsonOku(depo, KISI_AYARLARI);
  const c: Record<string, KisiAyari> = {};
  if (h && typeof h === 'object' && !Array.isArray(h))
    for (const [k, v] of Object.entries(h)) {
      const a = esMi(k) ? null : kisiAyariSuz(v);
      if (a) c[k] = a;
    }
  return c;
}

export interface EsAyarlari {
  kazanclar: Record<string, number>;
  dengeler: Record<string, number>;
  susturulanlar: Record<string, boolean>;
  kisiler: Record<string, KisiAyari>;
  ana: number;
}

export function esAyarlariOku(depo: AyarDeposu): EsAyarlari {
  const ana = Number(depo.oku(ANA_SES));
  return {
    kazanclar: harita(depo, KAZANCLAR, sayiMi),
    dengeler: harita(depo, DENGELER, sayiMi),
    susturulanlar: harita(depo, SUSTURULANLAR, (v): v is boolean => typeof v === 'boolean'),
    kisiler: kisiAyarlariOku(depo),
    ana: depo.oku(ANA_SES) !== null && Number.isFinite(ana) ? ana : 1,
  };
}

export type AyarAlani = 'gain' | 'pan' | 'isMuted';
const ALAN_ANAHTARI: Record<AyarAlani, string> = { gain: KAZANCLAR, pan: DENGELER, isMuted: SUSTURULANLAR };

// Stores one value for a peer (and for its account, when known); the profile document key.
export function esAyariSakla(depo: AyarDeposu, a: EsAyarlari, alan: AyarAlani, esId: string, hesap: string | null, deger: number | boolean): string {
  const hedef = (alan === 'gain' ? a.kazanclar : alan === 'pan' ? a.dengeler : a.susturulanlar) as Record<string, number | boolean>;
  hedef[esId] = deger;
  depo.yaz(ALAN_ANAHTARI[alan], JSON.stringify(hedef));
  if (!hesap) return esId;
  a.kisiler[hesap] = { ...a.kisiler[hesap], [alan]: deger };
  depo.yaz(KISI_AYARLARI, JSON.stringify(a.kisiler));
  return hesap;
}

// A profile peerSettings document: by account into the per-account map, by peer id straight
// into the peer's values. True when something changed.
export function profilBelgesiUygula(a: EsAyarlari, anahtar: string, belge: unknown): boolean {
  const s = kisiAyariSuz(belge);
  if (!s) return false;
  if (!esMi(anahtar)) {
    const eski = JSON.stringify(a.kisiler[anahtar] ?? null);
    a.kisiler[anahtar] = { ...a.kisiler[anahtar], ...s };
    return JSON.stringify(a.kisiler[anahtar]) !== eski;
  }
  if (s.gain !== undefined) a.kazanclar[anahtar] = s.gain;
  if (s.pan !== undefined) a.dengeler[anahtar] = s.pan;
  if (s.isMuted !== undefined) a.susturulanlar[anahtar] = s.isMuted;
  return true;
}

// The peers whose account has stored settings that differ from those last applied to them;
// applies them and remembers what was applied.
export function kisiAyarlariniUygula(
  a: EsAyarlari,
  esler: { id: string; accountId: string | null }[],
  uygulanan: Map<string, string>,
): string[] {
  const c: string[] = [];
  for (const e of esler) {
    const s = e.accountId ? a.kisiler[e.accountId] : undefined;
    if (!s) continue;
    const iz = JSON.stringify(s);
    if (uygulanan.get(e.id) === iz) continue;
    uygulanan.set(e.id, iz);
    if (s.gain !== undefined) a.kazanclar[e.id] = s.gain;
    if (s.pan !== undefined) a.dengeler[e.id] = s.pan;
    if (s.isMuted !== undefined) a.susturulanlar[e.id] = s.isMuted;
    c.push(e.id);
  }
  return c;
}
