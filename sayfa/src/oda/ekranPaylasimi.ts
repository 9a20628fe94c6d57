// Screen sharing from the engine: the monitors it lists, their names in the picker, the
// share-audio preferences and their texts, and what the status reply means for the user.
import { yerelDepo, type AyarDeposu } from '../ortak/depo';
import { PAYLASIM_SESI_ANAHTARI, adListesi, paylasimSesiAlanlari } from '../motor/istemci';
import type { KomutArgumanlari, SesKipi } from '../motor/komutlar';

export interface Monitor {
  index: number;
  name: string;
  width: number;
  height: number;
  is_primary: boolean;
}

export interface PaylasimPenceresi {
  title: string;
  hwnd: number;
  pid: number;
  process_name: string;
}

export interface PaylasimSecenekleri {
  maxHeight: 1080 | 720;
  fps: 30 | 60;
  monitor?: number;
}

export type PaylasimHedefi = { pid?: number; hwnd?: string; title?: string };

const sayi = (v: unknown, y = 0) => (typeof v === 'number' && Number.isFinite(v) ? v : y);
const metin = (v: unknown) => (typeof v === 'string' ? v : '');

/** The engine's monitor list; without a usable one a single primary monitor 0 is assumed. */
export function monitorleriOku(v: unknown): Monitor[] {
  const l = Array.isArray(v) ? v : [];
  const m = l.flatMap((x, i) => {
    if (!x || typeof x !== 'object') return [];
    const o = x as Record<string, unknown>;
    return [{ index: sayi(o.index, i), name: metin(o.name), width: sayi(o.width), height: sayi(o.height), is_primary: o.is_primary === true }];
  });
  return m.length ? m : [{ index: 0, name: '', width: 0, height: 0, is_primary: true }];
}

export function pencereleriOku(v: unknown): PaylasimPenceresi[] {
  if (!Array.isArray(v)) return [];
  return v.flatMap((x) => {
    if (!x || typeof x !== 'object') return [];
    const o = x as Record<string, unknown>;
    return [{ title: metin(o.title), hwnd: sayi(o.hwnd), pid: sayi(o.pid), process_name: metin(o.process_name) }];
  });
}

/** "Ekran {n}": n from a name \\.\DISPLAYn, else the name, else index + 1. */
export function ekranAdi(m: Monitor): string {
  const d = /^\\\\\.\\DISPLAY(\d+)$/i.exec(m.name);
  return `Ekran ${d ? d[1] : m.name || m.index + 1}`;
}

export function ekranAyrintisi(m: Monitor): string {
  return m.width > 0 && m.height > 0 ? `${m.width}x${m.height} · sistem sesiyle birlikte` : 'Ekranın tamamı ve sistem sesi';
}

// Share audio.


export interface PaylasimSesi {
  kip: SesKipi;
  haric: string[];
  dahil: string[];
  ogrenilen: string[];
}

export const KIP_ETIKETLERI: Record<SesKipi, string> = { akilli: 'Akıllı', sistem: 'Tüm Sistem Sesi', kapali: 'Kapalı' };
export const KIP_METINLERI: Record<SesKipi, string> = {
  akilli: 'Uygulamaların sesi gider. Quvana ile Voicemeeter ve Connect gibi mikserler gitmez; yankı yapan bir şey çıkarsa kendiliğinden ayıklanır.',
  sistem: 'Bilgisayarın bütün sesi gider (Quvana hariç). Sesi bir mikserden çalıyorsan karşı taraf kendi sesini yankılı duyabilir.',
  kapali: 'Yalnızca görüntü gider.',
};
export const NEDEN_ETIKETLERI: Record<string, string> = {
  uygulama: 'Paylaşılıyor',
  kullanici: 'Elle Açıldı',
  quvana: 'Quvana (Yankı Yapar)',
  mikser: 'Ses Mikseri (Yankı Yapar)',
  kullanici_haric: 'Elle Kapatıldı',
  yanki: 'Yankı Yaptığı İçin Kapalı',
};

export const adlariDuzelt = adListesi;

export function paylasimSesiOku(depo: Pick<AyarDeposu, 'oku'> = yerelDepo): PaylasimSesi {
  const a = paylasimSesiAlanlari(depo as AyarDeposu);
  return { kip: a.ses_kipi ?? 'akilli', haric: a.haric_adlar ?? [], dahil: a.dahil_adlar ?? [], ogrenilen: a.ogrenilen_adlar ?? [] };
}

export const paylasimSesiYaz = (p: PaylasimSesi, depo: Pick<AyarDeposu, 'yaz'> = yerelDepo) =>
  depo.yaz(PAYLASIM_SESI_ANAHTARI, JSON.stringify(p));

// What the browser is asked for when the engine cannot capture: the screen at up to 60 frames a
// second and, unless the share's sound is off, the system's sound without this page's own (the
// room's voices would go out again) and with the system's echo canceller, raw otherwise.
export function ekranIstegi(p: Pick<PaylasimSesi, 'kip'>): DisplayMediaStreamOptions {
  const video = { width: { ideal: 1920 }, height: { ideal: 1080 }, frameRate: { ideal: 60, max: 60 } };
  if (p.kip === 'kapali') return { video, audio: false };
  return {
    video,
    audio: { echoCancellation: true, echoCancellationType: 'system', restrictOwnAudio: true, noiseSuppression: false, autoGainControl: false, channelCount: 2, sampleRate: 48000 } as MediaTrackConstraints,
    systemAudio: 'include',
    selfBrowserSurface: 'exclude',
  } as DisplayMediaStreamOptions;
}

export function paylasimSesiKomutu(p: PaylasimSesi): KomutArgumanlari['paylasim_ses_ayarla'] {
  return { ses_kipi: p.kip, haric_adlar: p.haric, dahil_adlar: p.dahil, ogrenilen_adlar: p.ogrenilen };
}

/** A source's switch: including moves the name to `dahil` (and out of `ogrenilen`), excluding to `haric`. */
export function kaynakAyarla(p: PaylasimSesi, ad: string, dahil: boolean): PaylasimSesi {
  const n = adlariDuzelt([ad])[0];
  if (!n) return p;
  const cikar = (l: string[]) => l.filter((x) => x !== n);
  return dahil
    ? { ...p, dahil: [...cikar(p.dahil), n], haric: cikar(p.haric), ogrenilen: cikar(p.ogrenilen) }
    : { ...p, haric: [...cikar(p.haric), n], dahil: cikar(p.dahil) };
}

/** Names the engine excluded on its own that are neither learned nor included yet. */
export function yeniOgrenilenler(p: PaylasimSesi, otomatikHaric: unknown): string[] {
  return adlariDuzelt(otomatikHaric).filter((x) => !p.ogrenilen.includes(x) && !p.dahil.includes(x));
}

/** The names, each capitalised by Turkish rules. */
export const adlarMetni = (adlar: string[]) => adlar.map((a) => a.charAt(0).toLocaleUpperCase('tr') + a.slice(1)).join(', ');

/** Level bar width in percent for a source's linear level. */
export function seviyeYuzdesi(seviye: number): number {
  if (!(seviye > 0.001)) return 0;
  return Math.max(0, Math.min(100, ((20 * Math.log10(seviye) + 60) / 60) * 100));
}

export interface PaylasimKaynagi {
  pid: number;
  ad: string;
  neden: string;
  dahil: boolean;
  seviye: number;
}

export function kaynaklariOku(v: unknown): PaylasimKaynagi[] {
  if (!Array.isArray(v)) return [];
  return v.flatMap((x) => {
    if (!x || typeof x !== 'object') return [];
    const o = x as Record<string, unknown>;
    return [{ pid: sayi(o.pid), ad: metin(o.ad), neden: metin(o.neden), dahil: o.dahil === true, seviye: sayi(o.seviye) }];
  });
}

// Where the page has no WebRTC (the desktop window) a share is only seen here.
export const PAYLASIM_ESLERE_GITMEZ =
  'Bu pencerede WebRTC yok: ekran paylaşımın yalnızca sende görünür, odadakilere gidemez. Paylaşımı görmeleri için Quvana’yı tarayıcıda aç.';
