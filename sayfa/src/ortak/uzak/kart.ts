// Profile card rules: names, themes, links and the stored record.
import { adresler } from '../../arka/adresler';

export const KART_ADI_KALIBI = /^[a-z0-9._-]{3,24}$/;
export const AYRILMIS_ADLAR: readonly string[] = ['quvana', 'admin', 'yonetici', 'destek', 'resmi', 'official', 'sistem', 'kart', 'www', 'api', 'test'];
export const BAGLANTI_SINIRI = 200;

export function kartAdiDuzelt(ad: string): string {
  return ad
    .trim()
    .toLowerCase()
    .replace(/[^a-z0-9._-]/g, '')
    .slice(0, 24);
}

export function kartAdiDenetle(ad: string): string | null {
  if (ad.length < 3) return 'Kart adı en az 3 karakter olmalı.';
  if (!KART_ADI_KALIBI.test(ad)) return 'Sadece küçük harf, rakam, nokta, alt çizgi ve tire.';
  if (AYRILMIS_ADLAR.includes(ad) || ad.startsWith('quvana')) return 'Bu ad ayrılmış, başka bir ad seç.';
  return null;
}

// The backend's keys cannot hold ".", which card names may: it is stored as "," (never in a name).
export const kartBelgeYolu = (ad: string) => `kartlar/${ad.replace(/\./g, ',')}`;

export const kartAdresi = (ad: string) => `${adresler.site}/?kart=${encodeURIComponent(ad)}`;

// The card-name reader is the root switch's own.
export { kartAdiOku as kartSorgusu } from '../../platform/kokSecim';

export interface KartTemasi {
  id: string;
  ad: string;
  vurgu: string;
  arka: string;
}

export const KART_TEMALARI: readonly KartTemasi[] = [
  {
    id: 'gece',
    ad: 'Gece',
    arka: 'radial-gradient(1200px 600px at 20% 10%, #2a1d4a 0%, transparent 60%), radial-gradient(900px 500px at 85% 90%, #0f2a3d 0%, transparent 60%), #08070d',
    vurgu: '#a78bfa',
  },
  {
    id: 'alev',
    ad: 'Alev',
    arka: 'radial-gradient(1000px 600px at 50% 110%, #7a1d05 0%, transparent 60%), radial-gradient(700px 400px at 10% 0%, #3d1408 0%, transparent 60%), #0d0705',
    vurgu: '#ff8a3d',
  },
  {
    id: 'okyanus',
    ad: 'Okyanus',
    arka: 'radial-gradient(1100px 700px at 80% 0%, #0b3b5c 0%, transparent 60%), radial-gradient(800px 500px at 0% 100%, #052a33 0%, transparent 60%), #04090d',
    vurgu: '#4dd0ff',
  },
  {
    id: 'neon',
    ad: 'Neon',
    arka: 'radial-gradient(900px 500px at 15% 20%, #4a0d4f 0%, transparent 60%), radial-gradient(900px 500px at 85% 80%, #0d3d4f 0%, transparent 60%), #07050b',
    vurgu: '#ff4dd8',
  },
  {
    id: 'gun-batimi',
    ad: 'Gün Batımı',
    arka: 'linear-gradient(160deg, #2b1033 0%, #6b2140 45%, #c2543a 80%, #f0a04b 100%)',
    vurgu: '#ffd27a',
  },
];

export const kartTemasi = (id: unknown) => KART_TEMALARI.find((t) => t.id === id) ?? KART_TEMALARI[0];

export type BaglantiTuru = 'spotify' | 'youtube' | 'instagram' | 'soundcloud' | 'tiktok' | 'site';

export const BAGLANTI_TURLERI: Record<BaglantiTuru, { ad: string; hostlar: string[] | null; ornek: string }> = {
  spotify: { ad: 'Spotify', hostlar: ['open.spotify.com'], ornek: 'https://open.spotify.com/artist/…' },
  youtube: {
    ad: 'YouTube',
    hostlar: ['youtube.com', 'www.youtube.com', 'm.youtube.com', 'youtu.be'],
    ornek: 'https://youtube.com/@…',
  },
  instagram: { ad: 'Instagram', hostlar: ['instagram.com', 'www.instagram.com'], ornek: 'https://instagram.com/…' },
  soundcloud: {
    ad: 'SoundCloud',
    hostlar: ['soundcloud.com', 'www.soundcloud.com', 'on.soundcloud.com'],
    ornek: 'https://soundcloud.com/…',
  },
  tiktok: { ad: 'TikTok', hostlar: ['tiktok.com', 'www.tiktok.com'], ornek: 'https://tiktok.com/@…' },
  site: { ad: 'Web Sitesi', hostlar: null, ornek: 'https://…' },
};
export const BAGLANTI_SIRASI = Object.keys(BAGLANTI_TURLERI) as BaglantiTuru[];

// The normalised link, or null when it is not acceptable for its kind.
export function baglantiDenetle(tur: BaglantiTuru, ham: unknown): string | null {
  if (typeof ham !== 'string') return null;
  const metin = ham.trim();
  if (!metin || metin.length > BAGLANTI_SINIRI) return null;
  let u: URL;
  try {
    u = new URL(metin);
  } catch {
    return null;
  }
  if (u.protocol !== 'https:' || u.username || u.password) return null;
  const t = BAGLANTI_TURLERI[tur];
  if (!t) return null;
  if (t.hostlar && !t.hostlar.includes(u.hostname.toLowerCase())) return null;
  return u.toString();
}

export interface KartKaydi {
  uid: string;
  ad: string;
  avatar: string;
  bio: string;
  enstrumanlar: string[];
  efekt: string;
  tema: string;
  baglantilar: Partial<Record<BaglantiTuru, string>>;
}

const metin = (x: unknown) => (typeof x === 'string' ? x : '');

// What the editor hands over: instruments as the profile's list string.
export interface KartGirdisi extends Omit<KartKaydi, 'enstrumanlar'> {
  enstrumanlar: string | readonly string[];
}

export function kartKaydiKur(k: KartGirdisi): KartKaydi {
  const ad = metin(k.ad).trim();
  const avatar = metin(k.avatar);
  const ham = typeof k.enstrumanlar === 'string' ? k.enstrumanlar.split(',') : (k.enstrumanlar ?? []);
  const baglantilar: KartKaydi['baglantilar'] = {};
  for (const tur of BAGLANTI_SIRASI) {
    const b = baglantiDenetle(tur, k.baglantilar?.[tur]);
    if (b) baglantilar[tur] = b;
  }
  return {
    uid: k.uid,
    ad: ad.slice(0, 40) || 'Müzisyen',
    avatar: avatar.startsWith('https://') && avatar.length <= 1000 ? avatar : '',
    bio: metin(k.bio).trim().slice(0, 300),
    enstrumanlar: ham
      .map((e) => metin(e).trim().slice(0, 40))
      .filter((e) => e && e !== '(Yok)')
      .slice(0, 8),
    efekt: metin(k.efekt).slice(0, 20) || 'yok',
    tema: kartTemasi(k.tema).id,
    baglantilar,
  };
}

export function kartKaydiOku(v: unknown): KartKaydi | null {
  if (!v || typeof v !== 'object') return null;
  const o = v as Record<string, unknown>;
  if (typeof o.uid !== 'string' || !o.uid) return null;
  const b = o.baglantilar && typeof o.baglantilar === 'object' ? (o.baglantilar as Record<string, unknown>) : {};
  const baglantilar: KartKaydi['baglantilar'] = {};
  for (const tur of BAGLANTI_SIRASI) if (typeof b[tur] === 'string') baglantilar[tur] = b[tur] as string;
  return kartKaydiKur({
    uid: o.uid,
    ad: metin(o.ad),
    avatar: metin(o.avatar),
    bio: metin(o.bio),
    enstrumanlar: Array.isArray(o.enstrumanlar) ? o.enstrumanlar.filter((e): e is string => typeof e === 'string') : [],
    efekt: metin(o.efekt),
    tema: metin(o.tema),
    baglantilar,
  });
}
