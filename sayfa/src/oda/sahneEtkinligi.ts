// What the voice room reads of a channel's stage event document: whether it runs, who holds
// which crew role, who is muted and who may speak. Pure; the main screen feeds the result into
// the room's stage context.
import type { SahneBaglami } from './konserPlani';

export const EKIP_ROLLERI = ['duzenleyen', 'muzisyen', 'sesci', 'isikci', 'biletci', 'barmen', 'guvenlik', 'juri'] as const;
export type EkipRolu = (typeof EKIP_ROLLERI)[number];

export interface EtkinlikSesi {
  aktif: boolean;
  roller: Record<EkipRolu, string[]>;
  konusma: 'herkes' | 'ekip';
  susturulanlar: string[];
}

export const UID = /^[A-Za-z0-9_-]{1,128}$/;
export const uidListesi = (v: unknown): string[] =>
  Array.isArray(v) ? [...new Set(v.filter((x): x is string => typeof x === 'string' && UID.test(x)))] : [];

export const etkinlikYolu = (topluluk: string, kanal: string) => `communities/${topluluk}/sahneEtkinligi/${kanal}`;

export function etkinlikSesiOku(ham: unknown): EtkinlikSesi | null {
  if (typeof ham !== 'object' || ham === null || Array.isArray(ham)) return null;
  const h = ham as Record<string, unknown>;
  const r = typeof h.roller === 'object' && h.roller !== null ? (h.roller as Record<string, unknown>) : {};
  const k = typeof h.kurallar === 'object' && h.kurallar !== null ? (h.kurallar as Record<string, unknown>) : {};
  return {
    aktif: h.aktif === true,
    roller: Object.fromEntries(EKIP_ROLLERI.map((rol) => [rol, uidListesi(r[rol])])) as Record<EkipRolu, string[]>,
    konusma: k.konusma === 'ekip' ? 'ekip' : 'herkes',
    susturulanlar: uidListesi(h.susturulanlar).slice(0, 500),
  };
}

/** The crew roles the uid holds in role order, or ["dinleyici"]. */
export function etkinlikRolleri(e: Pick<EtkinlikSesi, 'aktif' | 'roller'> | null, uid: string | null): string[] {
  if (!e?.aktif || !uid) return ['dinleyici'];
  const r = EKIP_ROLLERI.filter((rol) => e.roller[rol].includes(uid));
  return r.length ? r : ['dinleyici'];
}

const ekipte = (e: EtkinlikSesi | null, uid: string | null) => !!uid && etkinlikRolleri(e, uid)[0] !== 'dinleyici';

export function konusabilirMi(e: EtkinlikSesi | null, uid: string | null): boolean {
  if (!e?.aktif || ekipte(e, uid)) return true;
  if (uid && e.susturulanlar.includes(uid)) return false;
  return e.konusma === 'herkes';
}

/** The voice room's stage context for the user in a channel; inactive outside a concert channel. */
export function sahneBaglami(e: EtkinlikSesi | null, uid: string | null, konserKanali: boolean): SahneBaglami {
  const aktif = konserKanali && !!e?.aktif;
  return {
    aktif,
    roller: (hesap) => (aktif ? etkinlikRolleri(e, hesap) : ['dinleyici']),
    konusabilirim: aktif ? konusabilirMi(e, uid) : true,
  };
}

// --- the concert badge ---------------------------------------------------------------------

export const ROZET_ROLLERI: readonly string[] = [...EKIP_ROLLERI, 'dinleyici'];
const ROZET_KIMLIGI = /^r[a-z0-9]{8,40}$/;
const KATILAN_SINIRI = 600;
const kirp = (v: unknown, sinir: number) => (typeof v === 'string' ? v.trim().slice(0, sinir) : '');

export interface KonserRozeti {
  id: string;
  ad: string;
  topluluk: string;
  tarih: number;
  katilanlar: Record<string, string>;
  muzisyenler?: string[];
  mekan?: string;
}

export function rozetOku(ham: unknown): KonserRozeti | null {
  if (typeof ham !== 'object' || ham === null || Array.isArray(ham)) return null;
  const h = ham as Record<string, unknown>;
  if (typeof h.id !== 'string' || !ROZET_KIMLIGI.test(h.id) || typeof h.tarih !== 'number' || !Number.isFinite(h.tarih)) return null;
  const k = typeof h.katilanlar === 'object' && h.katilanlar !== null && !Array.isArray(h.katilanlar) ? (h.katilanlar as Record<string, unknown>) : {};
  const katilanlar: Record<string, string> = {};
  for (const [uid, rol] of Object.entries(k).slice(0, KATILAN_SINIRI))
    if (UID.test(uid) && typeof rol === 'string' && ROZET_ROLLERI.includes(rol)) katilanlar[uid] = rol;
  const r: KonserRozeti = { id: h.id, ad: kirp(h.ad, 60) || 'Konser', topluluk: kirp(h.topluluk, 60) || 'Topluluk', tarih: Math.floor(h.tarih), katilanlar };
  const m = Array.isArray(h.muzisyenler) ? h.muzisyenler.map((x) => kirp(x, 40)).filter(Boolean).slice(0, 12) : [];
  if (m.length) r.muzisyenler = m;
  const mekan = kirp(h.mekan, 30);
  if (mekan) r.mekan = mekan;
  return r;
}

/** The entry copied to `users/{uid}/rozetler/{id}`, or null when the uid took no part. */
export function profilRozeti(r: KonserRozeti, uid: string, toplulukId: string | null, kanal: string | null) {
  const rol = r.katilanlar[uid];
  if (!rol) return null;
  const kisi = Object.keys(r.katilanlar).length;
  return {
    id: r.id,
    ad: r.ad,
    topluluk: r.topluluk,
    toplulukId: toplulukId ?? '',
    kanal: kanal ?? '',
    tarih: r.tarih,
    rol,
    ...(r.muzisyenler ? { muzisyenler: r.muzisyenler } : {}),
    ...(r.mekan ? { mekan: r.mekan } : {}),
    ...(kisi > 0 ? { kisi } : {}),
  };
}
