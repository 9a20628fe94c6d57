// The karaoke panel's rules as plain functions: its stored levels, the send level on a stage,
// links and searches, the applications' display names, a workshop song's file name, the button.
import { depoJsonOku, type AyarDeposu } from '../ortak/depo';
import { guvenliAd } from './atolye';

export const KARAOKE_AYAR_ANAHTARI = 'quvana_karaoke_ayar';
export const ARAMA_EKI_ANAHTARI = 'quvana_karaoke_arama_eki';

export interface KaraokeAyari {
  kulak: number;
  gonder: number;
  senkron: number;
}

const VARSAYILAN: KaraokeAyari = { kulak: 0.8, gonder: 0.8, senkron: 0 };
const sonlu = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
const sinirla = (v: number, en: number, cok: number) => Math.min(cok, Math.max(en, v));

export function karaokeAyariOku(depo: Pick<AyarDeposu, 'oku'>): KaraokeAyari {
  const v = depoJsonOku(depo, KARAOKE_AYAR_ANAHTARI);
  if (typeof v !== 'object' || v === null || Array.isArray(v)) return { ...VARSAYILAN };
  const h = v as Record<string, unknown>;
  return {
    kulak: sonlu(h.kulak) ? sinirla(h.kulak, 0, 1.5) : VARSAYILAN.kulak,
    gonder: sonlu(h.gonder) ? sinirla(h.gonder, 0, 1.5) : VARSAYILAN.gonder,
    senkron: sonlu(h.senkron) ? Math.round(sinirla(h.senkron, -200, 400)) : VARSAYILAN.senkron,
  };
}

export const karaokeAyariYaz = (a: KaraokeAyari, depo: Pick<AyarDeposu, 'yaz'>) => depo.yaz(KARAOKE_AYAR_ANAHTARI, JSON.stringify(a));

/** What the engine sends: the stored level times the stage's multiplier. */
export const gonderSeviyesi = (gonder: number, carpan: number) => Math.round(gonder * carpan * 1000) / 1000;
/** A new stage multiplier (0..10) counts only when it moves by 0.005 or more. */
export const carpanDegisti = (eski: number, yeni: number) => Math.abs(sinirla(yeni, 0, 10) - eski) >= 0.005 - 1e-9;

export const aramaEkiAcik = (depo: Pick<AyarDeposu, 'oku'>) => depo.oku(ARAMA_EKI_ANAHTARI) !== '0';
export const aramaSorgusu = (metin: string, ekAcik: boolean) =>
  ekAcik && !/karaoke/i.test(metin) ? `${metin} karaoke` : metin;

// Links.

export type BaglantiTuru = 'video' | 'muzik';
const VIDEO_HOSTLARI = ['youtu.be', 'youtube.com', 'music.youtube.com'];
const MUZIK_HOSTLARI = ['open.spotify.com', 'spotify.link'];
const MUZIK_URI = /^spotify:(track|album|playlist|episode):([A-Za-z0-9]{10,40})$/;

export function baglantiTani(metin: string): { tur: BaglantiTuru; adres: string } | null {
  const t = metin.trim();
  const uri = MUZIK_URI.exec(t);
  if (uri) return { tur: 'muzik', adres: `https://open.spotify.com/${uri[1]}/${uri[2]}` };
  let u: URL;
  try {
    u = new URL(/^[a-z][a-z0-9+.-]*:/i.test(t) ? t : `https://${t}`);
  } catch {
    return null;
  }
  if (u.protocol !== 'http:' && u.protocol !== 'https:') return null;
  const host = u.hostname.toLowerCase().replace(/^(www\.|m\.)/, '');
  const tur: BaglantiTuru | null = VIDEO_HOSTLARI.includes(host) ? 'video' : MUZIK_HOSTLARI.includes(host) ? 'muzik' : null;
  if (!tur) return null;
  u.protocol = 'https:';
  return { tur, adres: u.toString() };
}

const VIDEO_KIMLIGI = /^[A-Za-z0-9_-]{11}$/;
export const videoKimligiMi = (v: unknown): v is string => typeof v === 'string' && VIDEO_KIMLIGI.test(v);

/** The video id of a video-site link, or null. */
export function videoKimligi(adres: string): string | null {
  let u: URL;
  try {
    u = new URL(adres);
  } catch {
    return null;
  }
  const host = u.hostname.toLowerCase().replace(/^(www\.|m\.)/, '');
  let aday: string | null = null;
  if (host === 'youtu.be') aday = u.pathname.split('/')[1] ?? null;
  else aday = u.searchParams.get('v') ?? /^\/(?:embed|shorts|live|v)\/([^/?#]+)/.exec(u.pathname)?.[1] ?? null;
  return videoKimligiMi(aday) ? aday : null;
}

export const KARAOKE_TARAYICILARI = ['chrome', 'msedge', 'firefox', 'opera', 'brave', 'vivaldi', 'arc', 'yandex'];

const UYGULAMA_ADLARI: Record<string, string> = {
  chrome: 'Google Chrome', msedge: 'Microsoft Edge', firefox: 'Firefox', opera: 'Opera', brave: 'Brave', spotify: 'Spotify', vlc: 'VLC',
  foobar2000: 'foobar2000', applemusic: 'Apple Music',
};

export function uygulamaAdi(ad: string): string {
  const k = ad.trim();
  if (!k) return 'Uygulama';
  return UYGULAMA_ADLARI[k.toLowerCase()] ?? k.charAt(0).toLocaleUpperCase('tr') + k.slice(1);
}

/** The file name a workshop song is uploaded under. */
export function projeDosyaAdi(proje: string, vokalsiz: boolean, sarkiDosyasi: string | null): string {
  const ad = guvenliAd(proje).slice(0, 80);
  const uzanti = vokalsiz ? 'mp3' : (/\.([A-Za-z0-9]+)$/.exec(sarkiDosyasi ?? '')?.[1] ?? 'mp3');
  return `${ad}${vokalsiz ? ' (vokalsiz)' : ''}.${uzanti}`;
}

export const dakikaSaniye = (sn: number) => {
  const s = Math.max(0, Math.floor(Number.isFinite(sn) ? sn : 0));
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
};

export interface MotorKaraokesi {
  kip: 'yok' | 'dosya' | 'uygulama';
  caliyor: boolean;
  konum_sn: number;
  sure_sn: number;
  ad: string;
  pid: number;
  transpoze: number;
  ic_gecikme_ms: number;
  hata: string | null;
}

export function motorKaraokesiOku(v: unknown): MotorKaraokesi {
  const h = typeof v === 'object' && v !== null ? (v as Record<string, unknown>) : {};
  const sayi = (x: unknown) => (sonlu(x) ? x : 0);
  return {
    kip: h.kip === 'dosya' || h.kip === 'uygulama' ? h.kip : 'yok',
    caliyor: h.caliyor === true,
    konum_sn: sayi(h.konum_sn),
    sure_sn: sayi(h.sure_sn),
    ad: typeof h.ad === 'string' ? h.ad : '',
    pid: sayi(h.pid),
    transpoze: sayi(h.transpoze),
    ic_gecikme_ms: sayi(h.ic_gecikme_ms),
    hata: typeof h.hata === 'string' && h.hata ? h.hata : null,
  };
}

/** Play from a stop within 0.25 s of the end starts again from the beginning. */
export const bastanCal = (d: Pick<MotorKaraokesi, 'caliyor' | 'konum_sn' | 'sure_sn'>) =>
  !d.caliyor && d.sure_sn > 0 && d.sure_sn - d.konum_sn <= 0.25;

export function dugmeEtiketi(d: MotorKaraokesi | null, piksel: boolean): string {
  const ic = d?.kip === 'dosya' && d.caliyor ? dakikaSaniye(d.konum_sn) : d?.kip === 'uygulama' ? d.ad || 'Uygulama' : null;
  if (!ic) return 'Karaoke';
  return piksel ? `Karaoke: ${ic}` : ic;
}

// Search results and the applications that play.

export interface VideoSonucu {
  id: string;
  baslik: string;
  sanatci: string;
  kucukResim: string | null;
}

const RESIM_HOSTU = /(^|\.)ytimg\.com$/;

function resimAdresi(v: unknown): string | null {
  if (typeof v !== 'string') return null;
  try {
    const u = new URL(v);
    return u.protocol === 'https:' && RESIM_HOSTU.test(u.hostname) ? v : null;
  } catch {
    return null;
  }
}

/** The entries of a video search with a valid id; the thumbnail only from the video site's image host over https. */
export function aramaSonuclari(cevap: unknown): VideoSonucu[] {
  const liste = Array.isArray(cevap) ? cevap : Array.isArray((cevap as { results?: unknown })?.results) ? (cevap as { results: unknown[] }).results : [];
  return liste.flatMap((x) => {
    const h = (typeof x === 'object' && x !== null ? x : {}) as Record<string, unknown>;
    if (!videoKimligiMi(h.id)) return [];
    return [{ id: h.id, baslik: typeof h.title === 'string' ? h.title : '', sanatci: typeof h.artist === 'string' ? h.artist : '', kucukResim: resimAdresi(h.thumbnail) }];
  });
}

export interface CalanUygulama {
  pid: number;
  ad: string;
  caliyor: boolean;
}

export function uygulamalarOku(v: unknown): CalanUygulama[] {
  if (!Array.isArray(v)) return [];
  return v.flatMap((x) => {
    const h = (typeof x === 'object' && x !== null ? x : {}) as Record<string, unknown>;
    return sonlu(h.pid) && h.pid > 0 ? [{ pid: h.pid, ad: typeof h.ad === 'string' ? h.ad : '', caliyor: h.caliyor === true }] : [];
  });
}

const surecAdi = (ad: string) => ad.trim().toLowerCase().replace(/\.exe$/, '');

/** After a link opened: an application playing now that did not play before, the link's own kind first. */
export function yakalanacakUygulama(oncekiler: readonly CalanUygulama[], simdi: readonly CalanUygulama[], tur: BaglantiTuru): CalanUygulama | null {
  const calanlar = new Set(oncekiler.filter((u) => u.caliyor).map((u) => u.pid));
  const yeniler = simdi.filter((u) => u.caliyor && !calanlar.has(u.pid));
  const tercih = (u: CalanUygulama) => (tur === 'muzik' && surecAdi(u.ad) === 'spotify') || KARAOKE_TARAYICILARI.includes(surecAdi(u.ad));
  return yeniler.find(tercih) ?? yeniler[0] ?? null;
}

export const baglantiUygulamaAdi = (tur: BaglantiTuru) => (tur === 'muzik' ? 'Spotify' : 'YouTube');
