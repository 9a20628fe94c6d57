// The video site's search and details through the API worker, with the user's token.
import { uclar } from '../../arka/adresler';
import { aktifKullanici } from '../../ortak/uzak/oturum';
import { siraOku, type SiraOgesi } from './medya';

export const ARAMA_ULASILAMADI = 'Arama servisine ulaşılamadı.';

async function getir(adres: string): Promise<unknown> {
  const k = aktifKullanici();
  const jeton = k ? await k.idJetonu() : null;
  let r: Response;
  try {
    r = await fetch(adres, { headers: jeton ? { Authorization: `Bearer ${jeton}` } : {} });
  } catch {
    throw new Error(ARAMA_ULASILAMADI);
  }
  let j: unknown = null;
  try {
    j = await r.json();
  } catch {
    j = null;
  }
  // a worker's own refusal carries a text; anything else that is not an answer means no service
  const hata = j && typeof j === 'object' && 'error' in j ? (j as { error: unknown }).error : undefined;
  if (typeof hata === 'string' && hata) return j;
  if (!r.ok || j === null) throw new Error(ARAMA_ULASILAMADI);
  return j;
}

// The found items; an error answer throws its text.
export async function videoAra(q: string): Promise<SiraOgesi[]> {
  const j = await getir(uclar.ytSearch(q));
  if (j && typeof j === 'object' && !Array.isArray(j) && 'error' in j) {
    const e = (j as { error: unknown }).error;
    throw new Error(typeof e === 'string' && e ? e : 'Arama başarısız');
  }
  return siraOku(j);
}

export async function videoAyrintisi(id: string): Promise<SiraOgesi | null> {
  const j = await getir(uclar.ytDetails(id));
  return siraOku([j])[0] ?? null;
}
