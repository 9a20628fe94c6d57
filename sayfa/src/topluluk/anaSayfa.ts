// The home screen's rules: friends' rooms from the friends' voice-room box, the spotlight card,
// the "Olanlar" feed with its footer, and the Turkish sentences they are told in.
import { canSeeChannel, visibleChannels } from '../ortak/model/gorunurluk';
import { ilanDurumu, ilanOku } from './projeler';
import type { Topluluk } from '../ana/anaDurumu';
import type { Arkadas } from '../ana/arkadaslar';

// --- Turkish locative ---------------------------------------------------------------------
const HARFLER = /[a-zçğıöşü]$/;
const ON = 'eiöü';
const ARKA = 'aıou';

export function bulunmaEki(ad: string): string | null {
  const a = ad.trim();
  if (!a) return null;
  const kucuk = a.toLocaleLowerCase('tr');
  if (!HARFLER.test(kucuk)) return null;
  let sesli = '';
  for (let i = kucuk.length - 1; i >= 0 && !sesli; i--) if (ON.includes(kucuk[i]) || ARKA.includes(kucuk[i])) sesli = kucuk[i];
  if (!sesli) return null;
  const uyum = ARKA.includes(sesli) ? 'a' : 'e';
  const son = kucuk[kucuk.length - 1];
  if (ON.includes(son) || ARKA.includes(son)) return `${a}’${/\s/.test(a) && 'ıiuü'.includes(son) ? 'n' : ''}d${uyum}`;
  return `${a}’${'fstkçşhp'.includes(son) ? 't' : 'd'}${uyum}`;
}

// "A", "A ve B", "A ve {n} kişi", or "{n} kişi" when no names are known.
export function kimler(adlar: readonly string[], sayi = adlar.length): string {
  const ilk = adlar.map((a) => a.trim().split(/\s+/)[0]).filter(Boolean);
  if (!ilk.length) return `${sayi} kişi`;
  if (sayi <= 1) return ilk[0];
  if (sayi === 2 && ilk.length >= 2) return `${ilk[0]} ve ${ilk[1]}`;
  return `${ilk[0]} ve ${sayi - 1} kişi`;
}

export function arkadasOdaCumlesi(adlar: readonly string[], kanal: string | null): string {
  const yer = kanal ? bulunmaEki(kanal) : null;
  return yer ? `${kimler(adlar)} ${yer} çalıyor` : `${kimler(adlar)} çalıyor`;
}

export function acikOdaCumlesi(topluluk: string, n: number): string {
  const yer = bulunmaEki(topluluk);
  return yer ? `${yer} ${n} kişi çalıyor` : `${n} kişi çalıyor`;
}

export function gecenSure(baslangic: number, simdi: number): string {
  const dk = Math.floor(Math.max(0, simdi - baslangic) / 60_000);
  if (dk < 1) return 'az önce';
  if (dk < 60) return `${dk} dk`;
  const sa = Math.floor(dk / 60);
  return dk % 60 ? `${sa} sa ${dk % 60} dk` : `${sa} sa`;
}

export function ilanYasi(zaman: number, simdi: number): string {
  const dk = Math.floor(Math.max(0, simdi - zaman) / 60_000);
  if (dk < 1) return 'az önce';
  if (dk < 60) return `${dk} dk önce`;
  const sa = Math.floor(dk / 60);
  if (sa < 24) return `${sa} sa önce`;
  const gun = Math.floor(sa / 24);
  return gun === 1 ? 'Dün' : `${gun} gün önce`;
}

// --- friends' rooms -------------------------------------------------------------------------
export type Erisim = 'katilabilir' | 'gizli-kanal' | 'baska';

export interface ArkadasOdasi {
  anahtar: string;
  toplulukId: string | null;
  kanalId: string | null;
  kanalAdi: string | null;
  toplulukAdi: string | null;
  erisim: Erisim;
  arkadaslar: Arkadas[];
  baslangic: number;
  sonKanal: boolean;
}

// The voice channels of a community the user may see.
function gorunurSesKanali(c: Topluluk, kanalId: string, uid: string) {
  const k = c.channels.find((x) => x.id === kanalId && x.type === 'voice');
  const sahip = c.ownerId === uid;
  return k && canSeeChannel(k, { id: uid, sahip, yonetici: sahip || c.admins.includes(uid) }) ? k : null;
}

export function arkadasOdalari(arkadaslar: readonly Arkadas[], topluluklar: readonly Topluluk[], sonKanalId: string | null, uid: string): ArkadasOdasi[] {
  const gruplar = new Map<string, ArkadasOdasi>();
  for (const a of arkadaslar) {
    if (!a.oda) continue;
    const c = 'c' in a.oda ? topluluklar.find((x) => x.id === (a.oda as { c: string }).c) : undefined;
    const k = c && 'k' in a.oda ? gorunurSesKanali(c, a.oda.k, uid) : null;
    const erisim: Erisim = c && k ? 'katilabilir' : c ? 'gizli-kanal' : 'baska';
    const anahtar = k ? `k:${k.id}` : `a:${a.id}`;
    let g = gruplar.get(anahtar);
    if (!g) {
      g = {
        anahtar,
        toplulukId: c?.id ?? null,
        kanalId: k?.id ?? null,
        kanalAdi: k?.name ?? null,
        toplulukAdi: c?.name ?? null,
        erisim,
        arkadaslar: [],
        baslangic: 0,
        sonKanal: !!k && k.id === sonKanalId,
      };
      gruplar.set(anahtar, g);
    }
    g.arkadaslar.push(a);
    const t = a.oda.t;
    if (t > 0 && (g.baslangic === 0 || t < g.baslangic)) g.baslangic = t;
  }
  const puan = (g: ArkadasOdasi) => (g.sonKanal ? 1000 : 0) + (g.erisim === 'katilabilir' ? 100 : 0) + g.arkadaslar.length;
  return [...gruplar.values()].sort((a, b) => puan(b) - puan(a) || (a.anahtar < b.anahtar ? -1 : a.anahtar > b.anahtar ? 1 : 0));
}

export function odaEtiketi(g: ArkadasOdasi): string {
  if (g.erisim === 'katilabilir') return `${g.kanalAdi} · ${g.toplulukAdi}`;
  return g.erisim === 'gizli-kanal' ? 'Ses kanalında' : 'Başka bir toplulukta';
}

// --- spotlight and feed ------------------------------------------------------------------------
export interface OdaKisisi {
  id: string;
  ad: string;
  avatar: string;
}

export interface AcikOda {
  toplulukId: string;
  kanalId: string;
  kanalAdi: string;
  toplulukAdi: string;
  kisiSayisi: number;
  kisiler?: OdaKisisi[];
  baslangic: number;
}

// --- open rooms -------------------------------------------------------------------------------
export interface OdaDurumu {
  kisiler: OdaKisisi[];
  baslangic: number;
}

// The people of a room's `voice_peers`, each account once, and the earliest join time.
export function odaKisileri(ham: unknown): OdaDurumu {
  const kisiler = new Map<string, OdaKisisi>();
  let baslangic = 0;
  if (ham && typeof ham === 'object') {
    for (const [anahtar, v] of Object.entries(ham as Record<string, unknown>)) {
      if (!v || typeof v !== 'object') continue;
      const e = v as Record<string, unknown>;
      if (e.ayriliyor === true) continue;
      const id = typeof e.accountId === 'string' && e.accountId ? e.accountId : anahtar;
      if (!kisiler.has(id)) kisiler.set(id, { id, ad: typeof e.userName === 'string' ? e.userName : '', avatar: typeof e.userAvatar === 'string' ? e.userAvatar : '' });
      const t = e.timestamp;
      if (typeof t === 'number' && Number.isFinite(t) && t > 0 && (baslangic === 0 || t < baslangic)) baslangic = t;
    }
  }
  return { kisiler: [...kisiler.values()], baslangic };
}

// Open rooms are looked for only while nothing closer is on offer.
export const acikOdaAranir = (arkadasSayisi: number, katilabilirOdaVar: boolean, bekleyenVar: boolean) =>
  arkadasSayisi === 0 || (!katilabilirOdaVar && !bekleyenVar);

export type AcikOdaAdayi = Omit<AcikOda, 'kisiSayisi' | 'kisiler' | 'baslangic'>;

// The voice channels (no concert stages) a non-member sees in the first 6 discoverable
// communities; the first 12 of them.
export function acikOdaAdaylari(kesfedilebilir: readonly Topluluk[]): AcikOdaAdayi[] {
  return kesfedilebilir
    .slice(0, 6)
    .flatMap((c) =>
      visibleChannels(c.channels, {})
        .filter((k) => k.type === 'voice' && !k.konser)
        .map((k) => ({ toplulukId: c.id, kanalId: k.id, kanalAdi: k.name, toplulukAdi: c.name })),
    )
    .slice(0, 12);
}

export function acikOdalar(adaylar: readonly AcikOdaAdayi[], durumlar: Readonly<Record<string, OdaDurumu | undefined>>): AcikOda[] {
  return adaylar.flatMap((a) => {
    const d = durumlar[a.kanalId];
    return d && d.kisiler.length ? [{ ...a, kisiSayisi: d.kisiler.length, kisiler: d.kisiler, baslangic: d.baslangic }] : [];
  });
}

// Up to 4 people of a room, friends first, and how many more there are.
export function odaAvatarlari(kisiler: readonly OdaKisisi[], arkadasIdleri: ReadonlySet<string>): { gosterilen: OdaKisisi[]; fazla: number } {
  const sirali = [...kisiler.filter((k) => arkadasIdleri.has(k.id)), ...kisiler.filter((k) => !arkadasIdleri.has(k.id))];
  return { gosterilen: sirali.slice(0, 4), fazla: Math.max(0, sirali.length - 4) };
}

export type Vitrin =
  | { tur: 'arkadas-oda'; oda: ArkadasOdasi }
  | { tur: 'istek'; id: string }
  | { tur: 'davet'; id: string }
  | { tur: 'acik-oda'; oda: AcikOda }
  | { tur: 'arkadas-ekle' }
  | { tur: 'topluluga-katil' };

const enKalabalik = (l: readonly AcikOda[]) =>
  [...l].sort((a, b) => b.kisiSayisi - a.kisiSayisi || (a.kanalId < b.kanalId ? -1 : a.kanalId > b.kanalId ? 1 : 0));

export interface AnaGirdiler {
  odalar: readonly ArkadasOdasi[];
  istekler: readonly { id: string }[];
  davetler: readonly { id: string }[];
  acikOdalar: readonly AcikOda[];
  toplulukSayisi: number;
  arkadasSayisi: number;
}

export function vitrinSec(g: AnaGirdiler): Vitrin {
  const oda = g.odalar.find((o) => o.erisim === 'katilabilir');
  if (oda) return { tur: 'arkadas-oda', oda };
  if (g.istekler.length) return { tur: 'istek', id: g.istekler[0].id };
  if (g.davetler.length) return { tur: 'davet', id: g.davetler[0].id };
  const acik = enKalabalik(g.acikOdalar)[0];
  if (acik) return { tur: 'acik-oda', oda: acik };
  if (g.toplulukSayisi > 0 && g.arkadasSayisi === 0) return { tur: 'arkadas-ekle' };
  return { tur: 'topluluga-katil' };
}

export type AkisOgesi =
  | { tur: 'arkadas-oda'; oda: ArkadasOdasi }
  | { tur: 'istek'; id: string }
  | { tur: 'davet'; id: string }
  | { tur: 'acik-oda'; oda: AcikOda };

// The feed's rows up to its ads, and the footer's pending count (the ads and the discover
// suggestions are appended by the screen).
export function olanlar(g: AnaGirdiler, vitrin: Vitrin): { ogeler: AkisOgesi[]; bekleyenDaha: number } {
  const ogeler: AkisOgesi[] = [];
  const katilabilir = g.odalar.filter((o) => o.erisim === 'katilabilir');
  for (const o of katilabilir) if (!(vitrin.tur === 'arkadas-oda' && vitrin.oda === o)) ogeler.push({ tur: 'arkadas-oda', oda: o });
  const bekleyen: AkisOgesi[] = [
    ...g.istekler.filter((i) => !(vitrin.tur === 'istek' && vitrin.id === i.id)).map((i) => ({ tur: 'istek' as const, id: i.id })),
    ...g.davetler.filter((d) => !(vitrin.tur === 'davet' && vitrin.id === d.id)).map((d) => ({ tur: 'davet' as const, id: d.id })),
  ].slice(0, 3);
  ogeler.push(...bekleyen);
  for (const o of g.odalar) if (o.erisim !== 'katilabilir') ogeler.push({ tur: 'arkadas-oda', oda: o });
  const vitrinOdasi = vitrin.tur === 'acik-oda' ? vitrin.oda.kanalId : null;
  for (const o of enKalabalik(g.acikOdalar.filter((o) => o.kisiSayisi > 0 && o.kanalId !== vitrinOdasi)).slice(0, 2)) ogeler.push({ tur: 'acik-oda', oda: o });
  const vitrindeki = vitrin.tur === 'istek' || vitrin.tur === 'davet' ? 1 : 0;
  return { ogeler, bekleyenDaha: Math.max(0, g.istekler.length + g.davetler.length - bekleyen.length - vitrindeki) };
}

// --- the feed's ads and suggestions ------------------------------------------------------------
export interface AkisIlani {
  id: string;
  title: string;
  creator: string;
  genre: string;
  instrumentsNeeded: string[];
  createdAt: number;
}

// The approved ads among the last 15, newest first.
export function akisIlanlari(ham: unknown): AkisIlani[] {
  const o = ham && typeof ham === 'object' ? (ham as Record<string, unknown>) : {};
  return Object.keys(o)
    .sort()
    .slice(-15)
    .reverse()
    .map((id) => ilanOku(id, o[id]))
    .filter((i) => i.creatorId && ilanDurumu(i) === 'onayli')
    .map((i) => ({ id: i.id, title: i.title || 'İlan', creator: i.creator, genre: i.genre, instrumentsNeeded: i.instrumentsNeeded, createdAt: i.createdAt }));
}

export const ilanEslesir = (i: Pick<AkisIlani, 'instrumentsNeeded'>, enstruman: string | null | undefined) =>
  !!enstruman && i.instrumentsNeeded.some((x) => x.toLocaleLowerCase('tr') === enstruman.toLocaleLowerCase('tr'));

export type AkisEki<C> = { tur: 'ilan'; ilan: AkisIlani; eslesir: boolean } | { tur: 'topluluk'; topluluk: C } | { tur: 'kulak' };

// Two ads (matching ones first); for a user without friends also two discoverable communities
// not already shown and the ear-training suggestion, interleaved.
export function akisEkleri<C extends { id: string }>(g: {
  ilanlar: readonly AkisIlani[];
  enstruman: string | null | undefined;
  arkadasVar: boolean;
  kesfedilebilir: readonly C[];
  gosterilenTopluluklar: ReadonlySet<string>;
  kulak: boolean;
}): AkisEki<C>[] {
  const eslesen = g.ilanlar.filter((i) => ilanEslesir(i, g.enstruman));
  const ilanlar: AkisEki<C>[] = [...eslesen, ...g.ilanlar.filter((i) => !eslesen.includes(i))]
    .slice(0, 2)
    .map((ilan) => ({ tur: 'ilan', ilan, eslesir: eslesen.includes(ilan) }));
  if (g.arkadasVar) return ilanlar;
  const topluluklar: AkisEki<C>[] = g.kesfedilebilir
    .filter((c) => !g.gosterilenTopluluklar.has(c.id))
    .slice(0, 2)
    .map((topluluk) => ({ tur: 'topluluk', topluluk }));
  return [ilanlar[0], topluluklar[0], g.kulak ? ({ tur: 'kulak' } as const) : undefined, ilanlar[1], topluluklar[1]].filter(
    (x): x is AkisEki<C> => !!x,
  );
}

export function akisAltligi(bekleyenDaha: number, giden: number): string {
  return [bekleyenDaha > 0 ? `${bekleyenDaha} bekleyen daha` : '', giden > 0 ? `Gönderdiğin ${giden} istek yanıt bekliyor` : ''].filter(Boolean).join(' · ');
}

// Search in the friend list: name, instrument or user name, case-insensitive.
export function arkadasAra(l: readonly Arkadas[], sorgu: string): Arkadas[] {
  const s = sorgu.trim().toLocaleLowerCase('tr');
  if (!s) return [...l];
  return l.filter((a) => [a.name, a.instrument, a.username].some((x) => x.toLocaleLowerCase('tr').includes(s)));
}

// The add-friend field: lower case, a leading "@" dropped.
export const kullaniciAdiGirdisi = (v: string) => v.replace(/^@/, '').toLocaleLowerCase('tr');
