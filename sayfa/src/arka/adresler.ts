// Addresses of the outside services, in one place. They are build settings (VITE_QUVANA_*)
// and default to the local quvana-sunucu, so a fresh checkout runs on one machine.
const ortam = (import.meta.env ?? {}) as Record<string, string | undefined>;

export const YEREL_SUNUCU = 'http://127.0.0.1:7850';
const sondanEgikSil = (s: string) => s.replace(/\/+$/, '');
const wsBicimi = (http: string) => http.replace(/^http/, 'ws');

const arka = sondanEgikSil(ortam.VITE_QUVANA_ARKA ?? YEREL_SUNUCU);

export const adresler = {
  // The backend facade's server: accounts over HTTP, the tree database over a WebSocket.
  arka,
  agac: ortam.VITE_QUVANA_RTDB ?? wsBicimi(arka) + '/agac',
  site: sondanEgikSil(ortam.VITE_QUVANA_SITE ?? arka),
  karaokeSite: sondanEgikSil(ortam.VITE_QUVANA_KARAOKE_SITE ?? arka),
  api: sondanEgikSil(ortam.VITE_QUVANA_API ?? arka),
  dosya: sondanEgikSil(ortam.VITE_QUVANA_DOSYA ?? arka),
  // The synced-lyrics search service (its "/api/search") and the karaoke analysis server ("/analiz").
  sozArama: sondanEgikSil(ortam.VITE_QUVANA_SOZ_ARAMA ?? arka),
  karaokeAnaliz: sondanEgikSil(ortam.VITE_QUVANA_KARAOKE_ANALIZ ?? arka),
  // Earlier API worker origins still found in stored upload addresses: the older one and the current API base.
  // A cross-origin proxy answering a page's HTML as the "contents" field (link previews); none: no previews.
  onizlemeVekili: sondanEgikSil(ortam.VITE_QUVANA_ONIZLEME_VEKILI ?? ''),
  // The landing page's display web font (a stylesheet address) and the store listing; none: left out.
  webFont: ortam.VITE_QUVANA_WEB_FONT ?? '',
  magaza: ortam.VITE_QUVANA_MAGAZA ?? '',
  // An identicon service for group pictures ("{seed}" marks where the group id goes); none: drawn locally.
  identicon: ortam.VITE_QUVANA_IDENTICON ?? '',
  // The music-streaming service: only its maker can run it, so none of these has a default;
  // without the authorisation page and the Web API the link says it is not configured.
  spotify: {
    yetki: ortam.VITE_QUVANA_SPOTIFY_YETKI ?? '',
    api: sondanEgikSil(ortam.VITE_QUVANA_SPOTIFY_API ?? ''),
    panel: ortam.VITE_QUVANA_SPOTIFY_PANEL ?? '',
    istemci: (ortam.VITE_QUVANA_SPOTIFY_ISTEMCI ?? '').trim(),
    reddedilen: (ortam.VITE_QUVANA_SPOTIFY_REDDEDILEN ?? '').trim().toLowerCase(),
  },
  eskiApiler: [ortam.VITE_QUVANA_ESKI_API, ortam.VITE_QUVANA_API ?? arka]
    .filter((x): x is string => Boolean(x))
    .map(sondanEgikSil),
};

export function sitePath(yol: string): string {
  return `${adresler.site}/${yol.replace(/^\/+/, '')}`;
}

export const uclar = {
  turn: () => `${adresler.api}/turn`,
  upload: () => `${adresler.api}/upload`,
  ytSearch: (q: string) => `${adresler.api}/yt-search?q=${encodeURIComponent(q)}`,
  ytDetails: (id: string) => `${adresler.api}/yt-details?id=${encodeURIComponent(id)}`,
  dosyaVekili: (yol: string) => `${adresler.dosya}/dosya/${yol}`,
  gunluk: () => `${adresler.site}/gunluk`,
};

// Tests point the tree database elsewhere to steer the gate.
export function rtdbAdresiAyarla(adres: string): void {
  adresler.agac = adres;
}
export const rtdbAdresiOku = () => adresler.agac;

const YEREL_MAKINE = new Set(['127.0.0.1', 'localhost', '[::1]']);

// An address fit to store and load: https, or plain http on this machine's loopback (the
// embedded default server has no TLS).
export function guvenliAdres(adres: string): boolean {
  try {
    const u = new URL(adres);
    return u.protocol === 'https:' || (u.protocol === 'http:' && YEREL_MAKINE.has(u.hostname));
  } catch {
    return false;
  }
}

// The gate runs beside the realtime database: only over TLS, or on this machine's loopback
// (the embedded default server), so that id tokens never cross a network in the clear.
export function gateBase(adres: string = adresler.agac): string | null {
  try {
    const u = new URL(adres);
    if (u.protocol === 'wss:') return `https://${u.host}`;
    if (u.protocol === 'ws:' && YEREL_MAKINE.has(u.hostname)) return `http://${u.host}`;
  } catch {
    // not an address: no gate
  }
  return null;
}
