// The root view switch: which screen the query selects at load.

export type Ekran =
  | { tur: 'kart'; ad: string }
  | { tur: 'konser'; davet: string }
  | { tur: 'iz' }
  | { tur: 'fener' }
  | { tur: 'reklam' }
  | { tur: 'vitrin_ana' }
  | { tur: 'vitrin_ayarlar' }
  | { tur: 'vitrin_oda' }
  | { tur: 'tur' }
  | { tur: 'karakter' }
  | { tur: 'atolye' }
  | { tur: 'dekor' }
  | { tur: 'copadam' }
  | { tur: 'mekan' }
  | { tur: 'pixelroom' }
  | { tur: 'mobilkabuk' }
  | { tur: 'mobiloda' }
  | { tur: 'daw'; oda: boolean; testSesi: boolean }
  | { tur: 'ana' };

const KART_ADI = /^[a-z0-9._-]{3,24}$/;
const DAVET = /^[A-Za-z0-9._-]{1,512}$/;

export function kartAdiOku(q: URLSearchParams): string | null {
  const ad = q.get('kart');
  return ad !== null && KART_ADI.test(ad) ? ad : null;
}

export function konserDavetiOku(q: URLSearchParams): string | null {
  const d = q.get('konser');
  return d !== null && DAVET.test(d) ? d : null;
}

export function ekranSec(arama: string | URLSearchParams): Ekran {
  const q = typeof arama === 'string' ? new URLSearchParams(arama) : arama;
  const kart = kartAdiOku(q);
  if (kart) return { tur: 'kart', ad: kart };
  const davet = konserDavetiOku(q);
  if (davet) return { tur: 'konser', davet };
  if (q.has('iz')) return { tur: 'iz' };
  if (q.has('fener')) return { tur: 'fener' };
  if (q.has('reklam')) return { tur: 'reklam' };
  const vitrin = q.get('vitrin');
  if (vitrin === 'ana') return { tur: 'vitrin_ana' };
  if (vitrin === 'ayarlar') return { tur: 'vitrin_ayarlar' };
  if (vitrin === 'oda') return { tur: 'vitrin_oda' };
  for (const tur of ['tur', 'karakter', 'atolye', 'dekor', 'copadam', 'mekan', 'pixelroom', 'mobilkabuk', 'mobiloda'] as const) {
    if (q.has(tur)) return { tur };
  }
  if (q.has('daw')) return { tur: 'daw', oda: q.has('oda'), testSesi: q.has('ses') };
  return { tur: 'ana' };
}

// Screens drawn without the error boundary around them.
export function sinirsizMi(e: Ekran): boolean {
  return e.tur === 'pixelroom';
}
