// The development route: `?ekran=<name>` opens one screen by itself (the screen rig and
// `make run EKRAN=<name>` use it). Off in release builds unless a build setting asks.
const ortam = (import.meta.env ?? {}) as Record<string, string | boolean | undefined>;

export interface GelistirmeAyari {
  acik: boolean;
  // The screen a build opens whatever the address says (make run EKRAN=<name>).
  sabit: string | null;
}

export const gelistirmeAyari: GelistirmeAyari = {
  acik: ortam.DEV === true || ortam.VITE_QUVANA_GELISTIRME === '1' || Boolean(ortam.VITE_QUVANA_EKRAN),
  sabit: typeof ortam.VITE_QUVANA_EKRAN === 'string' && ortam.VITE_QUVANA_EKRAN ? ortam.VITE_QUVANA_EKRAN : null,
};

const AD = /^[a-z0-9-]{1,40}$/;

const cercevede = () => typeof window !== 'undefined' && window.top !== window;

// The screen the address (or the build) names; null outside development or for no screen. The
// build's screen is the window's own: a page framed inside it (the advertisement stage frames the
// app) opens what its address says.
export function gelistirmeEkrani(arama: string, ayar: GelistirmeAyari = gelistirmeAyari, cerceveli = cercevede()): string | null {
  if (!ayar.acik) return null;
  const ad = new URLSearchParams(arama).get('ekran') ?? (cerceveli ? null : ayar.sabit);
  return ad !== null && AD.test(ad) ? ad : null;
}
