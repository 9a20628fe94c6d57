// The online probe behind the connectivity screen.
import { adresler } from '../../arka/adresler';

// Any answer means online; only a network error means offline.
export async function baglantiYokla(getir: typeof fetch = fetch): Promise<boolean> {
  try {
    await getir(`${adresler.site}/favicon.ico?_=${Date.now()}`, { mode: 'no-cors', cache: 'no-store' });
    return true;
  } catch {
    return false;
  }
}
