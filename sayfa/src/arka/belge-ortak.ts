// Document values: writes with field transforms and queries, evaluated as quvana-sunucu
// does, for the in-memory backend.
import { ArkaHatasi } from './ortak';

export type Alanlar = Record<string, unknown>;

export interface BelgeYazisi {
  yol: string;
  tur: 'koy' | 'birlestir' | 'guncelle' | 'sil';
  veri?: Alanlar;
  // the document as the writer read it (null: absent); refused with "degisti" once it changed
  onceki?: Alanlar | null;
}

export interface BelgeSorgusu {
  koleksiyon: string;
  kosullar?: [string, string, unknown][];
  sira?: [string, 'asc' | 'desc'][];
  sinir?: number;
}

const donusumMu = (d: unknown): d is { __qv: string; d?: unknown } =>
  typeof d === 'object' && d !== null && !Array.isArray(d) && '__qv' in d;

const esitJson = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

function gecersiz(): never {
  throw new ArkaHatasi('gecersiz');
}

function alanYolu(m: string): string[] {
  const p = m.split('.');
  if (!p.length || p.length > 20 || p.some((x) => !x || x.startsWith('__'))) gecersiz();
  return p;
}

// undefined = remove the field
function degerUygula(eski: unknown, d: unknown, simdi: number, derinlik: number): unknown {
  if (derinlik > 20) gecersiz();
  if (donusumMu(d)) {
    const arg = d.d;
    switch (d.__qv) {
      case 'sil':
        return undefined;
      case 'zaman':
        return Math.floor(simdi);
      case 'artir':
        if (typeof arg !== 'number') gecersiz();
        return typeof eski === 'number' ? eski + arg : arg;
      case 'birlesim':
      case 'cikar': {
        if (!Array.isArray(arg)) gecersiz();
        let c = Array.isArray(eski) ? [...eski] : [];
        for (const x of arg) {
          if (d.__qv === 'birlesim') {
            if (!c.some((y) => esitJson(x, y))) c.push(x);
          } else c = c.filter((y) => !esitJson(x, y));
        }
        return c;
      }
    }
    gecersiz();
  }
  if (Array.isArray(d)) {
    if (d.some((x) => donusumMu(x) || Array.isArray(x))) gecersiz();
    return d;
  }
  if (d !== null && typeof d === 'object') return nesneUygula(undefined, d as Alanlar, simdi, derinlik, false);
  if (typeof d === 'number' && !Number.isFinite(d)) gecersiz();
  if (d === undefined) gecersiz();
  return d;
}

function nesneUygula(eski: unknown, d: Alanlar, simdi: number, derinlik: number, birlestir: boolean): Alanlar {
  const c: Alanlar = birlestir && eski && typeof eski === 'object' && !Array.isArray(eski) ? { ...(eski as Alanlar) } : {};
  for (const [k, v] of Object.entries(d)) {
    if (!k || k.startsWith('__')) gecersiz();
    const onceki = c[k];
    const yeni =
      birlestir && v !== null && typeof v === 'object' && !Array.isArray(v) && !donusumMu(v)
        ? nesneUygula(onceki, v as Alanlar, simdi, derinlik + 1, true)
        : degerUygula(birlestir ? onceki : (eski as Alanlar | undefined)?.[k], v, simdi, derinlik + 1);
    if (yeni === undefined) delete c[k];
    else c[k] = yeni;
  }
  return c;
}

export function belgeYazisiUygula(eski: Alanlar | null, y: BelgeYazisi, simdi: number): Alanlar | null {
  if (y.tur === 'sil') return null;
  if (!y.veri || typeof y.veri !== 'object' || Array.isArray(y.veri)) gecersiz();
  if (y.tur === 'koy') return nesneUygula(eski ?? undefined, y.veri, simdi, 0, false);
  if (y.tur === 'birlestir') return nesneUygula(eski ?? undefined, y.veri, simdi, 0, true);
  if (!eski) throw new ArkaHatasi('not-found');
  const c = structuredClone(eski);
  for (const [k, v] of Object.entries(y.veri)) {
    const alan = alanYolu(k);
    let d: Alanlar = c;
    for (const p of alan.slice(0, -1)) {
      if (d[p] === null || typeof d[p] !== 'object' || Array.isArray(d[p])) d[p] = {};
      d = d[p] as Alanlar;
    }
    const son = alan[alan.length - 1];
    const yeni = degerUygula(d[son], v, simdi, alan.length);
    if (yeni === undefined) delete d[son];
    else d[son] = yeni;
  }
  return c;
}

const turSirasi = (d: unknown) =>
  d === null || d === undefined ? 0 : typeof d === 'boolean' ? 1 : typeof d === 'number' ? 2 : typeof d === 'string' ? 3 : Array.isArray(d) ? 4 : 5;

export function degerKarsilastir(a: unknown, b: unknown): number {
  const ta = turSirasi(a);
  const tb = turSirasi(b);
  if (ta !== tb) return ta < tb ? -1 : 1;
  if (ta === 1 || ta === 2) return Number(a) < Number(b) ? -1 : Number(a) > Number(b) ? 1 : 0;
  if (ta === 3) return (a as string) < (b as string) ? -1 : (a as string) > (b as string) ? 1 : 0;
  if (ta === 4) {
    const x = a as unknown[];
    const y = b as unknown[];
    for (let i = 0; i < Math.min(x.length, y.length); i++) {
      const c = degerKarsilastir(x[i], y[i]);
      if (c) return c;
    }
    return x.length - y.length;
  }
  if (ta === 5) {
    const x = JSON.stringify(a);
    const y = JSON.stringify(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  return 0;
}

function alanAl(b: Alanlar, alan: string): unknown {
  let d: unknown = b;
  for (const p of alanYolu(alan)) {
    if (d === null || typeof d !== 'object' || Array.isArray(d) || !(p in d)) return undefined;
    d = (d as Alanlar)[p];
  }
  return d;
}

function uyar(q: BelgeSorgusu, b: Alanlar): boolean {
  for (const [alan, islec, deger] of q.kosullar ?? []) {
    const d = alanAl(b, alan);
    if (islec === 'array-contains') {
      if (!Array.isArray(d) || !d.some((x) => esitJson(x, deger))) return false;
    } else if (islec === 'array-contains-any') {
      if (!Array.isArray(d) || !(deger as unknown[]).some((v) => d.some((x) => esitJson(x, v)))) return false;
    } else if (islec === 'in') {
      if (d === undefined || !(deger as unknown[]).some((v) => degerKarsilastir(d, v) === 0)) return false;
    } else {
      if (d === undefined) return false;
      const c = degerKarsilastir(d, deger);
      const ayni = turSirasi(d) === turSirasi(deger);
      if (islec === '==' && c !== 0) return false;
      if (islec === '!=' && c === 0) return false;
      if (['<', '<=', '>', '>='].includes(islec) && !ayni) return false;
      if ((islec === '<' && c >= 0) || (islec === '<=' && c > 0) || (islec === '>' && c <= 0) || (islec === '>=' && c < 0))
        return false;
    }
  }
  return (q.sira ?? []).every(([alan]) => alanAl(b, alan) !== undefined);
}

export function belgeSorgula(q: BelgeSorgusu, belgeler: [string, Alanlar][]): [string, Alanlar][] {
  const c = belgeler.filter(([, b]) => uyar(q, b));
  c.sort(([ia, a], [ib, b]) => {
    for (const [alan, yon] of q.sira ?? []) {
      const k = degerKarsilastir(alanAl(a, alan), alanAl(b, alan));
      if (k) return yon === 'desc' ? -k : k;
    }
    return ia < ib ? -1 : ia > ib ? 1 : 0;
  });
  return q.sinir !== undefined ? c.slice(0, q.sinir) : c;
}
