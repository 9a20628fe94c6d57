// The stage event document of a voice channel: its normalised form, what is written, and the
// crew assignment read from it.
import { uidListesi } from '../../oda/sahneEtkinligi';
import { EKIP_ROLLERI, yetkiVar, type EkipRolu, type Rol, type Yetki } from './roller';
import { oylamaOku, type Oylama } from './oylama';
import { rozetOku, type KonserRozeti } from './rozet';

export type Kural = 'herkes' | 'ekip';
export interface EtkinlikKurallari {
  konusma: Kural;
  balon: Kural;
  oyunlar: Kural;
  puanlama: 'herkes' | 'juri';
}

export interface SahneEtkinligi {
  aktif: boolean;
  mekan: string;
  biletli: boolean;
  baslatan: string;
  biletler: string[];
  roller: Record<EkipRolu, string[]>;
  kurallar: EtkinlikKurallari;
  susturulanlar: string[];
  oylama: Oylama | null;
  rozet: KonserRozeti | null;
}

export const SUSTURMA_SINIRI = 500;

export const sahneEtkinligiYolu = (topluluk: string, kanal: string) => `communities/${topluluk}/sahneEtkinligi/${kanal}`;

const bosRoller = () => Object.fromEntries(EKIP_ROLLERI.map((r) => [r, [] as string[]])) as Record<EkipRolu, string[]>;

export function bosEtkinlik(mekan: string, baslatan: string): SahneEtkinligi {
  return {
    aktif: false,
    mekan,
    biletli: false,
    baslatan,
    biletler: [],
    roller: bosRoller(),
    kurallar: { konusma: 'herkes', balon: 'herkes', oyunlar: 'herkes', puanlama: 'herkes' },
    susturulanlar: [],
    oylama: null,
    rozet: null,
  };
}

const nesne = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const kural = (v: unknown): Kural => (v === 'ekip' ? 'ekip' : 'herkes');

/** The normaliser every reader goes through; null for anything but an object. */
export function etkinlikOku(ham: unknown): SahneEtkinligi | null {
  if (!nesne(ham)) return null;
  const e = bosEtkinlik(typeof ham.mekan === 'string' ? ham.mekan : '', typeof ham.baslatan === 'string' ? ham.baslatan : '');
  const r = nesne(ham.roller) ? ham.roller : {};
  const k = nesne(ham.kurallar) ? ham.kurallar : {};
  e.aktif = ham.aktif === true;
  e.biletli = ham.biletli === true;
  e.biletler = uidListesi(ham.biletler);
  for (const rol of EKIP_ROLLERI) e.roller[rol] = uidListesi(r[rol]);
  e.kurallar = { konusma: kural(k.konusma), balon: kural(k.balon), oyunlar: kural(k.oyunlar), puanlama: k.puanlama === 'juri' ? 'juri' : 'herkes' };
  e.susturulanlar = uidListesi(ham.susturulanlar).slice(0, SUSTURMA_SINIRI);
  e.oylama = oylamaOku(ham.oylama);
  e.rozet = rozetOku(ham.rozet);
  return e;
}

/** The document as it is stored: rules other than talk and bubbles only when not "herkes". */
export function etkinlikYazimi(e: SahneEtkinligi): Record<string, unknown> {
  const { oylama, rozet, kurallar, ...geri } = e;
  const k: Record<string, string> = { konusma: kurallar.konusma, balon: kurallar.balon };
  if (kurallar.oyunlar !== 'herkes') k.oyunlar = kurallar.oyunlar;
  if (kurallar.puanlama !== 'herkes') k.puanlama = kurallar.puanlama;
  return { ...geri, kurallar: k, ...(oylama ? { oylama } : {}), ...(rozet ? { rozet } : {}) };
}

/** The crew roles of uid in role order, or ["dinleyici"] (also while no event runs). */
export function rolleri(e: SahneEtkinligi | null, uid: string | null | undefined): Rol[] {
  if (!e?.aktif || !uid) return ['dinleyici'];
  const r = EKIP_ROLLERI.filter((rol) => e.roller[rol].includes(uid));
  return r.length ? r : ['dinleyici'];
}

export const ekipte = (e: SahneEtkinligi | null, uid: string | null | undefined): boolean =>
  !!uid && rolleri(e, uid).some((r) => r !== 'dinleyici');

/** Whether uid holds the role in the running event ("dinleyici" for everybody without crew role). */
export const rolVar = (e: SahneEtkinligi | null, uid: string | null | undefined, rol: Rol): boolean => rolleri(e, uid).includes(rol);

/** Whether uid's roles in the running event, or the community moderator flag, grant the permission. */
export const yetkisiVar = (e: SahneEtkinligi | null, uid: string | null | undefined, yetki: Yetki, modMu = false): boolean =>
  yetkiVar(rolleri(e, uid), yetki, modMu);

// Any crew list, running or not: whether a ticket must replace a role taken away.
const ekipListesinde = (e: SahneEtkinligi, uid: string) => EKIP_ROLLERI.some((r) => e.roller[r].includes(uid));

/** uid taken off (and with `acik` put back at the end of) one role's list. */
export function rolAyarla(e: SahneEtkinligi, uid: string, rol: EkipRolu, acik: boolean): SahneEtkinligi {
  const liste = e.roller[rol].filter((x) => x !== uid);
  if (acik) liste.push(uid);
  const sonra: SahneEtkinligi = { ...e, roller: { ...e.roller, [rol]: liste } };
  // A former crew member is not locked out of ticketed doors.
  if (!acik && e.biletli && ekipListesinde(e, uid) && !ekipListesinde(sonra, uid) && !e.biletler.includes(uid))
    sonra.biletler = [...e.biletler, uid];
  return sonra;
}

/** Whose desk applies when several present players hold a technician role. */
export function masaSahibi(e: SahneEtkinligi | null, rol: EkipRolu, mevcutUidler: Iterable<string>): string | null {
  if (!e?.aktif) return null;
  let en: string | null = null;
  for (const uid of mevcutUidler) if (e.roller[rol].includes(uid) && (en === null || uid < en)) en = uid;
  return en;
}

export const muzisyenListesi = (e: SahneEtkinligi | null): string[] => (e?.aktif ? e.roller.muzisyen : []);
