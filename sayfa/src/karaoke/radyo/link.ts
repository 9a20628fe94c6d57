// Which stream and file links the radio plays, their titles, and the low-pass of a placement.
import { videoKimligi } from '../karaokePaneli';
import { yuzdeCoz } from '../../ortak/model/kucuk';

const LISTE_UZANTISI = /\.(pls|m3u|m3u8|asx|xspf)$/i;
const SES_UZANTISI = /\.(mp3|aac|m4a|ogg|opus|wav|flac)$/i;
const GENEL_ADLAR = new Set(['stream', 'live', 'listen', 'radio', ';', 'mount', 'play']);

function ipv4(h: string): number[] | null {
  const p = h.split('.');
  if (p.length !== 4 || p.some((x) => !/^\d{1,3}$/.test(x) || Number(x) > 255)) return null;
  return p.map(Number);
}

export function ozelAdresMi(host: string): boolean {
  const h = host.replace(/^\[|\]$/g, '').toLowerCase();
  if (h === 'localhost' || ['.localhost', '.local', '.internal'].some((e) => h.endsWith(e))) return true;
  if (h.includes(':')) return h === '::1' || h.startsWith('fc') || h.startsWith('fd') || h.startsWith('fe80');
  const b = ipv4(h);
  if (!b) return false;
  const [a, c] = b;
  return a === 127 || a === 10 || a === 0 || (a === 169 && c === 254) || (a === 192 && c === 168) ||
    (a === 172 && c >= 16 && c <= 31) || (a === 100 && c >= 64 && c <= 127);
}

function adresAyristir(metin: string): URL | null {
  try {
    return new URL(metin);
  } catch {
    return null;
  }
}

export function linkDenetle(metin: string): string | null {
  const t = metin.trim();
  if (!t || t.length > 1000) return null;
  const u = adresAyristir(t);
  if (!u || (u.protocol !== 'http:' && u.protocol !== 'https:') || u.username || u.password) return null;
  if (!u.hostname.includes('.') || ozelAdresMi(u.hostname) || LISTE_UZANTISI.test(u.pathname)) return null;
  const n = u.toString();
  return n.length <= 1000 ? n : null;
}

export function calmaListesiMi(metin: string): boolean {
  const u = adresAyristir(metin.trim());
  return !!u && LISTE_UZANTISI.test(u.pathname);
}

export function linkBasligi(adres: string): string {
  const u = adresAyristir(adres);
  if (!u) return 'Ses Bağlantısı';
  const son = u.pathname.split('/').filter(Boolean).pop() ?? '';
  // a malformed escape is kept as written
  const ad = (yuzdeCoz(son) ?? son).replace(SES_UZANTISI, '').replace(/[_-]+/g, ' ').trim();
  if (ad.length > 2 && !GENEL_ADLAR.has(ad.toLowerCase())) return ad.slice(0, 80);
  return u.hostname.replace(/^www\./, '');
}

export function parlaklikFrekansi(parlak: number, nyquist: number): number {
  const p = Number.isFinite(parlak) ? Math.min(1, Math.max(0, parlak)) : 1;
  return p >= 0.995 ? nyquist : 90 * Math.pow(18000 / 90, p);
}

export type LinkTuru = 'youtube' | 'ses' | 'gecersiz';
export function linkTuru(metin: string): LinkTuru {
  if (videoKimligi(metin.trim())) return 'youtube';
  return linkDenetle(metin) ? 'ses' : 'gecersiz';
}

export const LINK_IPUCU: Record<LinkTuru, string> = {
  youtube: 'YouTube linki algılandı',
  ses: 'Ses bağlantısı algılandı',
  gecersiz: 'Geçersiz link biçimi',
};

export const videoKapagi = (id: string) => `https://i.ytimg.com/vi/${id}/hqdefault.jpg`;
