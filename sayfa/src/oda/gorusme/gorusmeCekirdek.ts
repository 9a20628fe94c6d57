// The lesson call's rules as plain functions: codes and links, what the page address
// asks for, names and initials, roles from the participants' metadata, chat text, the
// gateway's answers as error codes, end reasons, and the two flows' state machines.
import { kapiCagir, type KapiOrtami } from './gorusmeKapisi';
import { yuzdeCoz } from '../../ortak/model/kucuk';

export const KOD_ALFABESI = 'ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789';
export const KOD_UZUNLUGU = 10;

export function kodGecerli(kod: string): boolean {
  return kod.length === KOD_UZUNLUGU && [...kod].every((c) => KOD_ALFABESI.includes(c));
}

const egikSil = (s: string) => s.replace(/\/+$/, '');

export function kisiselBaglanti(site: string, kod: string): string {
  return `${egikSil(site)}/g/${kod}`;
}

export function kisaBaglanti(site: string, kod: string): string {
  return `${egikSil(site).replace(/^[a-z][a-z0-9+.-]*:\/\//i, '')}/g/${kod}`;
}

export const derinBaglanti = (kod: string) => `quvana://g/${kod}`;

// The call code of a `quvana://g/{code}` link (any case of the scheme), or null.
export function derinBaglantiKodu(metin: string): string | null {
  const m = /^quvana:\/\/g\/([^/?#]+)\/?$/i.exec(metin.trim());
  return m && kodGecerli(m[1]) ? m[1] : null;
}

export type SayfaIstegi =
  | { tur: 'onizleme'; durum: string }
  | { tur: 'ogrenci'; kod: string }
  | { tur: 'gecersiz' }
  | { tur: 'ogretmen' };

export function sayfaIstegi(adres: { pathname: string; search: string }): SayfaIstegi {
  const q = new URLSearchParams(adres.search);
  const onizleme = q.get('gorusme-onizleme');
  if (onizleme !== null) return { tur: 'onizleme', durum: [...onizleme].slice(0, 40).join('') };
  const kod = q.get('gorusme');
  if (kod !== null) return kodGecerli(kod) ? { tur: 'ogrenci', kod } : { tur: 'gecersiz' };
  const yol = egikSil(adres.pathname);
  const m = /^\/g\/([^/]*)$/.exec(yol);
  if (m) {
    const x = yuzdeCoz(m[1]);
    if (x === null) return { tur: 'gecersiz' };
    return kodGecerli(x) ? { tur: 'ogrenci', kod: x } : { tur: 'gecersiz' };
  }
  if (yol === '/g') return { tur: 'gecersiz' };
  return { tur: 'ogretmen' };
}

const KONTROL_BICIM = /[\p{Cc}\p{Cf}]/gu;

export function adTemizle(ad: string): string {
  return [...ad.replace(KONTROL_BICIM, ' ').replace(/\s+/gu, ' ').trim()].slice(0, 40).join('').trim();
}

export function basHarfler(ad: string): string {
  const k = adTemizle(ad).split(' ').filter(Boolean);
  if (k.length === 0) return '?';
  const ilk = [...k[0]][0];
  const son = k.length > 1 ? [...k[k.length - 1]][0] : '';
  return (ilk + son).toLocaleUpperCase('tr');
}

export type Rol = 'ogretmen' | 'konuk' | 'bekleyen' | 'reddedildi' | null;

// Metadata is JSON of at most 512 characters with `rol`; a teacher's identity must say so.
export function rolOku(kimlik: string, metadata: string | undefined | null): Rol {
  if (!metadata || metadata.length > 512) return null;
  let rol: unknown;
  try {
    rol = (JSON.parse(metadata) as { rol?: unknown } | null)?.rol;
  } catch {
    return null;
  }
  if (rol === 'ogretmen') return kimlik.startsWith('ogretmen-') ? 'ogretmen' : 'konuk';
  if (rol === 'konuk' || rol === 'bekleyen' || rol === 'reddedildi') return rol;
  return null;
}

export type KatilimciDurumu = 'reddedildi' | 'bekliyor' | 'iceride';

export function katilimciDurumu(kimlik: string, rol: Rol): KatilimciDurumu {
  if (rol === 'reddedildi') return 'reddedildi';
  if (rol === 'bekleyen' || (rol === null && kimlik.startsWith('konuk-'))) return 'bekliyor';
  return 'iceride';
}

export const sohbetEdebilir = (rol: Rol) => rol === 'ogretmen' || rol === 'konuk';

export function mesajTemizle(metin: string): string {
  const s = metin
    .replace(/\r\n?/g, '\n')
    .replace(/[^\S\n]+/gu, ' ')
    .replace(/[\p{Cc}\p{Cf}]/gu, (c) => (c === '\n' ? c : ''))
    .replace(/\n{3,}/g, '\n\n')
    .trim();
  return [...s].slice(0, 500).join('').trim();
}

export interface SesIsleme {
  gurultu: boolean;
  yanki: boolean;
  otomatik: boolean;
  stereo: boolean;
}
export const VARSAYILAN_ISLEME: SesIsleme = { gurultu: false, yanki: true, otomatik: false, stereo: false };
export const MUZIK_ISLEME: SesIsleme = { gurultu: false, yanki: false, otomatik: false, stereo: true };

export type HataKodu = 'yok' | 'sfu-yok' | 'dolu' | 'sik' | 'cikarildi' | 'iceride' | 'yetki' | 'ag';

export const HATA_METNI: Record<HataKodu, string> = {
  yok: 'Bu bağlantı artık geçerli değil.',
  'sfu-yok': 'Görüşme sunucusu şu an kapalı. Biraz sonra tekrar dene.',
  dolu: 'Görüşme dolu. Öğretmenin birini çıkarınca tekrar dene.',
  sik: 'Çok sık denendi. Bir dakika bekleyip tekrar dene.',
  cikarildi: 'Bu görüşmeye katılamazsın.',
  iceride: 'Bu kişi zaten içeride.',
  yetki: 'Oturumun doğrulanamadı. Sayfayı yenileyip tekrar giriş yap.',
  ag: 'Sunucuya ulaşılamadı. İnternet bağlantını kontrol et.',
};

// A failed answer's status and body as the error code the screens show.
export function durumHatasi(durum: number, govde: unknown): HataKodu | null {
  const hata = govde && typeof govde === 'object' ? (govde as { hata?: unknown }).hata : undefined;
  if (durum === 404) return hata === 'sfu-yok' || govde === null || govde === undefined ? 'sfu-yok' : 'yok';
  if (durum >= 500 && durum !== 503) return 'sfu-yok';
  if (durum === 409 && hata === 'iceride') return 'iceride';
  if (durum === 503 || durum === 409) return 'dolu';
  if (durum === 403 && hata === 'cikarildi') return 'cikarildi';
  if (durum === 429) return 'sik';
  if (durum === 401 || durum === 403) return 'yetki';
  return null;
}

export type BitisNedeni = 'bitti' | 'reddedildi' | 'cikarildi' | 'ayrildi' | 'baska-pencere' | 'koptu';

// The media server's disconnect reason codes.
export function bitisNedeni(kod: number | undefined, hicYayinIzniOlmadi: boolean, rol: Rol): BitisNedeni {
  if (kod === 5 || kod === 10) return 'bitti';
  if (kod === 4) return hicYayinIzniOlmadi && rol === 'reddedildi' ? 'reddedildi' : 'cikarildi';
  if (kod === 1) return 'ayrildi';
  if (kod === 2) return 'baska-pencere';
  return 'koptu';
}

export type OgrenciEvresi =
  | 'dogrulaniyor'
  | 'giris'
  | 'uygulamada'
  | 'katiliyor'
  | 'bekliyor'
  | 'gorusmede'
  | 'gecersiz'
  | BitisNedeni;

export type OgrenciOlayi =
  | 'kod-gecerli'
  | 'kod-gecersiz'
  | 'uygulamada-acildi'
  | 'tarayicida-devam'
  | 'katil'
  | 'katilamadi'
  | 'baglandi'
  | 'iceri-alindi'
  | 'vazgec'
  | { tur: 'baglanti-bitti'; neden: BitisNedeni }
  | 'tekrar';

export function ogrenciGecis(e: OgrenciEvresi, o: OgrenciOlayi): OgrenciEvresi {
  if (typeof o === 'object') {
    if (e !== 'bekliyor' && e !== 'gorusmede' && e !== 'katiliyor') return e;
    if (o.neden === 'ayrildi') return e === 'gorusmede' ? 'bitti' : 'giris';
    return o.neden;
  }
  const t: Record<string, [OgrenciEvresi[], OgrenciEvresi]> = {
    'kod-gecerli': [['dogrulaniyor'], 'giris'],
    'kod-gecersiz': [['dogrulaniyor', 'katiliyor'], 'gecersiz'],
    'uygulamada-acildi': [['dogrulaniyor', 'giris'], 'uygulamada'],
    'tarayicida-devam': [['uygulamada'], 'giris'],
    katil: [['giris'], 'katiliyor'],
    katilamadi: [['katiliyor'], 'giris'],
    baglandi: [['katiliyor'], 'bekliyor'],
    'iceri-alindi': [['bekliyor', 'katiliyor'], 'gorusmede'],
    vazgec: [['bekliyor', 'katiliyor'], 'giris'],
  };
  if (o === 'tekrar') {
    if (e === 'gecersiz') return 'dogrulaniyor';
    if (e === 'reddedildi' || e === 'koptu') return 'giris';
    return e;
  }
  const [kaynak, hedef] = t[o];
  return kaynak.includes(e) ? hedef : e;
}

export type OgretmenEvresi = 'hazirlaniyor' | 'hata' | 'baslat' | 'baslatiliyor' | 'gorusmede' | 'bitti';
export type OgretmenOlayi =
  | 'kod-geldi'
  | 'kod-alinamadi'
  | 'baslat'
  | 'baslatilamadi'
  | 'baglandi'
  | 'bitti'
  | 'yeni'
  | 'tekrar';

const OGRETMEN: Record<OgretmenOlayi, [OgretmenEvresi[], OgretmenEvresi]> = {
  'kod-geldi': [['hazirlaniyor', 'hata'], 'baslat'],
  'kod-alinamadi': [['hazirlaniyor'], 'hata'],
  baslat: [['baslat'], 'baslatiliyor'],
  baslatilamadi: [['baslatiliyor'], 'baslat'],
  baglandi: [['baslatiliyor'], 'gorusmede'],
  bitti: [['gorusmede', 'baslatiliyor'], 'bitti'],
  yeni: [['bitti'], 'baslat'],
  tekrar: [['hata'], 'hazirlaniyor'],
};

export function ogretmenGecis(e: OgretmenEvresi, o: OgretmenOlayi): OgretmenEvresi {
  const [kaynak, hedef] = OGRETMEN[o];
  return kaynak.includes(e) ? hedef : e;
}

export function sureMetni(ms: number): string {
  const s = Math.max(0, Math.floor(ms / 1000));
  const iki = (n: number) => String(n).padStart(2, '0');
  const h = Math.floor(s / 3600);
  return h > 0 ? `${h}:${iki(Math.floor((s % 3600) / 60))}:${iki(s % 60)}` : `${iki(Math.floor(s / 60))}:${iki(s % 60)}`;
}

export function sureSozle(ms: number): string {
  const dk = Math.floor(ms / 60000);
  if (dk < 1) return 'bir dakikadan kısa';
  const h = Math.floor(dk / 60);
  const m = dk % 60;
  if (h === 0) return `${m} dakika`;
  return m === 0 ? `${h} saat` : `${h} saat ${m} dakika`;
}

export function bekleyenSatiri(adlar: string[]): string {
  if (adlar.length === 0) return '';
  if (adlar.length === 1) return `${adlar[0]} katılmak istiyor`;
  return `(${adlar.length}) ${adlar[0]} ve diğerleri katılmak istiyor`;
}

// --- the gateway ------------------------------------------------------------

export type KapiSonucu<T> = { tamam: true; deger: T } | { tamam: false; hata: HataKodu };

export interface Bilet {
  adres: string;
  bilet: string;
  kimlik: string;
  oda: string;
}

const dizeler = (g: Record<string, unknown>, alanlar: string[]) => alanlar.every((a) => typeof g[a] === 'string');

export async function gorusmeKapisi<T>(
  o: KapiOrtami,
  yol: string,
  govde: Record<string, unknown>,
  alanlar: string[],
): Promise<KapiSonucu<T>> {
  const c = await kapiCagir(o, yol, govde);
  if (c === 'ag') return { tamam: false, hata: 'ag' };
  if (c.durum < 200 || c.durum > 299) {
    const h = durumHatasi(c.durum, c.govde);
    if (h) return { tamam: false, hata: h };
    o.gunluk(`>>> [gorusme] kapi ${yol} -> ${c.durum}`);
    return { tamam: false, hata: 'ag' };
  }
  const g = c.govde && typeof c.govde === 'object' ? (c.govde as Record<string, unknown>) : null;
  if (!g || !dizeler(g, alanlar)) {
    o.gunluk(`>>> [gorusme] kapi ${yol} beklenmeyen cevap`);
    return { tamam: false, hata: 'ag' };
  }
  return { tamam: true, deger: g as T };
}

// Teacher routes carry the ID token as `jeton`.
export async function ogretmenKapisi<T>(
  o: KapiOrtami,
  yol: string,
  govde: Record<string, unknown>,
  alanlar: string[] = [],
): Promise<KapiSonucu<T>> {
  let jeton: string | null = null;
  try {
    jeton = await o.jeton();
  } catch (e) {
    o.gunluk('>>> [gorusme] oturum jetonu alinamadi:', e);
    return { tamam: false, hata: 'yetki' };
  }
  if (!jeton) {
    o.gunluk('>>> [gorusme] oturum jetonu alinamadi:', 'oturum yok');
    return { tamam: false, hata: 'yetki' };
  }
  return gorusmeKapisi<T>(o, yol, { ...govde, jeton }, alanlar);
}
