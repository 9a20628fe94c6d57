// A concert badge is written to the profile once and announced once per device: the ids
// already taken live in "quvana_rozet_alindi_v1" (the last 50).
import type { AyarDeposu } from '../ortak/depo';

export const ROZET_ANAHTARI = 'quvana_rozet_alindi_v1';
const EN_COK = 50;

export interface KonserRozeti {
  id: string;
  ad: string;
  rol: string;
}

export function alinanRozetler(depo: Pick<AyarDeposu, 'oku'>): string[] {
  try {
    const v: unknown = JSON.parse(depo.oku(ROZET_ANAHTARI) ?? '[]');
    return Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : [];
  } catch {
    return [];
  }
}

// Writes the badge unless this device took it already; answers the notice to show, or null.
// A failed write is logged and tried again next time.
export async function rozetAl(depo: Pick<AyarDeposu, 'oku' | 'yaz'>, r: KonserRozeti, yaz: () => Promise<void>): Promise<string | null> {
  const l = alinanRozetler(depo);
  if (l.includes(r.id)) return null;
  try {
    await yaz();
  } catch (e) {
    console.log('>>> [rozet] profile yazilamadi (Firestore kurali?):', e);
    return null;
  }
  const simdiki = alinanRozetler(depo);
  if (simdiki.includes(r.id)) return null;
  depo.yaz(ROZET_ANAHTARI, JSON.stringify([...simdiki, r.id].slice(-EN_COK)));
  return `Konser rozetin profiline eklendi: ${r.ad} · ${r.rol}`;
}
