// The channel radio's shared state as plain functions: reading the stored record, the position
// against the server clock, and the transitions moderators write (start, play/pause, seek, end).
import { transpozeKirp } from '../../ses/transpoze.js';

export type Platform = 'youtube' | 'ses';

export interface MedyaDurumu {
  platform: Platform;
  trackId: string;
  trackTitle?: string;
  trackArtist?: string;
  trackThumb?: string;
  duration: number;
  startedAt: number;
  isPlaying: boolean;
  lastPosition: number;
  transpoze?: number;
}

export interface SiraOgesi {
  id: string;
  title: string;
  artist: string;
  thumbnail: string;
  platform: Platform;
  duration: number;
}

export interface Guncelleme {
  calar: MedyaDurumu | null;
  sira?: SiraOgesi[];
}

type Kayit = Record<string, unknown>;
const nesne = (v: unknown): v is Kayit => typeof v === 'object' && v !== null && !Array.isArray(v);
const sayi = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
const metin = (v: unknown): string | undefined => (typeof v === 'string' ? v : undefined);

export const transpozeOku = (v: unknown): number => (sayi(v) ? transpozeKirp(v) : 0);

export function transpozeYaz(d: MedyaDurumu, yarim: number): MedyaDurumu {
  const { transpoze: _, ...kalan } = d;
  const t = transpozeOku(yarim);
  return t ? { ...kalan, transpoze: t } : kalan;
}

// Optional display fields are left out rather than stored as undefined.
function temizle(d: MedyaDurumu): MedyaDurumu {
  return Object.fromEntries(Object.entries(d).filter(([, v]) => v !== undefined)) as unknown as MedyaDurumu;
}

export function medyaOku(v: unknown): MedyaDurumu | null {
  if (!nesne(v) || typeof v.trackId !== 'string' || !v.trackId) return null;
  const t = transpozeOku(v.transpoze);
  return temizle({
    platform: v.platform === 'ses' ? 'ses' : 'youtube',
    trackId: v.trackId,
    trackTitle: metin(v.trackTitle),
    trackArtist: metin(v.trackArtist),
    trackThumb: metin(v.trackThumb),
    duration: sayi(v.duration) && v.duration > 0 ? v.duration : 0,
    startedAt: sayi(v.startedAt) ? v.startedAt : 0,
    isPlaying: v.isPlaying === true,
    lastPosition: sayi(v.lastPosition) && v.lastPosition > 0 ? v.lastPosition : 0,
    transpoze: t || undefined,
  });
}

export function siraOku(v: unknown): SiraOgesi[] {
  if (!Array.isArray(v)) return [];
  return v.filter((x): x is Kayit => nesne(x) && typeof x.id === 'string' && !!x.id).map((x) => ({
    id: x.id as string,
    title: metin(x.title) ?? '',
    artist: metin(x.artist) ?? '',
    thumbnail: metin(x.thumbnail) ?? '',
    platform: x.platform === 'ses' ? 'ses' : 'youtube',
    duration: sayi(x.duration) && x.duration > 0 ? x.duration : 0,
  }));
}

export function konumHesapla(d: MedyaDurumu, simdi: number): number {
  const p = Math.max(0, d.isPlaying ? (simdi - d.startedAt) / 1000 : d.lastPosition || 0);
  return d.duration > 0 ? Math.min(p, d.duration) : p;
}

export function parcaBaslat(o: SiraOgesi, simdi: number): MedyaDurumu {
  return temizle({
    platform: o.platform,
    trackId: o.id,
    trackTitle: o.title,
    trackArtist: o.artist,
    trackThumb: o.thumbnail || undefined,
    duration: o.duration || 0,
    startedAt: simdi,
    isPlaying: true,
    lastPosition: 0,
  });
}

export function calDurDegistir(d: MedyaDurumu, simdi: number): MedyaDurumu {
  return d.isPlaying
    ? { ...d, isPlaying: false, lastPosition: konumHesapla(d, simdi) }
    : { ...d, isPlaying: true, startedAt: simdi - (d.lastPosition || 0) * 1000 };
}

export function konumaAtla(d: MedyaDurumu, saniye: number, simdi: number): MedyaDurumu {
  let h = Math.max(0, sayi(saniye) ? saniye : 0);
  if (d.duration > 0) h = Math.min(h, d.duration);
  return d.isPlaying ? { ...d, startedAt: simdi - h * 1000 } : { ...d, lastPosition: h };
}

// Only the page that still sees the finished item as current moves on; a second one finds
// another start and writes nothing.
export function parcaBitti(simdiki: MedyaDurumu | null, sira: SiraOgesi[], biten: MedyaDurumu, simdi: number): Guncelleme | null {
  if (!simdiki || simdiki.trackId !== biten.trackId || simdiki.startedAt !== biten.startedAt || simdiki.isPlaying !== biten.isPlaying) return null;
  if (sira.length) return { calar: parcaBaslat(sira[0], simdi), sira: sira.slice(1) };
  return { calar: { ...biten, isPlaying: false, lastPosition: biten.duration > 0 ? biten.duration : konumHesapla(biten, simdi) }, sira };
}

export const KAYMA_SINIRI = 2;
export function kaymaDuzelt(gercek: number, beklenen: number): number | null {
  return sayi(gercek) && sayi(beklenen) && Math.abs(gercek - beklenen) > KAYMA_SINIRI ? beklenen : null;
}

// "MM:SS" for the seek bar.
export function zamanMetni(sn: number): string {
  const t = Math.max(0, Math.floor(sn));
  return `${String(Math.floor(t / 60)).padStart(2, '0')}:${String(t % 60).padStart(2, '0')}`;
}

// The channel's entry in the community document's channel list.
export function kanalMedyasi(belge: unknown, kanal: string): { var: boolean; calar: MedyaDurumu | null; sira: SiraOgesi[] } {
  const l = nesne(belge) && Array.isArray(belge.channels) ? belge.channels : [];
  const k = l.find((x): x is Kayit => nesne(x) && x.id === kanal);
  return k ? { var: true, calar: medyaOku(k.mediaPlayer), sira: siraOku(k.mediaQueue) } : { var: false, calar: null, sira: [] };
}

// The channel list with the channel's media written, or null when the channel is not there.
export function kanalaYaz(kanallar: unknown, kanal: string, g: Guncelleme): unknown[] | null {
  if (!Array.isArray(kanallar) || !kanallar.some((x) => nesne(x) && x.id === kanal)) return null;
  return kanallar.map((x) =>
    nesne(x) && x.id === kanal ? { ...x, mediaPlayer: g.calar, ...(g.sira ? { mediaQueue: g.sira } : {}) } : x,
  );
}
