// Profile card rules: names, themes, links and the stored record.
import { adresler } from '../../arka/adresler';

export const KART_ADI = /^[a-z0-9._-]{3,24}$/;
const AYRILMIS = new Set(['quvana', 'admin', 'yonetici', 'destek', 'resmi', 'official', 'sistem', 'kart', 'www', 'api', 'test']);

export function kartAdiDuzelt(ad: string): string {
  return ad
    .trim()
    .toLowerCase()
    .replace(/[^a-z0-9._-]/g, '')
    .slice(0, 24);
}

export function kartAdiDenetle(ad: string): string | null {
  if (ad.length < 3) return 'Kart adı en az 3 karakter olmalı.';
  if (!KART_ADI.test(ad)) return 'Sadece küçük harf, rakam, nokta, alt çizgi ve tire.';
  if (AYRILMIS.has(ad) || ad.startsWith('quvana')) return 'Bu ad ayrılmış, başka bir ad seç.';
  return null;
}

export const kartBaglantisi = (ad: string) => `${adresler.site}/?kart=${encodeURIComponent(ad)}`;

// The card-name reader is the root switch's own.
export { kartAdiOku } from '../../platform/kokSecim';

export interface KartTemasi {
  id: string;
  ad: string;
  vurgu: string;
  arka: string;
}

const radyal = (a: string, b: string) =>
  `radial-gradient(circle at 20% 10%, ${a}55, transparent 55%), radial-gradient(circle at 85% 90%, ${b}44, transparent 60%), #0b0b12`;

export const KART_TEMALARI: readonly KartTemasi[] = [
  { id: 'gece', ad: 'Gece', vurgu: '#a78bfa', arka: radyal('#a78bfa', '#312e81') },
  { id: 'alev', ad: 'Alev', vurgu: '#ff8a3d', arka: radyal('#ff8a3d', '#7f1d1d') },
  { id: 'okyanus', ad: 'Okyanus', vurgu: '#4dd0ff', arka: radyal('#4dd0ff', '#0c4a6e') },
  { id: 'neon', ad: 'Neon', vurgu: '#ff4dd8', arka: radyal('#ff4dd8', '#3b0764') },
  {
    id: 'gun-batimi',
    ad: 'Gün Batımı',
    vurgu: '#ffd27a',
    arka: 'linear-gradient(160deg, #2b1033, #6b2140, #c2543a, #f0a04b)',
  },
];

export const kartTemasi = (id: unknown) => KART_TEMALARI.find((t) => t.id === id) ?? KART_TEMALARI[0];

export type BaglantiTuru = 'spotify' | 'youtube' | 'instagram' | 'soundcloud' | 'tiktok' | 'site';

export const BAGLANTI_TURLERI: Record<BaglantiTuru, { ad: string; hostlar: string[] | null }> = {
  spotify: { ad: 'Spotify', hostlar: ['open.spotify.com'] },
  youtube: { ad: 'YouTube', hostlar: ['youtube.com', 'www.youtube.com', 'm.youtube.com', 'youtu.be'] },
  instagram: { ad: 'Instagram', hostlar: ['instagram.com', 'www.instagram.com'] },
  soundcloud: { ad: 'SoundCloud', hostlar: ['soundcloud.com', 'www.soundcloud.com', 'on.soundcloud.com'] },
  tiktok: { ad: 'TikTok', hostlar: ['tiktok.com', 'www.tiktok.com'] },
  site: { ad: 'Web Sitesi', hostlar: null },
};

// The normalised link, or null when it is not acceptable for its kind.
export function kartBaglantisiDenetle(tur: BaglantiTuru, ham: unknown): string | null {
  if (typeof ham !== 'string') return null;
  const metin = ham.trim();
  if (!metin || metin.length > 200) return null;
  let u: URL;
  try {
    u = new URL(metin);
  } catch {
    return null;
  }
  if (u.protocol !== 'https:' || u.username || u.password) return null;
  const hostlar = BAGLANTI_TURLERI[tur]?.hostlar;
  if (hostlar && !hostlar.includes(u.hostname.toLowerCase())) return null;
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

export function kartKaydiDuzelt(k: KartKaydi): KartKaydi {
  const avatar = k.avatar.startsWith('https:') && k.avatar.length <= 1000 ? k.avatar : '';
  const baglantilar: KartKaydi['baglantilar'] = {};
  for (const tur of Object.keys(BAGLANTI_TURLERI) as BaglantiTuru[]) {
    const b = kartBaglantisiDenetle(tur, k.baglantilar?.[tur]);
    if (b) baglantilar[tur] = b;
  }
  return {
    uid: k.uid,
    ad: k.ad.slice(0, 40) || 'Müzisyen',
    avatar,
    bio: k.bio.trim().slice(0, 300),
    enstrumanlar: k.enstrumanlar
      .map((e) => e.trim().slice(0, 40))
      .filter((e) => e && e !== '(Yok)')
      .slice(0, 8),
    efekt: k.efekt.slice(0, 20) || 'yok',
    tema: kartTemasi(k.tema).id,
    baglantilar,
  };
}

export function kartKaydiOku(v: unknown): KartKaydi | null {
  if (!v || typeof v !== 'object') return null;
  const o = v as Record<string, unknown>;
  if (typeof o.uid !== 'string' || !o.uid) return null;
  const b = o.baglantilar && typeof o.baglantilar === 'object' ? (o.baglantilar as Record<string, unknown>) : {};
  return kartKaydiDuzelt({
    uid: o.uid,
    ad: metin(o.ad),
    avatar: metin(o.avatar),
    bio: metin(o.bio),
    enstrumanlar: Array.isArray(o.enstrumanlar) ? o.enstrumanlar.filter((e): e is string => typeof e === 'string') : [],
    efekt: metin(o.efekt),
    tema: metin(o.tema),
    baglantilar: Object.fromEntries(Object.entries(b).filter(([, x]) => typeof x === 'string')) as KartKaydi['baglantilar'],
  });
}
