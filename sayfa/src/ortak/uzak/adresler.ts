// Addresses of the remote services. They are build settings (VITE_QUVANA_*), and default
// to the local quvana-sunucu so that a fresh checkout runs on one machine.

const ortam = (import.meta.env ?? {}) as Record<string, string | undefined>;
const YEREL = 'http://127.0.0.1:7850';

const sondanEgikSil = (s: string) => s.replace(/\/+$/, '');

export const adresler = {
  site: sondanEgikSil(ortam.VITE_QUVANA_SITE ?? YEREL),
  karaokeSite: sondanEgikSil(ortam.VITE_QUVANA_KARAOKE_SITE ?? YEREL),
  api: sondanEgikSil(ortam.VITE_QUVANA_API ?? YEREL),
  dosya: sondanEgikSil(ortam.VITE_QUVANA_DOSYA ?? YEREL),
  // Earlier API worker origins still found in stored upload addresses: the older one and the current API base.
  eskiApiler: [ortam.VITE_QUVANA_ESKI_API, ortam.VITE_QUVANA_API ?? YEREL]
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

// WebSocket address of the realtime database (the backend set-up may replace it).
let rtdbAdresi = ortam.VITE_QUVANA_RTDB ?? YEREL.replace(/^http/, 'ws');
export function rtdbAdresiAyarla(adres: string): void {
  rtdbAdresi = adres;
}
export const rtdbAdresiOku = () => rtdbAdresi;

const YEREL_MAKINE = new Set(['127.0.0.1', 'localhost', '[::1]']);

// The gate runs beside the realtime database: only over TLS, or on this machine's loopback
// (the embedded default server), so that id tokens never cross a network in the clear.
export function gateBase(adres: string = rtdbAdresi): string | null {
  try {
    const u = new URL(adres);
    if (u.protocol === 'wss:') return `https://${u.host}`;
    if (u.protocol === 'ws:' && YEREL_MAKINE.has(u.hostname)) return `http://${u.host}`;
  } catch {
    // not an address: no gate
  }
  return null;
}
