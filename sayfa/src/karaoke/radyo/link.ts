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

// The eight 16-bit groups of an IPv6 address (a dotted IPv4 tail included); null when it is none.
function ipv6(h: string): number[] | null {
  let metin = h;
  const son = /(\d+\.\d+\.\d+\.\d+)$/.exec(h);
  if (son) {
    const b = ipv4(son[1]);
    if (!b) return null;
    metin = h.slice(0, -son[1].length) + `${((b[0] << 8) | b[1]).toString(16)}:${((b[2] << 8) | b[3]).toString(16)}`;
  }
  const yarilar = metin.split('::');
  if (yarilar.length > 2) return null;
  const parca = (x: string) => (x ? x.split(':') : []);
  const bas = parca(yarilar[0]);
  const kuyruk = parca(yarilar[1] ?? '');
  const eksik = 8 - bas.length - kuyruk.length;
  if (yarilar.length === 1 ? eksik !== 0 : eksik < 1) return null;
  const hepsi = [...bas, ...Array<string>(yarilar.length === 2 ? eksik : 0).fill('0'), ...kuyruk];
  return hepsi.every((g) => /^[0-9a-f]{1,4}$/.test(g)) ? hepsi.map((g) => parseInt(g, 16)) : null;
}

function ozelIpv4([a, c, d, e]: number[]): boolean {
  return a === 127 || a === 10 || a === 0 || (a === 169 && c === 254) || (a === 192 && c === 168) ||
    (a === 172 && c >= 16 && c <= 31) || (a === 100 && c >= 64 && c <= 127) ||
    (a >= 224 && a <= 239) || (a === 255 && c === 255 && d === 255 && e === 255);
}

// Literal names and addresses only: a public name that resolves to a private address passes.
export function ozelAdresMi(host: string): boolean {
  const h = host.replace(/^\[|\]$/g, '').toLowerCase();
  if (h === 'localhost' || ['.localhost', '.local', '.internal'].some((e) => h.endsWith(e))) return true;
  if (h.includes(':')) {
    const g = ipv6(h);
    if (!g) return h.startsWith('fc') || h.startsWith('fd') || h.startsWith('fe80');
    const sifir = (n: number) => g.slice(0, n).every((x) => x === 0);
    // unspecified and loopback, unique local, link local, multicast
    if ((sifir(7) && g[7] <= 1) || (g[0] & 0xfe00) === 0xfc00 || (g[0] & 0xffc0) === 0xfe80 || g[0] >> 8 === 0xff) return true;
    // an IPv4 address mapped into IPv6
    return sifir(5) && g[5] === 0xffff && ozelIpv4([g[6] >> 8, g[6] & 0xff, g[7] >> 8, g[7] & 0xff]);
  }
  const b = ipv4(h);
  return !!b && ozelIpv4(b);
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
