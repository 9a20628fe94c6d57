// Which moving picture the hall shows: the loudest person's camera or shared screen, switched
// calmly (a clear lead held for a while, not too often); and the stage room's small motion laws.
// Pure; times in ms of a monotonic clock.

export type VideoTuru = 'kamera' | 'ekran';

export interface VideoAdayi {
  id: string;
  tur: VideoTuru;
  seviye: number;
}

export interface VideoSecimDurumu {
  secili: string | null;
  secildi: number;
  aday: string | null;
  adayBas: number;
}

export const BOS_SECIM: VideoSecimDurumu = { secili: null, secildi: 0, aday: null, adayBas: 0 };
export const GECIS_PAYI_DB = 6;
export const ONDE_KALMA_MS = 1500;
export const GECIS_ARALIGI_MS = 4000;
export const SOLMA_MS = 700;
export const DEGERLENDIRME_MS = 250;

export const videoAnahtari = (k: Pick<VideoAdayi, 'id' | 'tur'>) => `${k.tur}:${k.id}`;

/** The level on the 1..100 scale in decibels below full. */
export const seviyeDb = (seviye: number): number => 20 * Math.log10(Math.min(100, Math.max(1, Number.isFinite(seviye) ? seviye : 1)) / 100);

export function videoSec(d: VideoSecimDurumu, kaynaklar: readonly VideoAdayi[], simdi: number): VideoSecimDurumu {
  if (!kaynaklar.length) return d.secili === null && d.aday === null ? d : BOS_SECIM;
  // a shared screen always wins over cameras
  const ekranlar = kaynaklar.filter((k) => k.tur === 'ekran');
  const sayilan = ekranlar.length ? ekranlar : kaynaklar;
  const onde = sayilan.reduce((a, k) => (seviyeDb(k.seviye) > seviyeDb(a.seviye) ? k : a));
  const L = videoAnahtari(onde);
  const S = sayilan.find((k) => videoAnahtari(k) === d.secili);
  if (!S) return { secili: L, secildi: simdi, aday: null, adayBas: 0 };
  if (L === d.secili || seviyeDb(onde.seviye) - seviyeDb(S.seviye) < GECIS_PAYI_DB) return { ...d, aday: null, adayBas: 0 };
  const bas = d.aday === L ? d.adayBas : simdi;
  if (simdi - d.secildi >= GECIS_ARALIGI_MS && simdi - bas >= ONDE_KALMA_MS) return { secili: L, secildi: simdi, aday: null, adayBas: 0 };
  return { ...d, aday: L, adayBas: bas };
}

const sinirla = (v: number, a: number, b: number) => Math.min(b, Math.max(a, v));

export const yumusakBasamak = (x: number): number => {
  const t = sinirla(x, 0, 1);
  return t * t * (3 - 2 * t);
};

export interface Hareket {
  konum: number;
  hiz: number;
}

const IVME = 1.5;
const EN_HIZ = 0.6;

/** One step of a value in 0..1 moving towards a target: it speeds up, brakes in time and stops on it. */
export function hareketAdimi(d: Hareket, hedef: number, dt: number): Hareket {
  const n = sinirla(dt, 0, 0.1);
  if (!n) return d;
  const i = hedef - d.konum;
  const s = Math.sign(i);
  if (Math.abs(i) < 0.0001 && Math.abs(d.hiz) < 0.02) return { konum: hedef, hiz: 0 };
  let a = s * IVME;
  if (d.hiz !== 0 && Math.sign(d.hiz) !== s) a = s * IVME;
  else if ((d.hiz * d.hiz) / 3 >= Math.abs(i)) a = -(Math.sign(d.hiz) || s) * IVME;
  let v = sinirla(d.hiz + a * n, -EN_HIZ, EN_HIZ);
  let p = d.konum + v * n;
  if ((s > 0 && p >= hedef) || (s < 0 && p <= hedef)) {
    p = hedef;
    v = 0;
  }
  if (p < 0 || p > 1) {
    p = sinirla(p, 0, 1);
    v = 0;
  }
  return { konum: p, hiz: v };
}
