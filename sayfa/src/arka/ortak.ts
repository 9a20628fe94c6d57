// Tree paths, key order, value preparation and key-ordered queries: the same rules
// as quvana-sunucu's, shared by the client and the in-memory backend.

export type Deger = null | boolean | number | string | { [anahtar: string]: Deger };

export const SUNUCU_ZAMANI = Object.freeze({ '.sv': 'timestamp' });

export interface SorguTanimi {
  sira?: 'anahtar';
  baslangic?: string;
  sonrasi?: string;
  bitis?: string;
  oncesi?: string;
  ilk?: number;
  son?: number;
}

export class ArkaHatasi extends Error {
  constructor(
    public readonly code: string,
    message = code,
  ) {
    super(message);
    this.name = 'ArkaHatasi';
  }
}

export const YETKI_YOK = 'PERMISSION_DENIED';

const YASAK = /[.#$[\]/\u0000-\u001f\u007f]/;

export function anahtarGecerli(a: string): boolean {
  return a.length > 0 && new TextEncoder().encode(a).length <= 768 && !YASAK.test(a);
}

// "a/b/c" → ["a","b","c"]; empty segments are ignored; an invalid key throws.
export function yolParcala(yol: string): string[] {
  const p = yol.split('/').filter((s) => s.length > 0);
  for (const s of p) if (!anahtarGecerli(s)) throw new ArkaHatasi('gecersiz', `Geçersiz anahtar: ${s}`);
  if (p.length > 32) throw new ArkaHatasi('gecersiz', 'Yol çok derin');
  return p;
}

function tamsayi(a: string): number | null {
  if (!/^-?(0|[1-9][0-9]{0,9})$/.test(a) || a === '-0') return null;
  const v = Number(a);
  return v >= -2147483648 && v <= 2147483647 ? v : null;
}

// Keys that are 32-bit integers sort numerically before all others; the rest by UTF-8 bytes.
export function anahtarKarsilastir(a: string, b: string): number {
  const x = tamsayi(a);
  const y = tamsayi(b);
  if (x !== null && y !== null) return x - y;
  if (x !== null) return -1;
  if (y !== null) return 1;
  return baytKarsilastir(a, b);
}

function baytKarsilastir(a: string, b: string): number {
  if (a === b) return 0;
  const ea = new TextEncoder().encode(a);
  const eb = new TextEncoder().encode(b);
  const n = Math.min(ea.length, eb.length);
  for (let i = 0; i < n; i++) if (ea[i] !== eb[i]) return ea[i] - eb[i];
  return ea.length - eb.length;
}

export function siraliAnahtarlar(d: Deger): string[] {
  if (d === null || typeof d !== 'object') return [];
  return Object.keys(d).sort(anahtarKarsilastir);
}

// Validates and normalises a value for storing: arrays become objects keyed by index,
// null children vanish, empty objects become null, the server-time marker becomes simdi.
export function degerHazirla(g: unknown, simdi: number, derinlik = 0): Deger {
  if (derinlik > 32) throw new ArkaHatasi('gecersiz', 'Değer çok derin');
  if (g === null || g === undefined) return null;
  if (typeof g === 'boolean' || typeof g === 'string') return g;
  if (typeof g === 'number') {
    if (!Number.isFinite(g)) throw new ArkaHatasi('gecersiz', 'Sayı değil');
    return g;
  }
  if (Array.isArray(g)) {
    const c: Record<string, Deger> = {};
    g.forEach((v, i) => {
      const alt = degerHazirla(v, simdi, derinlik + 1);
      if (alt !== null) c[String(i)] = alt;
    });
    return Object.keys(c).length ? c : null;
  }
  if (typeof g === 'object') {
    const o = g as Record<string, unknown>;
    const anahtarlar = Object.keys(o);
    if (anahtarlar.length === 1 && anahtarlar[0] === '.sv') {
      if (o['.sv'] !== 'timestamp') throw new ArkaHatasi('gecersiz', 'Bilinmeyen sunucu değeri');
      return Math.floor(simdi);
    }
    const c: Record<string, Deger> = {};
    for (const k of anahtarlar) {
      if (!anahtarGecerli(k)) throw new ArkaHatasi('gecersiz', `Geçersiz anahtar: ${k}`);
      const alt = degerHazirla(o[k], simdi, derinlik + 1);
      if (alt !== null) c[k] = alt;
    }
    return Object.keys(c).length ? c : null;
  }
  throw new ArkaHatasi('gecersiz', 'Desteklenmeyen değer');
}

export function agacAl(kok: Deger, yol: string[]): Deger {
  let d: Deger = kok;
  for (const p of yol) {
    if (d === null || typeof d !== 'object' || !(p in d)) return null;
    d = d[p];
  }
  return d;
}

// Returns the tree with the subtree at yol replaced (null removes it and prunes empty parents).
export function agacKoy(kok: Deger, yol: string[], deger: Deger): Deger {
  if (yol.length === 0) return deger;
  const [bas, ...kalan] = yol;
  const nesne: Record<string, Deger> = kok !== null && typeof kok === 'object' ? { ...kok } : {};
  const alt = agacKoy(nesne[bas] ?? null, kalan, deger);
  if (alt === null) delete nesne[bas];
  else nesne[bas] = alt;
  return Object.keys(nesne).length ? nesne : null;
}

export function onEki(kisa: string[], uzun: string[]): boolean {
  return kisa.length <= uzun.length && kisa.every((p, i) => uzun[i] === p);
}

export function sorguUygula(d: Deger, s: SorguTanimi | undefined): Deger {
  if (!s || d === null || typeof d !== 'object') return d;
  const bos = s.baslangic === undefined && s.sonrasi === undefined && s.bitis === undefined &&
    s.oncesi === undefined && s.ilk === undefined && s.son === undefined;
  if (bos) return d;
  let k = siraliAnahtarlar(d).filter(
    (a) =>
      (s.baslangic === undefined || anahtarKarsilastir(a, s.baslangic) >= 0) &&
      (s.sonrasi === undefined || anahtarKarsilastir(a, s.sonrasi) > 0) &&
      (s.bitis === undefined || anahtarKarsilastir(a, s.bitis) <= 0) &&
      (s.oncesi === undefined || anahtarKarsilastir(a, s.oncesi) < 0),
  );
  if (s.ilk !== undefined) k = k.slice(0, s.ilk);
  if (s.son !== undefined) k = k.slice(Math.max(0, k.length - s.son));
  if (!k.length) return null;
  const c: Record<string, Deger> = {};
  for (const a of k) c[a] = d[a];
  return c;
}

export function esit(a: Deger, b: Deger): boolean {
  if (a === b) return true;
  if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object') return false;
  const ka = Object.keys(a);
  if (ka.length !== Object.keys(b).length) return false;
  return ka.every((k) => k in b && esit(a[k], b[k]));
}

// Push ids: 8 characters of time then 12 random ones, so later ids sort after earlier ones.
const PUSH = '-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz';
let sonZaman = 0;
let sonRastgele: number[] = [];

export function pushKimligi(simdi = Date.now()): string {
  let zaman = '';
  let t = simdi;
  for (let i = 0; i < 8; i++) {
    zaman = PUSH.charAt(t % 64) + zaman;
    t = Math.floor(t / 64);
  }
  if (simdi === sonZaman) {
    let i = 11;
    while (i >= 0 && sonRastgele[i] === 63) sonRastgele[i--] = 0;
    if (i >= 0) sonRastgele[i]++;
  } else {
    const b = new Uint8Array(12);
    crypto.getRandomValues(b);
    sonRastgele = [...b].map((x) => x % 64);
    sonZaman = simdi;
  }
  return zaman + sonRastgele.map((x) => PUSH.charAt(x)).join('');
}
