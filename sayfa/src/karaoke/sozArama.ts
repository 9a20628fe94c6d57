// Finding synced lyrics for a song on the lyrics search service ("/api/search"; the
// embedded server searches the lyrics users saved to the shared lyric store).
import { adresler } from '../arka/adresler';
import { duzMetindenSatirlar, lrcOku, type Satir } from './sozModeli';

export interface AramaSorgusu {
  sorgu: string;
  sanatci?: string;
  sarki: string;
}

const TIRE = '[-–—]';
const ATILAN_KELIMELER = /\b(official|lyric|lyrics|audio|video|hd|hq|4k)\b/gi;

/** A search query from a song or file name: "03. Artist - Song (Official Video).mp3" → Artist / Song. */
export function aramaSorgusu(ad: string): AramaSorgusu {
  let m = ad.replace(/\.[\p{L}\p{N}]{2,4}$/u, '').replace(/_/g, ' ');
  m = m.replace(/\([^)]*\)|\[[^\]]*\]|\{[^}]*\}/g, ' ');
  m = m.replace(/^\s*\d{1,3}[.)-]/, ' ');
  m = m.replace(ATILAN_KELIMELER, ' ');
  m = m.replace(/\s+/g, ' ').trim().replace(new RegExp(`^${TIRE}+|${TIRE}+$`, 'g'), '').trim();
  const ayrac = new RegExp(`\\s${TIRE}\\s`).exec(m);
  if (ayrac) {
    const sanatci = m.slice(0, ayrac.index).trim();
    const sarki = m.slice(ayrac.index + ayrac[0].length).trim();
    if (sanatci && sarki) return { sorgu: `${sanatci} ${sarki}`, sanatci, sarki };
  }
  return { sorgu: m, sarki: m };
}

/** One entry of the service's answer, as far as it is used here. */
export interface SozKaydi {
  id: number;
  trackName?: string;
  artistName?: string;
  duration?: number;
  plainLyrics?: string | null;
  syncedLyrics?: string | null;
}

export interface SozSonucu extends SozKaydi {
  /** Found recording's duration less the song's, to 0.1 s (0 when either is unknown). */
  fark: number;
}

export function aramaAdresi(sorgu: { sanatci?: string; sarki?: string; sorgu?: string }, taban = adresler.sozArama): string {
  const p = new URLSearchParams();
  if (sorgu.sanatci) {
    p.set('artist_name', sorgu.sanatci);
    p.set('track_name', sorgu.sarki ?? '');
  } else {
    p.set('q', sorgu.sorgu ?? sorgu.sarki ?? '');
  }
  return `${taban}/api/search?${p.toString().replace(/\+/g, '%20')}`;
}

const doluMetin = (x: unknown): x is string => typeof x === 'string' && x.trim() !== '';
const sureVar = (d: unknown): d is number => typeof d === 'number' && d > 0;

/** Usable entries, synced first, then by the nearest duration (those without one last). */
export function sonuclariSirala(cevap: unknown, sarkiSuresi?: number): SozSonucu[] {
  if (!Array.isArray(cevap)) return [];
  const liste: SozSonucu[] = [];
  for (const x of cevap as Partial<SozKaydi>[]) {
    if (!x || typeof x.id !== 'number' || !Number.isFinite(x.id)) continue;
    if (!doluMetin(x.plainLyrics) && !doluMetin(x.syncedLyrics)) continue;
    const fark = sureVar(x.duration) && sureVar(sarkiSuresi) ? Math.round((x.duration - sarkiSuresi) * 10) / 10 : 0;
    liste.push({ ...(x as SozKaydi), fark });
  }
  const anahtar = (s: SozSonucu) => [doluMetin(s.syncedLyrics) ? 0 : 1, sureVar(s.duration) ? 0 : 1, Math.abs(s.fark)] as const;
  return liste
    .map((s, i) => ({ s, i, a: anahtar(s) }))
    .sort((x, y) => x.a[0] - y.a[0] || x.a[1] - y.a[1] || x.a[2] - y.a[2] || x.i - y.i)
    .map((x) => x.s);
}

/** The result taken without asking: synced, with a duration, at most 3 s off. */
export function otomatikSecim(sonuclar: SozSonucu[], sarkiSuresi?: number): SozSonucu | null {
  if (!sureVar(sarkiSuresi)) return null;
  const ilk = sonuclar[0];
  return ilk && doluMetin(ilk.syncedLyrics) && sureVar(ilk.duration) && Math.abs(ilk.fark) <= 3 ? ilk : null;
}

export type Getir = (adres: string) => Promise<Response>;

async function ara(sorgu: Parameters<typeof aramaAdresi>[0], getir: Getir, taban?: string): Promise<unknown> {
  const y = await getir(aramaAdresi(sorgu, taban));
  if (!y.ok) throw new Error(`arama ${y.status}`);
  return y.json();
}

/** Artist and track first; with nothing found, the query alone. Errors are thrown. */
export async function sozleriAra(sorgu: AramaSorgusu, sarkiSuresi: number | undefined, getir: Getir = fetch, taban?: string): Promise<SozSonucu[]> {
  let s = sonuclariSirala(await ara(sorgu, getir, taban), sarkiSuresi);
  if (s.length === 0 && sorgu.sanatci) s = sonuclariSirala(await ara({ sorgu: sorgu.sorgu }, getir, taban), sarkiSuresi);
  return s;
}

export function sureYazisi(sn: number): string {
  const t = Math.round(sn);
  return `${Math.floor(t / 60)}:${String(t % 60).padStart(2, '0')}`;
}

/** A result row: its title and the line under it. */
export function sonucSatiri(s: SozSonucu, sarkiSuresi?: number): { baslik: string; ayrinti: string } {
  let ayrinti = s.artistName ?? '';
  if (sureVar(s.duration)) ayrinti += ` · ${sureYazisi(s.duration)}`;
  ayrinti += doluMetin(s.syncedLyrics) ? ' · zamanlı' : ' · zamansız';
  if (sureVar(s.duration) && sureVar(sarkiSuresi)) {
    const n = Math.round(Math.abs(s.fark));
    ayrinti += Math.abs(s.fark) <= 3 ? ' · süre tutuyor' : ` · ${s.fark > 0 ? '+' : '\u2212'}${n} sn`;
  }
  return { baslik: s.trackName ?? '', ayrinti };
}

export interface UygulananSoz {
  metin: string;
  satirlar: Satir[];
  bildirim?: { baslik: string; ayrinti: string };
}

/** A chosen result turned into lyric text and lines (timed when it has synced lyrics). */
export function sonucuUygula(s: SozSonucu, sarkiSuresi: number | undefined, otomatik: boolean): UygulananSoz {
  if (!doluMetin(s.syncedLyrics)) {
    const metin = (s.plainLyrics ?? '').trim();
    return { metin, satirlar: duzMetindenSatirlar(metin) };
  }
  const metin = s.syncedLyrics.replace(/\[[^\]]*\]/g, '').trim();
  const baslik = otomatik
    ? `Zamanlı sözler internetten bulundu ve yerleştirildi (${s.artistName ?? ''} – ${s.trackName ?? ''}).`
    : 'Zamanlı sözler yerleştirildi.';
  const ayrinti =
    Math.abs(s.fark) > 3
      ? `Bu kaydın süresi şarkından ${Math.round(Math.abs(s.fark))} sn ${s.fark > 0 ? 'uzun' : 'kısa'}; satırlar kayabilir. "Tüm Sözleri Kaydır" ile düzelt.`
      : 'Satırlar yerinde; kelimeleri elle ya da "Otomatik yerleştir" ile inceltebilirsin.';
  return { metin, satirlar: lrcOku(s.syncedLyrics, sarkiSuresi), bildirim: { baslik, ayrinti } };
}

export const BULUNAMADI = 'Bulunamadı; sözleri yapıştırabilirsin.';
export const ARSIV_HATASI = 'Söz arşivine ulaşılamadı.';
