// The companion's stored choices: whether it is shown, the consent to its feelings and
// interventions with their three permissions, and where it was left. Reads never throw
// (defaults), writes are dropped by a blocked storage.
import { depoJsonOku, yerelDepo, type AyarDeposu } from '../ortak/depo';

export const TERCIH_ANAHTARI = 'quvana_karakter';
export const IZIN_ANAHTARI = 'quvana_karakter_duygu_izni';
export const MUDAHALE_ANAHTARI = 'quvana_karakter_mudahale';
export const MIKSER_RED_ANAHTARI = 'quvana_karakter_mikser_red';
export const YER_ANAHTARI = 'quvana_karakter_yeri';

export const TERCIH_OLAYI = 'quvana:karakter-tercihi';
export const IZIN_OLAYI = 'quvana-karakter-izni';
export const YER_OLAYI = 'quvana-karakter-yeri';
export const SORU_OLAYI = 'quvana-karakter-soru';

export type Tercih = 'acik' | 'kapali' | 'oto';
export type Gorunurluk = 'gorunur' | 'kapali' | 'mobil' | 'hafif' | 'hareketAzalt';
export type Izin = 'evet' | 'hayir' | null;
export interface Mudahaleler {
  imlec: boolean;
  dinleme: boolean;
  mikser: boolean;
}
export interface Yer {
  tur: 'panel' | 'kose';
  sayfa: string;
  oran: number;
  t: number;
  tohum: number;
}

const gonder = (ad: string, detail?: unknown) => {
  try {
    window.dispatchEvent(new CustomEvent(ad, { detail }));
  } catch {
    // no window (tests of the pure parts)
  }
};

export function karakterTercihi(depo: AyarDeposu = yerelDepo): Tercih {
  const v = depo.oku(TERCIH_ANAHTARI);
  return v === 'acik' || v === 'kapali' ? v : 'oto';
}

export function karakterTercihiYaz(v: Tercih, depo: AyarDeposu = yerelDepo): void {
  depo.yaz(TERCIH_ANAHTARI, v === 'oto' ? null : v);
  gonder(TERCIH_OLAYI, v);
}

export interface GorunurlukGirdisi {
  mobil: boolean;
  hafif: boolean;
  hareketAzalt: boolean;
  tercih: Tercih;
}

// First matching rule wins: the user's "off", the phone, the user's "on", then the page's state.
export function gorunurlukHesapla(g: GorunurlukGirdisi): Gorunurluk {
  if (g.tercih === 'kapali') return 'kapali';
  if (g.mobil) return 'mobil';
  if (g.tercih === 'acik') return 'gorunur';
  if (g.hafif) return 'hafif';
  if (g.hareketAzalt) return 'hareketAzalt';
  return 'gorunur';
}

export function gorunurlukDurumu(mobil: boolean, depo: AyarDeposu = yerelDepo): Gorunurluk {
  const hafif = typeof document !== 'undefined' && document.documentElement.classList.contains('hafif-mod');
  const hareketAzalt = typeof window !== 'undefined' && !!window.matchMedia?.('(prefers-reduced-motion: reduce)').matches;
  return gorunurlukHesapla({ mobil, hafif, hareketAzalt, tercih: karakterTercihi(depo) });
}

const METINLER: Record<Gorunurluk, string> = {
  gorunur: 'Çöp adam açık; panellerin üzerinde dolaşıyor.',
  kapali: 'Kapattın. Açarsan hemen geri gelir.',
  mobil: 'Telefonda çöp adam çalışmıyor: üzerinde yürüyeceği çerçeve yok.',
  hafif: 'Hafif arayüz açık olduğu için çizilmiyor. Bu anahtarı açarsan hafif arayüzde de görünür.',
  hareketAzalt:
    'İşletim sisteminde animasyonlar kapalı olduğu için çizilmiyor (Windows: Ayarlar > Erişilebilirlik > Görsel efektler > Animasyon efektleri). Bu anahtarı açarsan yine de görünür.',
};
export const gorunurlukMetni = (d: Gorunurluk): string => METINLER[d];

export function duyguIzni(depo: AyarDeposu = yerelDepo): Izin {
  const v = depo.oku(IZIN_ANAHTARI);
  return v === 'evet' || v === 'hayir' ? v : null;
}

export function duyguIzniYaz(v: 'evet' | 'hayir', depo: AyarDeposu = yerelDepo): void {
  depo.yaz(IZIN_ANAHTARI, v);
  gonder(IZIN_OLAYI);
}

export function mudahaleIzinleri(depo: AyarDeposu = yerelDepo): Mudahaleler {
  const v = depoJsonOku(depo, MUDAHALE_ANAHTARI);
  const o = (v && typeof v === 'object' ? v : {}) as Record<string, unknown>;
  const b = (k: string) => (typeof o[k] === 'boolean' ? (o[k] as boolean) : true);
  return { imlec: b('imlec'), dinleme: b('dinleme'), mikser: b('mikser') };
}

export function mudahaleIzinleriYaz(v: Mudahaleler, depo: AyarDeposu = yerelDepo): void {
  depo.yaz(MUDAHALE_ANAHTARI, JSON.stringify({ imlec: !!v.imlec, dinleme: !!v.dinleme, mikser: !!v.mikser }));
  gonder(IZIN_OLAYI);
}

// Local date without leading zeros, as the refusal is stored.
export const gunAnahtari = (t: Date): string => `${t.getFullYear()}-${t.getMonth() + 1}-${t.getDate()}`;

export function mikserReddiBugunMu(simdi: Date = new Date(), depo: AyarDeposu = yerelDepo): boolean {
  return depo.oku(MIKSER_RED_ANAHTARI) === gunAnahtari(simdi);
}

export function mikserReddiYaz(simdi: Date = new Date(), depo: AyarDeposu = yerelDepo): void {
  depo.yaz(MIKSER_RED_ANAHTARI, gunAnahtari(simdi));
}

const SAYFA = /^[A-Za-z0-9_-]{1,40}$/;
const yeniTohum = (r: () => number) => 1 + Math.floor(r() * 99991);

// A stored place made whole; null when there is none.
export function yerCoz(v: unknown, r: () => number = Math.random): Yer | null {
  if (!v || typeof v !== 'object') return null;
  const o = v as Record<string, unknown>;
  const sayi = (x: unknown) => typeof x === 'number' && Number.isFinite(x);
  return {
    tur: o.tur === 'kose' ? 'kose' : 'panel',
    sayfa: typeof o.sayfa === 'string' && SAYFA.test(o.sayfa) ? o.sayfa : 'ev',
    oran: sayi(o.oran) ? Math.min(1, Math.max(0, o.oran as number)) : 0.5,
    t: sayi(o.t) ? (o.t as number) : 0,
    tohum: sayi(o.tohum) && Number.isInteger(o.tohum) && (o.tohum as number) > 0 ? (o.tohum as number) : yeniTohum(r),
  };
}

export function yerOku(depo: AyarDeposu = yerelDepo, r: () => number = Math.random): Yer | null {
  return yerCoz(depoJsonOku(depo, YER_ANAHTARI), r);
}

export function yerYaz(yer: Yer, depo: AyarDeposu = yerelDepo): void {
  depo.yaz(YER_ANAHTARI, JSON.stringify(yer));
  gonder(YER_OLAYI, yer);
}

export type YerNedeni = 'ilk' | 'biraktigin-yer' | 'kosesinde' | 'kendi-kafasina';

const GUN_MS = 24 * 3600 * 1000;
export const tasinmaOlasiligi = (gecenMs: number): number => 0.12 + 0.5 * Math.min(1, Math.max(0, gecenMs) / GUN_MS);

// Where the companion is at start: the first place, where it was left, or somewhere it went.
export function baslangicYeri(kayit: Yer | null, simdi: number, r: () => number): { yer: Yer; neden: YerNedeni } {
  if (!kayit) return { yer: { tur: 'panel', sayfa: 'ev', oran: 0.25 + 0.5 * r(), t: simdi, tohum: yeniTohum(r) }, neden: 'ilk' };
  if (r() >= tasinmaOlasiligi(simdi - kayit.t)) return { yer: kayit, neden: 'biraktigin-yer' };
  if (r() < 0.4) return { yer: { ...kayit, tur: 'kose', t: simdi }, neden: 'kosesinde' };
  return { yer: { ...kayit, tur: 'panel', oran: 0.15 + 0.7 * r(), t: simdi }, neden: 'kendi-kafasina' };
}

// The 15-second decision between the page's panels and the corner; seconds throughout.
export function turKarari(o: { tur: Yer['tur']; koseGorunur: boolean; bosta: number; kalis: number }, r: () => number): Yer['tur'] {
  if (o.tur === 'panel') {
    if (o.koseGorunur || o.bosta < 240 || o.kalis < 600) return 'panel';
    return r() < 0.25 ? 'kose' : 'panel';
  }
  if (o.koseGorunur || o.kalis < 150) return 'kose';
  return o.bosta < 25 || o.kalis > 900 ? 'panel' : 'kose';
}

// The corner card sets this while its stage is on screen.
let koseGorunurDeger = false;
export function koseGorunur(deger?: boolean): boolean {
  if (deger !== undefined) koseGorunurDeger = deger;
  return koseGorunurDeger;
}

export interface Soru {
  metin: string;
  evet: () => void;
  hayir: () => void;
  alindi: boolean;
}

// Whether a shown companion took the question.
export function karakterSor(metin: string, evet: () => void, hayir: () => void): boolean {
  const s: Soru = { metin, evet, hayir, alindi: false };
  gonder(SORU_OLAYI, s);
  return s.alindi;
}
