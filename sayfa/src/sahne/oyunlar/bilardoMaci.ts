// A two-player billiards match over the table link: which message wins, and how the shooter
// judges its own shot once the balls rest.
import { beyaziGeriKoy, kalanToplar, konumlariOku, vur, type Top } from './bilardoFizik';

export interface BilardoMesaji {
  m: string;
  s: number;
  t: string;
  a?: [number, number];
  k: [number, number];
  r: number;
}

export const REKOR_ANAHTARI = 'quvana_bilardo_rekor_v1';

export function mesajYap(m: string, s: number, t: string, k: [number, number], r: number, atis?: [number, number]): BilardoMesaji {
  const mesaj: BilardoMesaji = { m, s, t, k, r };
  if (atis) mesaj.a = [Math.round(atis[0] * 1e4) / 1e4, Math.round(atis[1] * 1e3) / 1e3];
  return mesaj;
}

function mesajMi(y: unknown, macId: string): y is BilardoMesaji {
  const m = y as Partial<BilardoMesaji> | null;
  return (
    !!m &&
    typeof m === 'object' &&
    m.m === macId &&
    typeof m.s === 'number' &&
    Number.isFinite(m.s) &&
    typeof m.t === 'string' &&
    (m.a === undefined || (Array.isArray(m.a) && m.a.length === 2 && m.a.every(Number.isFinite)))
  );
}

/** The newest message of the current match: highest sequence, a shot winning a tie. */
export function mesajSec(adaylar: readonly unknown[], macId: string): BilardoMesaji | null {
  let en: BilardoMesaji | null = null;
  for (const y of adaylar) {
    if (!mesajMi(y, macId)) continue;
    if (!en || y.s > en.s || (y.s === en.s && y.a && !en.a)) en = y;
  }
  return en;
}

/**
 * The table a message describes, its shot already struck. The shooter replays its own message
 * through this too, so every client starts the shot from the same rounded positions.
 */
export function mesajdanMasa(mesaj: BilardoMesaji): Top[] | null {
  const toplar = konumlariOku(mesaj.t);
  if (toplar && mesaj.a) vur(toplar, mesaj.a[0], mesaj.a[1]);
  return toplar;
}

/** Whether a chosen message is newer than the last applied one. */
export function uygulanmali(
  secilen: BilardoMesaji,
  son: { s: number; atisli: boolean } | null,
  bekleyenAtis: boolean,
): boolean {
  if (!son) return true;
  return secilen.s > son.s || (secilen.s === son.s && !!secilen.a && !bekleyenAtis && !son.atisli);
}

export interface AtisKarari {
  skor: [number, number];
  sira: number;
  faul: boolean;
  girenler: number;
}

/** The shooter's verdict: pocketed balls score, the turn stays only after a clean pot. */
export function atisiDegerlendir(
  atan: number,
  oncekiTopSayisi: number,
  toplar: readonly Top[],
  skor: readonly [number, number],
): AtisKarari {
  const faul = toplar.some((t) => t.n === 0 && t.cepte);
  const girenler = Math.max(0, oncekiTopSayisi - kalanToplar(toplar));
  const yeni: [number, number] = [skor[0], skor[1]];
  yeni[atan] += girenler;
  return { skor: yeni, sira: girenler > 0 && !faul ? atan : 1 - atan, faul, girenler };
}

export function macSonucu(skor: readonly [number, number], benimSiram: number): 'berabere' | 'kazandin' | 'kaybettin' {
  if (skor[0] === skor[1]) return 'berabere';
  return (skor[0] > skor[1] ? 0 : 1) === benimSiram ? 'kazandin' : 'kaybettin';
}

/** The stored record after a cleared solo table, and whether this one set it. */
export function rekorGuncelle(rekor: number | null, vurus: number): { rekor: number; yeni: boolean } {
  return rekor === null || vurus < rekor ? { rekor: vurus, yeni: true } : { rekor, yeni: false };
}

export interface SoloBilardo {
  toplar: Top[];
  vurus: number;
  faul: number;
}

/** Once the balls rest on a solo table: a pocketed cue ball costs a foul and an extra shot. */
export function soloDinlenince(d: SoloBilardo): { faul: boolean; temiz: boolean } {
  const faul = d.toplar.some((t) => t.n === 0 && t.cepte);
  if (faul) {
    d.faul += 1;
    d.vurus += 1;
    beyaziGeriKoy(d.toplar);
  }
  return { faul, temiz: kalanToplar(d.toplar) === 0 };
}
