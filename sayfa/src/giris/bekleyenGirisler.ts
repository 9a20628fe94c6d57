// What the address brings for after the sign-in: an invitation or a voice link is taken out
// of the address while nobody is signed in and waits in session storage; the main screen's
// invitation entries (`topluluk/kancalar.ts`) act on it once someone is.
import { useEffect } from 'react';
import { toast } from 'sonner';
import { hostKind } from '../platform/ortam';

export const BEKLEYEN_DAVET = 'quvana_bekleyen_davet';
export const BEKLEYEN_SES = 'quvana_bekleyen_ses';
export const KIMLIK = /^[A-Za-z0-9_-]{1,128}$/;

export function adrestenAl(ad: string): string | null {
  const adres = new URL(window.location.href);
  const v = adres.searchParams.get(ad);
  if (v === null) return null;
  adres.searchParams.delete(ad);
  window.history.replaceState(null, '', adres.toString());
  return v;
}

// Signed out: an invitation or a voice link in the address waits in session storage for
// the sign-in (the address loses it, so a reload does not ask again).
export function useBekleyenGirisler(oturumYok: boolean): void {
  useEffect(() => {
    if (!oturumYok) return;
    const davet = adrestenAl('davet');
    if (davet) {
      sessionStorage.setItem(BEKLEYEN_DAVET, davet);
      if (hostKind === 'web') toast.info('Bir topluluğa davet edildin. Katılmak için giriş yap ya da hesap oluştur.', { duration: 8000 });
    }
    sesParametresiniSakla();
  }, [oturumYok]);
}

export function sesParametresiniSakla(): void {
  const oda = new URL(window.location.href).searchParams.get('ses');
  if (oda === null) return;
  adrestenAl('ses');
  const t = adrestenAl('t') ?? 'home';
  if (KIMLIK.test(oda) && KIMLIK.test(t)) sessionStorage.setItem(BEKLEYEN_SES, JSON.stringify({ oda, topluluk: t }));
}
