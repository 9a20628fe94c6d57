// Stage-event audio: which pairs keep a direct WebRTC connection, what the own side publishes and
// subscribes on the concert media server, and the sing-over chain. Pure; the voice room applies it.
import { depoJsonOku, yerelDepo, type AyarDeposu } from '../ortak/depo';
import type { Kayit } from './odaKurallari';

// The stage's role permissions, only the ones the audio path reads.
export const ROL_YETKILERI: Readonly<Record<string, readonly string[]>> = {
  duzenleyen: ['rolDagit', 'mekanSec', 'sahneArkasi', 'sustur'],
  muzisyen: ['sahneyeCik', 'sahneArkasi'],
  sesci: ['miksAyarla', 'sahneArkasi'],
  isikci: ['isikYak', 'sahneArkasi'],
  biletci: ['biletKontrol'],
  barmen: ['servis'],
  guvenlik: ['biletGeriAl', 'sustur', 'sahneArkasi'],
  juri: [],
  dinleyici: [],
};

export function yetkiVar(roller: readonly string[], yetki: string, modMu = false): boolean {
  if (modMu && (yetki === 'rolDagit' || yetki === 'mekanSec' || yetki === 'sustur')) return true;
  return roller.some((r) => ROL_YETKILERI[r]?.includes(yetki) ?? false);
}

export type SesSinifi = 'gonderen' | 'dinleyen' | 'sfu';

export function konserSesSinifi(roller: readonly string[]): SesSinifi {
  if (yetkiVar(roller, 'sahneyeCik')) return 'gonderen';
  return yetkiVar(roller, 'isikYak') ? 'dinleyen' : 'sfu';
}

export interface SahneBaglami {
  aktif: boolean;
  roller: (accountId: string | null) => string[];
  konusabilirim: boolean;
}

export const VARSAYILAN_SAHNE: SahneBaglami = { aktif: false, roller: () => ['dinleyici'], konusabilirim: true };

export const YENI_GELEN_MS = 12_000;

export interface CiftKaydi {
  roller: readonly string[];
  sfu: boolean;
  yayin: boolean;
  katilma: number | null;
}

export function ciftKaydi(kayit: Kayit, roller: SahneBaglami['roller']): CiftKaydi {
  const hesap = typeof kayit.accountId === 'string' ? kayit.accountId : null;
  return {
    roller: roller(hesap),
    sfu: kayit.konserSfu === 1,
    yayin: kayit.konserYayin === 1,
    katilma: typeof kayit.timestamp === 'number' && Number.isFinite(kayit.timestamp) ? kayit.timestamp : null,
  };
}

export const yeniGelen = (c: CiftKaydi, simdi: number) =>
  !c.sfu && c.katilma !== null && simdi - c.katilma < YENI_GELEN_MS;

/** Keep a direct WebRTC connection between a and b? */
export function dogrudanKalsin(aktif: boolean, a: CiftKaydi, b: CiftKaydi, simdi: number): boolean {
  if (!aktif) return true;
  const sa = konserSesSinifi(a.roller);
  const sb = konserSesSinifi(b.roller);
  if (sa === 'gonderen' || sb === 'gonderen') {
    const [gonderen, diger, digerSinif] = sa === 'gonderen' ? [a, b, sb] : [b, a, sa];
    if (digerSinif !== 'sfu') return true;
    return !(gonderen.yayin && (diger.sfu || yeniGelen(diger, simdi)));
  }
  if (a.sfu && b.sfu) return false;
  const sunucuda = (c: CiftKaydi) => c.sfu || yeniGelen(c, simdi);
  return !(sunucuda(a) && sunucuda(b));
}

/** The moment the earliest newcomer stops being one, plus a margin; null when there is none. */
export function yenidenPlanZamani(kayitlar: readonly CiftKaydi[], simdi: number): number | null {
  const bitisler = kayitlar.filter((c) => yeniGelen(c, simdi)).map((c) => c.katilma! + YENI_GELEN_MS);
  return bitisler.length ? Math.min(...bitisler) + 50 : null;
}

// Sing-over chain.

export interface ZincirKatilimcisi {
  id: string;
  accountId: string | null;
  dinleyici: boolean;
  isMuted: boolean;
  zincir: string | null;
}

export function hesabinKaynagi(kisiler: readonly ZincirKatilimcisi[], hesap: string | null): string | null {
  if (!hesap) return null;
  return kisiler.find((k) => (k.accountId ?? k.id) === hesap && !k.dinleyici)?.id ?? null;
}

export const zincirAdaylari = (kisiler: readonly ZincirKatilimcisi[], kendi?: string | null) =>
  kisiler.filter((k) => !k.dinleyici && (!kendi || k.zincir !== kendi));

export const aktifZincirUyesi = (k: ZincirKatilimcisi, bayrak: boolean) =>
  typeof k.zincir === 'string' && k.zincir !== '' && !k.isMuted && bayrak;

export function zincirliKaynaklar(
  kisiler: readonly ZincirKatilimcisi[],
  bayrak: (k: ZincirKatilimcisi) => boolean,
): Set<string> {
  return new Set(kisiler.filter((k) => aktifZincirUyesi(k, bayrak(k))).map((k) => k.zincir!));
}

export interface ZincirAyari {
  seviye: number;
  senkron: number;
}

export const ZINCIR_AYAR_ANAHTARI = 'quvana_zincir_ayar';
const VARSAYILAN_ZINCIR: ZincirAyari = { seviye: 1, senkron: 0 };
const sonlu = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

export function zincirAyariOku(depo: Pick<AyarDeposu, 'oku'> = yerelDepo): ZincirAyari {
  const v = depoJsonOku(depo, ZINCIR_AYAR_ANAHTARI);
  if (typeof v !== 'object' || v === null) return { ...VARSAYILAN_ZINCIR };
  const { seviye, senkron } = v as Record<string, unknown>;
  return {
    seviye: sonlu(seviye) ? Math.min(2, Math.max(0, seviye)) : VARSAYILAN_ZINCIR.seviye,
    senkron: sonlu(senkron) ? Math.round(Math.min(100, Math.max(-100, senkron))) : VARSAYILAN_ZINCIR.senkron,
  };
}

// The store drops writes it cannot keep; the preference then only lasts this run.
export const zincirAyariYaz = (a: ZincirAyari, depo: Pick<AyarDeposu, 'yaz'> = yerelDepo) =>
  depo.yaz(ZINCIR_AYAR_ANAHTARI, JSON.stringify(a));

// The plan of one room visit.

export type KonserTuru = 'muzisyen' | 'yakin' | 'salon';
export interface Abonelik {
  kimlik: string;
  tur: KonserTuru;
}

export interface PlanEsi {
  id: string;
  cift: CiftKaydi;
  /** Accepted by the room's membership rule. */
  kabul: boolean;
}

export interface PlanGirdisi {
  sahne: SahneBaglami;
  kendi: CiftKaydi;
  muzisyenGonderebilir: boolean;
  yakinlar: ReadonlySet<string> | null;
  /** The concert client is connected. */
  bagli: boolean;
  /** Somebody who holds the musician role sings over the user as an active chain member. */
  ustumdeSoyleyenVar: boolean;
  muzisyenYayiniCanli: boolean;
  /** The server carries the mixer's hall track / the hall track received is live. */
  salonVar: boolean;
  salonCanli: boolean;
  esler: readonly PlanEsi[];
  simdi: number;
}

export interface Plan {
  baglan: boolean;
  muzisyenOlarak: boolean;
  yayinla: Record<'muzisyen' | 'yakin', boolean>;
  bayraklar: { konserSfu: 1 | null; konserYayin: 1 | null };
  abonelikler: Abonelik[];
  /** Peers whose direct connection is kept or dropped. */
  dogrudan: string[];
  dusen: string[];
  yenidenPlan: number | null;
}

export function konserPlani(g: PlanGirdisi): Plan {
  const sinif = konserSesSinifi(g.kendi.roller);
  const baglan = g.sahne.aktif;
  const muzisyenOlarak = baglan && sinif === 'gonderen';
  const bagli = baglan && g.bagli;
  const yayinla = {
    muzisyen: bagli && muzisyenOlarak && g.muzisyenGonderebilir && !g.ustumdeSoyleyenVar,
    yakin: bagli && !muzisyenOlarak && g.sahne.konusabilirim && g.yakinlar !== null,
  };
  const bayraklar = {
    konserSfu: bagli ? (1 as const) : null,
    konserYayin: bagli && muzisyenOlarak && (g.muzisyenYayiniCanli || g.ustumdeSoyleyenVar) ? (1 as const) : null,
  };
  const abonelikler: Abonelik[] = [];
  if (g.salonVar && sinif !== 'gonderen' && !g.kendi.roller.includes('sesci'))
    abonelikler.push({ kimlik: 'karistirici', tur: 'salon' });
  const dogrudan: string[] = [];
  const dusen: string[] = [];
  for (const e of g.esler) {
    if (!e.kabul) continue;
    (dogrudanKalsin(g.sahne.aktif, g.kendi, e.cift, g.simdi) ? dogrudan : dusen).push(e.id);
    if (konserSesSinifi(e.cift.roller) === 'gonderen') {
      if (!g.salonCanli) abonelikler.push({ kimlik: e.id, tur: 'muzisyen' });
    } else if (g.yakinlar?.has(e.id)) abonelikler.push({ kimlik: e.id, tur: 'yakin' });
  }
  const yenidenPlan = g.sahne.aktif ? yenidenPlanZamani([g.kendi, ...g.esler.map((e) => e.cift)], g.simdi) : null;
  return { baglan, muzisyenOlarak, yayinla, bayraklar, abonelikler, dogrudan, dusen, yenidenPlan };
}
