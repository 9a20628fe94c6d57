// The effect-chain editor's graphs, drawn from the parameters alone: equaliser response,
// dynamics transfer, delay taps and reverb tail, on fixed axes. Illustrations, not measurements.
import { tepe, yuksekGeciren, ORNEKLEME_HIZI, type Biquad } from '../../ses/biquad';
import { EFEKT_VARSAYILAN } from '../../ses/efektZinciri';

export type DegerOkuyucu = (anahtar: string) => unknown;

export const F_ALT = 20;
export const F_UST = 20_000;
export const EQ_DB = 15;
export const PAY = 2;
export const KUCUK = { g: 100, y: 28 } as const;
export const BUYUK = { g: 300, y: 110 } as const;

const kis = (v: number, a: number, b: number) => Math.min(b, Math.max(a, v));

// A number for the key: the reader's, else the table's default.
export function sayi(oku: DegerOkuyucu, k: string): number {
  const v = oku(k);
  if (typeof v === 'number' && Number.isFinite(v)) return v;
  const d = EFEKT_VARSAYILAN[k];
  return typeof d === 'number' ? d : 0;
}
export function acik(oku: DegerOkuyucu, k: string): boolean {
  const v = oku(k);
  return typeof v === 'boolean' ? v : EFEKT_VARSAYILAN[k] === true;
}

export const frekanstanKonum = (f: number) => Math.log(kis(f, F_ALT, F_UST) / F_ALT) / Math.log(1000);
export const konumdanFrekans = (p: number) => F_ALT * Math.pow(1000, kis(p, 0, 1));

// RBJ shelves with slope 1.
function raf(frekans: number, kazancDb: number, alcak: boolean): Biquad {
  const A = Math.pow(10, kazancDb / 40);
  const w = (2 * Math.PI * frekans) / ORNEKLEME_HIZI;
  const cos = Math.cos(w);
  const alfa = (Math.sin(w) / 2) * Math.SQRT2;
  const k = 2 * Math.sqrt(A) * alfa;
  const s = alcak ? 1 : -1;
  return {
    b0: A * (A + 1 - s * (A - 1) * cos + k),
    b1: s * 2 * A * (A - 1 - s * (A + 1) * cos),
    b2: A * (A + 1 - s * (A - 1) * cos - k),
    a0: A + 1 + s * (A - 1) * cos + k,
    a1: -s * 2 * (A - 1 + s * (A + 1) * cos),
    a2: A + 1 + s * (A - 1) * cos - k,
  };
}
export const alcakRaf = (f: number, g: number) => raf(f, g, true);
export const yuksekRaf = (f: number, g: number) => raf(f, g, false);

export function genlikDb(b: Biquad, frekans: number): number {
  const w = (2 * Math.PI * frekans) / ORNEKLEME_HIZI;
  const c1 = Math.cos(w), s1 = Math.sin(w), c2 = Math.cos(2 * w), s2 = Math.sin(2 * w);
  const pay = Math.hypot(b.b0 + b.b1 * c1 + b.b2 * c2, -(b.b1 * s1 + b.b2 * s2));
  const payda = Math.hypot(b.a0 + b.a1 * c1 + b.a2 * c2, -(b.a1 * s1 + b.a2 * s2));
  return 20 * Math.log10(Math.max(1e-6, pay / payda));
}

export function eqZinciri(oku: DegerOkuyucu): Biquad[] {
  const z: Biquad[] = [];
  const lc = sayi(oku, 'lowcut_hz');
  if (lc >= 20) z.push(yuksekGeciren(lc, Math.SQRT1_2));
  z.push(alcakRaf(sayi(oku, 'eq_bas_hz'), sayi(oku, 'eq_bas_db')));
  z.push(tepe(sayi(oku, 'eq_orta_hz'), Math.max(0.1, sayi(oku, 'eq_orta_q')), sayi(oku, 'eq_orta_db')));
  z.push(yuksekRaf(sayi(oku, 'eq_tiz_hz'), sayi(oku, 'eq_tiz_db')));
  return z;
}

export const eqYanitiDb = (oku: DegerOkuyucu, f: number) => eqZinciri(oku).reduce((t, b) => t + genlikDb(b, f), 0);

// Points [frequency, dB] at log-spaced positions i / (n − 1).
export function eqYaniti(oku: DegerOkuyucu, n = 64): [number, number][] {
  const z = eqZinciri(oku);
  return Array.from({ length: n }, (_, i) => {
    const f = konumdanFrekans(i / (n - 1));
    return [f, z.reduce((t, b) => t + genlikDb(b, f), 0)];
  });
}

export type DinamikGrup = 'gate' | 'komp' | 'lim';

export function dinamikCikis(oku: DegerOkuyucu, x: number, acikGruplar: { gate: boolean; komp: boolean; lim: boolean }): number {
  if (acikGruplar.gate && x < sayi(oku, 'gate_esik_db')) return -90;
  let y = x;
  if (acikGruplar.komp) {
    const e = sayi(oku, 'komp_esik_db');
    if (x > e) y = e + (x - e) / Math.max(1, sayi(oku, 'komp_oran'));
    y += sayi(oku, 'komp_kazanc_db');
  }
  if (acikGruplar.lim) y = Math.min(y, sayi(oku, 'lim_tavan_db'));
  return y;
}

// One group's transfer (the other two off), x from −60 to 0 dB.
export function dinamikEgrisi(oku: DegerOkuyucu, grup: DinamikGrup, n = 32): [number, number][] {
  const a = { gate: grup === 'gate', komp: grup === 'komp', lim: grup === 'lim' };
  return Array.from({ length: n }, (_, i) => {
    const x = -60 + (60 * i) / (n - 1);
    return [x, dinamikCikis(oku, x, a)];
  });
}

export function gecikmeVurulari(oku: DegerOkuyucu): { t: number; genlik: number }[] {
  const sure = Math.max(0.02, sayi(oku, 'dly_ms') / 1000);
  const gb = kis(sayi(oku, 'dly_geri_besleme') / 100, 0, 0.95);
  let g = kis(sayi(oku, 'dly_mix') / 100, 0, 1);
  const v: { t: number; genlik: number }[] = [];
  for (let k = 1; k * sure <= 2 + 1e-9 && g >= 0.01 && v.length < 64; k++) {
    v.push({ t: k * sure, genlik: g });
    g *= gb;
  }
  return v;
}

export const yankiSuresi = (oku: DegerOkuyucu) => 0.4 * Math.pow(20, kis(sayi(oku, 'rev_boyut'), 0, 100) / 100);

export function yankiKuyrugu(oku: DegerOkuyucu, n = 48): [number, number][] {
  const T = yankiSuresi(oku);
  const mix = kis(sayi(oku, 'rev_mix') / 100, 0, 1);
  return Array.from({ length: n }, (_, i) => {
    const t = (4 * i) / (n - 1);
    return [t, mix * Math.pow(10, (-3 * t) / T)];
  });
}

export const virgullu = (v: number, basamak = 1) => v.toFixed(basamak).replace('.', ',');

// ---------------------------------------------------------------- equaliser points

export interface EqNoktasi {
  ad: 'lowcut' | 'bas' | 'orta' | 'tiz';
  frekans: string;
  kazanc?: string;
  alt: number;
  ust: number;
  etiket: string;
}

export const EQ_NOKTALARI: readonly EqNoktasi[] = [
  { ad: 'lowcut', frekans: 'lowcut_hz', alt: 20, ust: 400, etiket: 'Low Cut' },
  { ad: 'bas', frekans: 'eq_bas_hz', kazanc: 'eq_bas_db', alt: 30, ust: 500, etiket: 'Bas' },
  { ad: 'orta', frekans: 'eq_orta_hz', kazanc: 'eq_orta_db', alt: 150, ust: 8000, etiket: 'Orta' },
  { ad: 'tiz', frekans: 'eq_tiz_hz', kazanc: 'eq_tiz_db', alt: 2000, ust: 18000, etiket: 'Tiz' },
];

// A pointer at (x, y) in the large graph's units: the values the point takes.
export function noktaSurukle(n: EqNoktasi, x: number, y: number): Record<string, number> {
  const p = (x - PAY) / (BUYUK.g - 2 * PAY);
  const f = Math.round(kis(konumdanFrekans(p), n.alt, n.ust));
  const d: Record<string, number> = { [n.frekans]: f };
  if (n.kazanc) {
    const g = kis(EQ_DB - ((y - PAY) / (BUYUK.y - 2 * PAY)) * 2 * EQ_DB, -12, 12);
    d[n.kazanc] = Math.round(g * 2) / 2;
  }
  return d;
}
