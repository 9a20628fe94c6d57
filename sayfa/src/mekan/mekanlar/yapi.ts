// Short constructors for the built-in venue tables.
import type { Alan, Bolum, Kapi } from '../model';

type BolumEki = Omit<Partial<Bolum>, 'id' | 'tur' | 'ad' | 'zemin' | 'x' | 'y' | 'w' | 'h'>;

export function bolum(id: string, tur: Bolum['tur'], ad: string, zemin: Bolum['zemin'], x: number, y: number, w: number, h: number, ek: BolumEki = {}): Bolum {
  return { id, tur, ad, zemin, x, y, w, h, alanlar: [], dekor: [], ...ek };
}

export function alan(tur: Alan['tur'], x: number, y: number, w: number, h: number, yukseklik = 0, engel = false, ek: Partial<Alan> = {}): Alan {
  return { tur, x, y, w, h, yukseklik, engel, ...ek };
}

// A raised block people walk around: bar counter, technical desk, ticket point.
export const tezgah = (tur: 'barTezgahi' | 'teknikMasa' | 'biletNoktasi', x: number, y: number, w: number, h = 1) => alan(tur, x, y, w, h, 1, true);

export const merdiven = (x: number, y: number, w: number, h: number, yukseklik: number, yukari: Alan['yukari'], taban = 0) =>
  alan('merdiven', x, y, w, h, yukseklik, false, { yukari, taban });

export function kapi(a: string, b: string, eksen: 'x' | 'y', cizgi: number, bas: number, son: number, denetim: Kapi['denetim'] = 'serbest'): Kapi {
  return { a, b, eksen, cizgi, bas, son, denetim };
}
