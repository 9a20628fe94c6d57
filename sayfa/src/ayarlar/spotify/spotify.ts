// The music-service link's rules: which client id is used, the PKCE values, the
// authorisation address, where tokens are kept and when they are refreshed, and the
// explanation of an error. The shell listens on the loopback address and exchanges the code.
import { adresler } from '../../arka/adresler';
import type { AyarDeposu } from '../../ortak/depo';

export const SPOTIFY_PORTU = 7842;
export const SPOTIFY_YONLENDIRME = 'http://127.0.0.1:7842';
export const SPOTIFY_KAPSAMI = 'user-read-currently-playing user-read-playback-state';

export const SPOTIFY_ANAHTARLARI = {
  istemci: 'spotify_client_id',
  erisim: 'spotify_access_token',
  yenileme: 'spotify_refresh_token',
  bitis: 'spotify_token_expires',
  yeniGeldi: 'spotify_token_just_received',
} as const;

export interface SpotifyAyari {
  yetki: string; // authorisation page
  api: string; // Web API base
  panel: string; // developer dashboard
  istemci: string; // the app's own client id
  reddedilen: string; // an id never used, shown or saved
}

export const spotifyAyari = (): SpotifyAyari => adresler.spotify;

// The link works only where this build knows the service's authorisation page and Web API.
export const spotifyYapilandirildi = (a: SpotifyAyari = spotifyAyari()) => a.yetki !== '' && a.api !== '';

export const spotifyKimligiGecerli = (t: string) => /^[0-9a-f]{32}$/i.test(t.trim());

export const spotifyKimligiReddedilen = (t: string, a: SpotifyAyari = spotifyAyari()) =>
  a.reddedilen !== '' && t.trim().toLowerCase() === a.reddedilen;

// The first run of exactly 32 hexadecimal characters (not part of a longer run) that is not refused.
export function spotifyKimligiBul(t: string, a: SpotifyAyari = spotifyAyari()): string | null {
  for (const m of String(t ?? '').matchAll(/[0-9a-f]+/gi)) {
    if (m[0].length === 32 && !spotifyKimligiReddedilen(m[0], a)) return m[0].toLowerCase();
  }
  return null;
}

export function spotifyKimligi(depo: AyarDeposu, a: SpotifyAyari = spotifyAyari()): string {
  const kendi = depo.oku(SPOTIFY_ANAHTARLARI.istemci) ?? '';
  if (spotifyKimligiGecerli(kendi) && !spotifyKimligiReddedilen(kendi, a)) return kendi.trim();
  return a.istemci;
}

export function spotifyKimligiAlani(depo: AyarDeposu, a: SpotifyAyari = spotifyAyari()): string {
  const kendi = depo.oku(SPOTIFY_ANAHTARLARI.istemci) ?? '';
  return spotifyKimligiReddedilen(kendi, a) ? '' : kendi;
}

function base64url(b: Uint8Array): string {
  let s = '';
  for (const x of b) s += String.fromCharCode(x);
  return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

export function pkceRastgele(n = 32): string {
  const b = new Uint8Array(n);
  crypto.getRandomValues(b);
  return base64url(b);
}

export async function pkceOzeti(dogrulayici: string): Promise<string> {
  const ozet = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(dogrulayici));
  return base64url(new Uint8Array(ozet));
}

// Parameters in the order the service documents; a blank is "%20", never "+".
export function yetkiAdresi(yetki: string, p: { istemci: string; ozet: string; durum: string }): string {
  const q = new URLSearchParams([
    ['client_id', p.istemci],
    ['response_type', 'code'],
    ['redirect_uri', SPOTIFY_YONLENDIRME],
    ['code_challenge_method', 'S256'],
    ['code_challenge', p.ozet],
    ['state', p.durum],
    ['scope', SPOTIFY_KAPSAMI],
  ]);
  return `${yetki}?${q.toString().replace(/\+/g, '%20')}`;
}

export interface JetonYaniti {
  access_token?: unknown;
  expires_in?: unknown;
  refresh_token?: unknown;
}

// A response without a refresh token keeps the stored one.
export function spotifyJetonKaydet(depo: AyarDeposu, y: JetonYaniti | null | undefined, simdi = Date.now()): string | null {
  if (!y || typeof y.access_token !== 'string' || !y.access_token) return null;
  const omur = typeof y.expires_in === 'number' && y.expires_in > 0 ? y.expires_in : 3600;
  depo.yaz(SPOTIFY_ANAHTARLARI.erisim, y.access_token);
  depo.yaz(SPOTIFY_ANAHTARLARI.bitis, String(simdi + omur * 1000));
  if (typeof y.refresh_token === 'string' && y.refresh_token) depo.yaz(SPOTIFY_ANAHTARLARI.yenileme, y.refresh_token);
  return y.access_token;
}

export function spotifyJetonSil(depo: AyarDeposu): void {
  depo.yaz(SPOTIFY_ANAHTARLARI.erisim, null);
  depo.yaz(SPOTIFY_ANAHTARLARI.yenileme, null);
  depo.yaz(SPOTIFY_ANAHTARLARI.bitis, null);
}

export const spotifyBagliMi = (depo: AyarDeposu) =>
  !!depo.oku(SPOTIFY_ANAHTARLARI.erisim) || !!depo.oku(SPOTIFY_ANAHTARLARI.yenileme);

export interface TazelemeOrtami {
  depo: AyarDeposu;
  web: boolean; // the plain browser host has no shell to refresh through
  cagir: (komut: string, arg: Record<string, unknown>) => Promise<unknown>;
  ayar?: SpotifyAyari;
  simdi?: () => number;
}

export async function spotifyJetonTazele(o: TazelemeOrtami): Promise<string | null> {
  const yenileme = o.depo.oku(SPOTIFY_ANAHTARLARI.yenileme);
  if (!yenileme || o.web) return null;
  try {
    const y = await o.cagir('spotify_refresh_token', { clientId: spotifyKimligi(o.depo, o.ayar), refreshToken: yenileme });
    return spotifyJetonKaydet(o.depo, y as JetonYaniti, (o.simdi ?? Date.now)());
  } catch (e) {
    console.warn('>>> [spotify] jeton tazelenemedi:', e);
    return null;
  }
}

// A token still good for a minute, else a refreshed one.
export async function spotifyJetonu(o: TazelemeOrtami): Promise<string | null> {
  const erisim = o.depo.oku(SPOTIFY_ANAHTARLARI.erisim);
  const bitis = Number(o.depo.oku(SPOTIFY_ANAHTARLARI.bitis));
  if (erisim && Number.isFinite(bitis) && (o.simdi ?? Date.now)() < bitis - 60_000) return erisim;
  return spotifyJetonTazele(o);
}

export function spotifyHataAciklamasi(hata: string): string {
  const h = hata.toLowerCase();
  if (h.includes('not registered') || h.includes('user may not be registered'))
    return "Spotify uygulaması Development mode'da ve hesabın izinli listede değil. Panelde User Management bölümüne bu Spotify hesabının e-postasını ekle.";
  if (h.includes('invalid client') || h.includes('client_id'))
    return "Spotify bu Client ID'yi tanımıyor. Panelde uygulamanın hâlâ var olduğunu ve kimliği doğru kopyaladığını kontrol et.";
  if (h.includes('redirect')) return `Panelde kayıtlı Redirect URI eşleşmiyor. Tam olarak ${SPOTIFY_YONLENDIRME} yazmalı.`;
  if (h.includes('access_denied')) return 'İzin verilmedi. Spotify ekranında "Agree" demen gerekiyor.';
  if (h.includes('invalid_grant')) return 'Yetkilendirme kodu geçersiz ya da süresi geçmiş. Yeniden dene.';
  return hata;
}

// Minutes and two-digit seconds.
export function dakikaSaniye(ms: number): string {
  const s = Math.max(0, Math.floor(ms / 1000));
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}
