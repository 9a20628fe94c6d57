// The home screen's rules: friends' rooms from the friends' voice-room box, the spotlight card,
// the "Olanlar" feed with its footer, and the Turkish sentences they are told in.
import { canSeeChannel } from '../ortak/model/gorunurluk';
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
export interface AcikOda {
  toplulukId: string;
  kanalId: string;
  kanalAdi: string;
  toplulukAdi: string;
  kisiSayisi: number;
  baslangic: number;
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
