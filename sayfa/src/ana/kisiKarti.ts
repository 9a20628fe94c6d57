// The person card: what it reads of `users/{uid}`, where the viewer stands with the person as a
// friend, and which card is open (one per page; lists and chat open it by uid).
import { useSyncExternalStore } from 'react';
import { kartvizitOku, parcalariOku, type Kartvizit, type Parca } from './sesKartviziti';

type Belge = Record<string, unknown> | null | undefined;
const metin = (v: unknown) => (typeof v === 'string' ? v.trim() : '');
const liste = (v: unknown) => (Array.isArray(v) ? v.map(metin).filter(Boolean) : []);

export const ENVANTER = [
  ['DAW (Yazılım)', 'daw'],
  ['Ses Kartı', 'soundCard'],
  ['Dinleme', 'headphones'],
  ['Mikrofon', 'microphone'],
] as const;

export interface KartSpotify {
  sarki: string;
  sanatci: string;
  ilerlemeMs: number;
  sureMs: number;
  guncel: number; // when the progress was measured (ms)
}

export interface KisiKartiVerisi {
  ad: string;
  kullaniciAdi: string;
  avatar: string;
  enstruman: string;
  bio: string;
  efekt: unknown;
  envanter: { ad: string; deger: string }[];
  uzmanlik: string[];
  kartvizit: Kartvizit | null;
  taslaklar: Parca[];
  spotify: KartSpotify | null;
}

const sayi = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) && v > 0 ? v : 0);

export function kisiKartiOku(p: Belge, yedekAd = ''): KisiKartiVerisi {
  const s = p?.spotifyStatus && typeof p.spotifyStatus === 'object' ? (p.spotifyStatus as Record<string, unknown>) : null;
  return {
    ad: metin(p?.fullName) || metin(p?.name) || metin(yedekAd) || metin(p?.username) || 'Müzisyen',
    kullaniciAdi: metin(p?.username),
    avatar: metin(p?.avatar),
    enstruman: metin(p?.instrument),
    bio: metin(p?.bio),
    efekt: p?.profilEfekti,
    envanter: ENVANTER.map(([ad, alan]) => ({ ad, deger: metin(p?.[alan]) })).filter((x) => x.deger),
    uzmanlik: [...new Set([...liste(p?.specialties), ...liste(p?.skills)])],
    kartvizit: kartvizitOku(p?.sesKartviziti),
    taslaklar: parcalariOku(p?.drafts),
    spotify:
      s && s.isPlaying === true
        ? { sarki: metin(s.trackName) || 'Bilinmeyen Şarkı', sanatci: metin(s.artistName) || 'Bilinmeyen Sanatçı', ilerlemeMs: sayi(s.progressMs), sureMs: sayi(s.durationMs), guncel: sayi(s.updatedAt) }
        : null,
  };
}

/** The playing position `gecenMs` after the card saw it, never past the track's length. */
export function spotifyIlerleme(s: KartSpotify, gecenMs: number): number {
  const an = s.ilerlemeMs + Math.max(0, gecenMs);
  return s.sureMs > 0 ? Math.min(an, s.sureMs) : an;
}

export type ArkadaslikHali = 'ben' | 'arkadas' | 'istendi' | 'yok';

/** A friend, a pending request from the viewer, or nothing yet (a request from them still offers "Arkadaş Ekle"). */
export function arkadaslikHali(ben: string, hedef: string, arkadas: boolean, gidenAlicilar: readonly string[]): ArkadaslikHali {
  if (ben === hedef) return 'ben';
  if (arkadas) return 'arkadas';
  return gidenAlicilar.includes(hedef) ? 'istendi' : 'yok';
}

// --- which card is open ------------------------------------------------------------------

let acik: string | null = null;
const dinleyenler = new Set<() => void>();
const koy = (uid: string | null) => {
  acik = uid;
  dinleyenler.forEach((f) => f());
};

export const kisiKartiAc = (uid: string | null | undefined) => uid && koy(uid);
export const kisiKartiKapat = () => koy(null);

export function useAcikKisiKarti(): string | null {
  return useSyncExternalStore(
    (f) => {
      dinleyenler.add(f);
      return () => dinleyenler.delete(f);
    },
    () => acik,
  );
}
