// Addresses of the remote services. They are build settings (VITE_QUVANA_*), and default
// to the local quvana-sunucu so that a fresh checkout runs on one machine.

const ortam = (import.meta.env ?? {}) as Record<string, string | undefined>;
const YEREL = 'http://127.0.0.1:8787';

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
