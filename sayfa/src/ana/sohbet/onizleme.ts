// A text message as it is drawn: its links and mentions, and the link preview read from a
// page's HTML.
import { kendiDavetLinki, kendiKanalLinki, kendiSesLinki } from '../baglantilar';

export type Parca =
  | { tur: 'metin'; metin: string }
  | { tur: 'baglanti'; metin: string }
  | { tur: 'etiket'; metin: string; guclu: boolean };

const BAGLANTI = /https?:\/\/[^\s<>"']+/g;
const ETIKET = /@[A-Za-z0-9_.\-ŞşİıĞğÜüÖöÇç]+/g;
const HERKES = new Set(['@herkes', '@aktif', '@nbhajiuycybgvwbwtj']);

export function baglantilar(text: string): string[] {
  return text.match(BAGLANTI) ?? [];
}

// Links first, then mentions in the text between them; the user's own name and (when the
// writer may use them) the everyone-tokens are drawn strongly.
export function metniBol(text: string, kullaniciAdi: string | null | undefined, herkesGecerli: boolean): Parca[] {
  const c: Parca[] = [];
  const ben = '@' + (kullaniciAdi ?? '').toLowerCase();
  const metinEkle = (m: string) => {
    let i = 0;
    for (const e of m.matchAll(ETIKET)) {
      if (e.index! > i) c.push({ tur: 'metin', metin: m.slice(i, e.index) });
      const k = e[0].toLowerCase();
      c.push({ tur: 'etiket', metin: e[0], guclu: (!!kullaniciAdi && k === ben) || (herkesGecerli && HERKES.has(k)) });
      i = e.index! + e[0].length;
    }
    if (i < m.length) c.push({ tur: 'metin', metin: m.slice(i) });
  };
  let i = 0;
  for (const b of text.matchAll(BAGLANTI)) {
    if (b.index! > i) metinEkle(text.slice(i, b.index));
    c.push({ tur: 'baglanti', metin: b[0] });
    i = b.index! + b[0].length;
  }
  if (i < text.length) metinEkle(text.slice(i));
  return c;
}

// The first link that is none of the app's own kinds (invitation, voice room, channel).
export function onizlenecekBaglanti(text: string, hostlar?: string[]): string | null {
  return baglantilar(text).find((b) => !kendiDavetLinki(b, hostlar) && !kendiSesLinki(b, hostlar) && !kendiKanalLinki(b, hostlar)) ?? null;
}

export interface Onizleme {
  host: string;
  baslik: string;
  aciklama: string;
  gorsel: string;
}

// Title, description and image of a page; null without a title.
export function onizlemeCoz(url: string, html: string, ayristir: (h: string) => Document): Onizleme | null {
  let d: Document;
  try {
    d = ayristir(html);
  } catch {
    return null;
  }
  const meta = (...adlar: string[]) => {
    for (const a of adlar) {
      const e = d.querySelector(`meta[property="${a}"], meta[name="${a}"]`);
      const v = e?.getAttribute('content')?.trim();
      if (v) return v;
    }
    return '';
  };
  const baslik = meta('og:title', 'twitter:title') || d.title.trim();
  if (!baslik) return null;
  let host = '';
  try {
    host = new URL(url).hostname;
  } catch {
    return null;
  }
  const gorsel = meta('og:image', 'twitter:image');
  return {
    host,
    baslik,
    aciklama: meta('og:description', 'twitter:description', 'description'),
    gorsel: /^https?:\/\//.test(gorsel) ? gorsel : '',
  };
}
