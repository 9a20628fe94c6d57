// The jam room in a concert channel: who is on stage, what the user may do there, and how each
// voice peer is heard under the sound technician's mix. Pure; the room applies the results.
import { tazelikYasi, type Gorulme } from '../oda/tazelik';
import { EKIP_ROLLERI, etkinlikRolleri, type EtkinlikSesi } from '../oda/sahneEtkinligi';
import { zincirliKaynaklar, type ZincirKatilimcisi } from '../oda/konserPlani';
import { sinirla } from '../ses/esKarisimi';
import { arrayRemove, arrayUnion } from '../arka';

const UID = /^[A-Za-z0-9_-]{1,128}$/;
// What the desks read of an event: whether it runs and who holds which role.
type EtkinlikEkibi = Pick<EtkinlikSesi, 'aktif' | 'roller'>;
const nesne = (v: unknown): Record<string, unknown> | null =>
  typeof v === 'object' && v !== null && !Array.isArray(v) ? (v as Record<string, unknown>) : null;
const uidListesi = (v: unknown): string[] =>
  Array.isArray(v) ? [...new Set(v.filter((x): x is string => typeof x === 'string' && UID.test(x)))] : [];

/** The uids on stage: the running event's musicians. */
export const sahneListesi = (e: EtkinlikSesi | null): string[] => (e?.aktif ? e.roller.muzisyen : []);

export interface KonserKatilimi {
  icraci: boolean;
  kameraVePaylasim: boolean;
  /** What the concert listener switch should be. */
  dinleyici: boolean;
}

export function konserKatilimi(e: EtkinlikSesi | null, uid: string | null, sahneGorunumu: boolean): KonserKatilimi {
  const icraci = !!uid && sahneListesi(e).includes(uid);
  return {
    icraci,
    kameraVePaylasim: !icraci || etkinlikRolleri(e, uid).includes('muzisyen'),
    dinleyici: !icraci && !sahneGorunumu,
  };
}

/** Fields to update in the event document to bring uid on stage or take them off it: only the
 *  musicians' list and the tickets move, by union and removal, so that roles and tickets other
 *  desks write at the same time stay. */
export function sahneYazimi(ham: unknown, uid: string, sahneye: boolean): Record<string, unknown> {
  const h = nesne(ham) ?? {};
  const roller = nesne(h.roller) ?? {};
  const tutulan = EKIP_ROLLERI.filter((r) => uidListesi(roller[r]).includes(uid));
  const yazim: Record<string, unknown> = { 'roller.muzisyen': sahneye ? arrayUnion(uid) : arrayRemove(uid) };
  // a former crew member keeps getting through ticketed doors
  if (!sahneye && h.biletli === true && tutulan.length > 0 && tutulan.every((r) => r === 'muzisyen') && !uidListesi(h.biletler).includes(uid))
    yazim.biletler = arrayUnion(uid);
  return yazim;
}

// Short role badge over a person: the first held role in this order.
const ROZET_SIRASI: readonly [string, string][] = [
  ['muzisyen', '♪'], ['juri', 'Jüri'], ['guvenlik', 'Güvenlik'], ['isikci', 'Işık'], ['sesci', 'Ses'], ['biletci', 'Bilet'], ['barmen', 'Bar'], ['duzenleyen', 'Düzen'],
];
export const rolRozeti = (roller: readonly string[]): string | undefined => ROZET_SIRASI.find(([r]) => roller.includes(r))?.[1];

/** The smallest present uid holding the role in a running event. */
export function masaSahibi(e: EtkinlikEkibi | null, rol: (typeof EKIP_ROLLERI)[number], mevcut: readonly string[]): string | null {
  if (!e?.aktif) return null;
  const l = mevcut.filter((u) => e.roller[rol].includes(u)).sort();
  return l[0] ?? null;
}

// --- the sound technician's mix ------------------------------------------------------------

export interface MiksKanali {
  seviye: number;
  pan: number;
  sessiz: boolean;
  send: boolean;
}
export interface Miks {
  send: boolean;
  master: number;
  kanallar: Record<string, MiksKanali>;
  eski?: boolean;
}

const VARSAYILAN_MIKS: Miks = { send: false, master: 100, kanallar: {} };
const VARSAYILAN_KANAL: MiksKanali = { seviye: 100, pan: 0, sessiz: false, send: false };
const sayi = (s: string | undefined, varsayilan: number, alt: number, ust: number) => {
  const n = Number(s);
  return Math.round(sinirla(s === undefined || s === '' ? NaN : n, alt, ust, varsayilan));
};

function kanallariOku(metin: string, sendZorla: boolean): Record<string, MiksKanali> {
  const k: Record<string, MiksKanali> = {};
  for (const parca of metin.split(',').filter(Boolean).slice(0, 32)) {
    const [uid, seviye, pan, sessiz, send] = parca.split(':');
    if (!uid || !UID.test(uid)) continue;
    k[uid] = { seviye: sayi(seviye, 100, 0, 150), pan: sayi(pan, 0, -100, 100), sessiz: sessiz === '1', send: sendZorla || send === '1' };
  }
  return k;
}

export function miksOku(metin: unknown): Miks {
  if (typeof metin !== 'string' || !metin) return { ...VARSAYILAN_MIKS, kanallar: {} };
  const p = metin.split('|');
  if (p[0] === '3' && p.length === 4) return { send: p[1] === '1', master: sayi(p[2], 100, 0, 150), kanallar: kanallariOku(p[3], false) };
  if (p[0] === '2' && p.length === 5) {
    const master = Math.round(sinirla((sayi(p[2], 100, 0, 150) * sayi(p[3], 100, 0, 150)) / 100, 0, 150, 100));
    return { send: p[1] === '1', master, kanallar: kanallariOku(p[4], true), eski: true };
  }
  return { send: true, master: 100, kanallar: kanallariOku(metin, true), eski: true };
}

export const miksKanali = (m: Miks, uid: string): MiksKanali => m.kanallar[uid] ?? { ...VARSAYILAN_KANAL, send: !!m.eski };
export const salonaGider = (m: Miks, uid: string): boolean => {
  const c = miksKanali(m, uid);
  return m.send && c.send && !c.sessiz;
};

// --- the players' records under rooms/{channel}/game_positions ------------------------------

export const KONUM_BAYATLIGI_MS = 15_000;

export interface MasaKaydi {
  accountId: string;
  miks: string;
  telsiz: boolean;
}

/** The fresh records of the snapshot; ids no longer present are forgotten. */
export function tazeKayitlar(ham: unknown, gorulen: Map<string, Gorulme>, simdi: number): MasaKaydi[] {
  const h = nesne(ham) ?? {};
  for (const id of [...gorulen.keys()]) if (!(id in h)) gorulen.delete(id);
  const l: MasaKaydi[] = [];
  for (const [id, v] of Object.entries(h)) {
    const k = nesne(v);
    if (!k || typeof k.accountId !== 'string' || !UID.test(k.accountId)) continue;
    const at = typeof k.at === 'number' && Number.isFinite(k.at) && k.at > 0 ? k.at : null;
    if (at !== null && tazelikYasi(gorulen, id, at, simdi, KONUM_BAYATLIGI_MS) === undefined) continue;
    l.push({ accountId: k.accountId, miks: typeof k.miks === 'string' ? k.miks : '', telsiz: k.telsiz === true });
  }
  return l;
}

export interface Masa {
  sesciVar: boolean;
  mikser: Miks;
  telsizUid: string | null;
}

export function masaDurumu(e: EtkinlikEkibi | null, mevcut: readonly string[], kayitlar: readonly MasaKaydi[]): Masa {
  const sahip = masaSahibi(e, 'sesci', mevcut);
  const k = sahip ? kayitlar.find((x) => x.accountId === sahip) : undefined;
  return { sesciVar: !!sahip, mikser: miksOku(k?.miks), telsizUid: sahip && k?.telsiz ? sahip : null };
}

export type DinleyiciSinifi = 'muzisyen' | 'sesci' | 'seyirci';
export const dinleyiciSinifi = (roller: readonly string[], sesciSayilir = false): DinleyiciSinifi =>
  roller.includes('muzisyen') ? 'muzisyen' : sesciSayilir && roller.includes('sesci') ? 'sesci' : 'seyirci';

export interface EsMiksi {
  kazanc: number;
  denge: number;
  parlak: number;
  telsiz: boolean;
}

const SESSIZ: EsMiksi = { kazanc: 0, denge: 0, parlak: 1, telsiz: false };

// A peer heard without a place in a venue: musicians at full level under the technician's mix,
// the talkback only by musicians, everybody else silent.
export function konserMiksi(o: { ben: DinleyiciSinifi; kaynakUid: string | null; kaynakMuzisyen: boolean; masa: Masa; kaynakZincirde: boolean }): EsMiksi {
  if (o.kaynakUid && o.kaynakUid === o.masa.telsizUid) return o.ben === 'muzisyen' ? { kazanc: 1, denge: 0, parlak: 1, telsiz: true } : SESSIZ;
  if (!o.kaynakMuzisyen) return SESSIZ;
  const tam: EsMiksi = { kazanc: 1, denge: 0, parlak: 1, telsiz: false };
  if (o.ben === 'muzisyen') return tam;
  if (o.kaynakZincirde) return SESSIZ;
  if (!o.masa.sesciVar || !o.kaynakUid) return tam;
  const m = o.masa.mikser;
  const c = miksKanali(m, o.kaynakUid);
  if (o.ben !== 'sesci' && !salonaGider(m, o.kaynakUid)) return SESSIZ;
  const seviye = c.sessiz ? 0 : c.seviye / 100;
  return { kazanc: (seviye * m.master) / 100, denge: sinirla(c.pan / 100, -1, 1, 0), parlak: 1, telsiz: false };
}

/** Per peer: the mix to apply, or null for neutral playback. A musician some other musician
 *  sings over already reaches the audience inside that one's stream. */
export function konserMiksleri(e: EtkinlikSesi | null, benimUid: string | null, esler: readonly ZincirKatilimcisi[], kayitlar: readonly MasaKaydi[]): Record<string, EsMiksi | null> {
  const mevcut = [...new Set([benimUid, ...esler.map((x) => x.accountId)].filter((x): x is string => !!x))];
  const masa = masaDurumu(e, mevcut, kayitlar);
  const ben = dinleyiciSinifi(etkinlikRolleri(e, benimUid));
  const muzisyenMi = (uid: string | null) => etkinlikRolleri(e, uid).includes('muzisyen');
  const zincirde = zincirliKaynaklar(esler, (k) => muzisyenMi(k.accountId));
  const sonuc: Record<string, EsMiksi | null> = {};
  for (const es of esler) {
    const muzisyen = muzisyenMi(es.accountId);
    const telsizci = !!es.accountId && es.accountId === masa.telsizUid;
    sonuc[es.id] =
      e?.aktif && (muzisyen || telsizci)
        ? konserMiksi({ ben, kaynakUid: es.accountId, kaynakMuzisyen: muzisyen, masa, kaynakZincirde: zincirde.has(es.id) })
        : null;
  }
  return sonuc;
}
