// Note rain: a four-lane rhythm game. The chart comes from a fixed seed, so every player at
// every cabinet gets the same song.
import { tohumluRastgele } from './rastgele';

export const BPM = 124;
export const VURUS = 60 / BPM;
export const SARKI_VURUSU = 96;
export const SAYIM = 4;
export const KUSURSUZ_PENCERE = 0.05;
export const IYI_PENCERE = 0.11;
export const ERKEN_PENCERE = 0.25;
export const TABLO_TOHUMU = 2026;
export const REKOR_ANAHTARI = 'quvana_nota_yagmuru_rekor_v1';

export const AKORLAR: readonly { bas: number; seritler: readonly number[] }[] = [
  { bas: 110, seritler: [440, 523.25, 659.25, 880] },
  { bas: 87.31, seritler: [349.23, 440, 523.25, 698.46] },
  { bas: 130.81, seritler: [392, 523.25, 659.25, 783.99] },
  { bas: 98, seritler: [392, 493.88, 587.33, 783.99] },
];

export type Sonuc = 'kusursuz' | 'iyi' | 'kacti';

export interface Nota {
  t: number;
  serit: number;
  hz: number;
  sonuc: Sonuc | null;
}

export interface NotaDurumu {
  notalar: Nota[];
  skor: number;
  kombo: number;
  enKombo: number;
  sayac: Record<Sonuc, number>;
}

export const akor = (vurus: number) => AKORLAR[Math.floor(vurus / 4) % 4];

/** The chart. The order of the random draws is part of the format: every client must match it. */
export function tabloUret(tohum = TABLO_TOHUMU): Nota[] {
  const r = tohumluRastgele(tohum);
  const notalar: Nota[] = [];
  let oncekiB = -1;
  let oncekiSeritler: number[] = [];
  for (let k = 0; k <= 183; k++) {
    const b = k / 2;
    const tam = k % 2 === 0;
    const bolum = b < 16 ? 0 : b < 40 ? 1 : b < 72 ? 2 : 3;
    let koy: boolean;
    if (bolum === 0) koy = tam && b % 2 === 0;
    else if (bolum === 1) koy = tam;
    else koy = tam || r() < (bolum === 2 ? 0.45 : 0.3);
    if (!koy) continue;
    const oncekiYarim = oncekiB === b - 0.5;
    const kullanilan = oncekiYarim ? oncekiSeritler : [];
    let serit = Math.floor(r() * 4);
    if (kullanilan.length < 4) while (kullanilan.includes(serit)) serit = (serit + 1) % 4;
    const seritler = [serit];
    const ekle = (s: number) => notalar.push({ t: (SAYIM + b) * VURUS, serit: s, hz: akor(b).seritler[s], sonuc: null });
    ekle(serit);
    if (bolum === 3 && tam) {
      const karsi = (serit + 2) % 4;
      if (!kullanilan.includes(karsi) && r() < 0.35) {
        ekle(karsi);
        seritler.push(karsi);
      }
    }
    oncekiB = b;
    oncekiSeritler = seritler;
  }
  return notalar.sort((a, c) => a.t - c.t || a.serit - c.serit);
}

export function yeniNotaOyunu(): NotaDurumu {
  return { notalar: tabloUret(), skor: 0, kombo: 0, enKombo: 0, sayac: { kusursuz: 0, iyi: 0, kacti: 0 } };
}

export const carpan = (kombo: number) => 1 + Math.min(3, Math.floor(kombo / 10));

export type Basis = { tur: 'vurus'; nota: Nota; sonuc: Sonuc } | { tur: 'erken' } | { tur: 'bos' };

/** A press in a lane at song time τ. */
export function bas(d: NotaDurumu, serit: number, tau: number): Basis {
  for (const n of d.notalar) {
    if (n.serit !== serit || n.sonuc !== null) continue;
    const fark = n.t - tau;
    if (fark > ERKEN_PENCERE) break;
    if (Math.abs(fark) <= IYI_PENCERE) {
      const sonuc: Sonuc = Math.abs(fark) <= KUSURSUZ_PENCERE ? 'kusursuz' : 'iyi';
      n.sonuc = sonuc;
      d.sayac[sonuc] += 1;
      d.kombo += 1;
      d.enKombo = Math.max(d.enKombo, d.kombo);
      d.skor += (sonuc === 'kusursuz' ? 300 : 100) * carpan(d.kombo);
      return { tur: 'vurus', nota: n, sonuc };
    }
    if (fark > IYI_PENCERE) {
      d.kombo = 0;
      return { tur: 'erken' };
    }
  }
  return { tur: 'bos' };
}

/** Every frame: notes gone past the window are missed and break the combo. */
export function kacanlariIsle(d: NotaDurumu, tau: number): Nota[] {
  const kacan = d.notalar.filter((n) => n.sonuc === null && tau - n.t > IYI_PENCERE);
  for (const n of kacan) n.sonuc = 'kacti';
  if (kacan.length) {
    d.sayac.kacti += kacan.length;
    d.kombo = 0;
  }
  return kacan;
}

export function bitisZamani(notalar: readonly Nota[]): number {
  const son = notalar.length ? notalar[notalar.length - 1].t : 0;
  return Math.max(100 * VURUS, son + IYI_PENCERE) + 0.5;
}

export function dogruluk(d: NotaDurumu): number {
  return d.notalar.length ? (d.sayac.kusursuz + 0.5 * d.sayac.iyi) / d.notalar.length : 0;
}

export function derece(dogru: number): 'S' | 'A' | 'B' | 'C' | 'D' {
  return dogru >= 0.95 ? 'S' : dogru >= 0.85 ? 'A' : dogru >= 0.7 ? 'B' : dogru >= 0.5 ? 'C' : 'D';
}

export type KabinHali = 'hazir' | 'oynuyor' | 'bitti';

export function kabinYuku(d: NotaDurumu, hal: KabinHali): { sk: number; ko: number; d: KabinHali; h?: string } {
  const yuk: { sk: number; ko: number; d: KabinHali; h?: string } = { sk: d.skor, ko: d.kombo, d: hal };
  if (hal === 'bitti') yuk.h = derece(dogruluk(d));
  return yuk;
}

const turkce = new Intl.Collator('tr');

/** The cabinet leaderboard: entries with a score, by score then name; shown from two entries. */
export function kabinListesi(
  girdiler: readonly { ad: string; yuk: Record<string, unknown> | null }[],
): { sira: number; ad: string; skor: number; hal: unknown; harf: unknown }[] {
  const liste = girdiler
    .filter((g) => typeof g.yuk?.sk === 'number' && Number.isFinite(g.yuk.sk))
    .map((g) => ({ ad: g.ad, skor: g.yuk!.sk as number, hal: g.yuk!.d, harf: g.yuk!.h }))
    .sort((a, b) => b.skor - a.skor || turkce.compare(a.ad, b.ad))
    .map((g, i) => ({ sira: i + 1, ...g }));
  return liste.length >= 2 ? liste : [];
}
