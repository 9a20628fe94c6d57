// The online probe behind the connectivity screen.
import { adresler } from '../../arka/adresler';

// The site and the backend it talks to: on a machine whose only network is loopback the
// browser calls itself offline, yet a backend on this machine still answers.
const yoklanacaklar = () => [...new Set([adresler.site, adresler.arka])];

// Any answer from either means online; only network errors from both mean offline.
export async function baglantiYokla(getir: typeof fetch = fetch, kokenler: string[] = yoklanacaklar()): Promise<boolean> {
  for (const koken of kokenler) {
    try {
      await getir(`${koken}/favicon.ico?_=${Date.now()}`, { mode: 'no-cors', cache: 'no-store' });
      return true;
    } catch {
      // the next one may answer
    }
  }
  return false;
}
