// The page's own alignment of the user's lyrics to the words the listening engine heard
// (local path): word keys, tightening over-long heard words with the vocal's energy,
// dropping heard noise, a Ratcliff–Obershelp match, and filling the gaps.
import { type Kelime, type Satir, msYuvarla, sinirla } from './sozModeli';

export interface DuyulanKelime {
  metin: string;
  bas: number;
  bit: number;
}
export interface DuyulanBolum {
  kelimeler: DuyulanKelime[];
}
export interface YerlestirmeSonucu {
  dil: string;
  sure: number;
  satirlar: Satir[];
}

const HARITA: Record<string, string> = { ı: 'i', İ: 'i', ş: 's', Ş: 's', ğ: 'g', Ğ: 'g', ç: 'c', Ç: 'c', ö: 'o', Ö: 'o', ü: 'u', Ü: 'u', â: 'a', î: 'i', û: 'u' };

export function kelimeAnahtari(metin: string): string {
  return metin
    .replace(/[ıİşŞğĞçÇöÖüÜâîû]/g, (h) => HARITA[h]!)
    .toLowerCase()
    .normalize('NFKD')
    .replace(/\p{M}/gu, '')
    .replace(/[^\p{L}\p{N}]/gu, '');
}

const agirlik = (anahtar: string) => Math.max(1, Array.from(anahtar).length);
export const tahminiUzunluk = (anahtar: string) => Math.min(0.8, Math.max(0.25, 0.1 + 0.07 * agirlik(anahtar)));

interface SozKelimesi {
  satir: number;
  metin: string;
  anahtar: string;
}

/** The lyric words, line by line (empty lines and lines wholly in […] or (…) skipped). */
export function sozKelimeleri(metin: string): SozKelimesi[] {
  const c: SozKelimesi[] = [];
  let satir = 0;
  for (const ham of metin.replace(/\r/g, '').split('\n')) {
    const s = ham.trim();
    if (!s || /^\[.*\]$/.test(s) || /^\(.*\)$/.test(s)) continue;
    const kelimeler = s
      .split(/\s+/)
      .map((m) => ({ satir, metin: Array.from(m).slice(0, 48).join(''), anahtar: kelimeAnahtari(m) }))
      .filter((k) => k.anahtar);
    if (kelimeler.length) {
      c.push(...kelimeler);
      satir++;
    }
  }
  return c;
}

/** Root mean square of each 160-sample block (10 ms at 16 kHz). */
export function enerjiZarfi(ornekler: Float32Array): Float32Array | null {
  if (ornekler.length < 160) return null;
  const z = new Float32Array(Math.floor(ornekler.length / 160));
  for (let i = 0; i < z.length; i++) {
    let t = 0;
    for (let j = i * 160; j < i * 160 + 160; j++) t += ornekler[j]! * ornekler[j]!;
    z[i] = Math.sqrt(t / 160);
  }
  return z;
}

/** A heard word longer than its letters allow, narrowed to where the vocal is loud. */
export function sikilastir(k: DuyulanKelime, zarf: Float32Array | null, oncekiBit?: number, sonrakiBas?: number): { bas: number; bit: number } {
  let s = k.bas;
  let e = Math.max(k.bas, k.bit);
  const sinir = Math.min(3.5, 0.8 + 0.25 * Math.max(1, agirlik(kelimeAnahtari(k.metin))));
  if (e - s > sinir) {
    let kosular: [number, number][] = [];
    const tepe = zarf ? zarf.reduce((a, b) => Math.max(a, b), 0) : 0;
    if (zarf && tepe > 0) {
      const esik = 0.03 * tepe;
      for (let f = Math.floor(s / 0.01); f < Math.min(zarf.length, Math.ceil(e / 0.01)); f++) {
        if (zarf[f]! < esik) continue;
        const [b, z] = [f * 0.01, (f + 1) * 0.01];
        const son = kosular[kosular.length - 1];
        if (son && b - son[1] < 0.25) son[1] = z;
        else kosular.push([b, z]);
      }
    }
    if (kosular.length) {
      let secim = kosular.reduce((a, b) => (b[1] - b[0] > a[1] - a[0] ? b : a));
      if (oncekiBit !== undefined && s - oncekiBit < 0.15) secim = kosular[0]!;
      else if (sonrakiBas !== undefined && sonrakiBas - e < 0.15) secim = kosular[kosular.length - 1]!;
      s = Math.max(s, secim[0] - 0.05);
      e = Math.min(e, secim[1] + 0.1, s + 8);
    } else {
      e = s + sinir;
    }
  }
  return { bas: s, bit: Math.max(e, s + 0.05) };
}

const GURULTU = [
  /altyaz[ıi]/i,
  /\bm\.?\s?k\.?$/i,
  /[iİ]zledi[ğg]iniz i[çc]in/i,
  /abone ol/i,
  /^thank you\.?$/i,
  /^thanks for watching/i,
  /^\[.*\]$/,
  /^\(.*\)$/,
  /^♪+$/,
];

/** Heard noise: no words, a subtitle credit or the like, or mostly words shorter than 80 ms. */
export function gurultuMu(b: DuyulanBolum): boolean {
  const k = b.kelimeler ?? [];
  if (k.length === 0) return true;
  const metin = k.map((w) => w.metin).join(' ').trim();
  if (GURULTU.some((r) => r.test(metin))) return true;
  return k.filter((w) => w.bit - w.bas < 0.08).length > k.length / 2;
}

export type Islem = ['replace' | 'delete' | 'insert' | 'equal', number, number, number, number];

/** Ratcliff–Obershelp: the operations turning A into B. */
export function eslestir(a: string[], b: string[]): Islem[] {
  const yerler = new Map<string, number[]>();
  b.forEach((x, j) => yerler.set(x, [...(yerler.get(x) ?? []), j]));
  const enUzun = (alo: number, ahi: number, blo: number, bhi: number): [number, number, number] => {
    let [bi, bj, boy] = [alo, blo, 0];
    let uzunluk = new Map<number, number>();
    for (let i = alo; i < ahi; i++) {
      const yeni = new Map<number, number>();
      for (const j of yerler.get(a[i]!) ?? []) {
        if (j < blo) continue;
        if (j >= bhi) break;
        const k = (uzunluk.get(j - 1) ?? 0) + 1;
        yeni.set(j, k);
        if (k > boy) [bi, bj, boy] = [i - k + 1, j - k + 1, k];
      }
      uzunluk = yeni;
    }
    while (bi > alo && bj > blo && a[bi - 1] === b[bj - 1]) [bi, bj, boy] = [bi - 1, bj - 1, boy + 1];
    while (bi + boy < ahi && bj + boy < bhi && a[bi + boy] === b[bj + boy]) boy++;
    return [bi, bj, boy];
  };
  const bloklar: [number, number, number][] = [];
  const kuyruk: [number, number, number, number][] = [[0, a.length, 0, b.length]];
  while (kuyruk.length) {
    const [alo, ahi, blo, bhi] = kuyruk.pop()!;
    const [i, j, k] = enUzun(alo, ahi, blo, bhi);
    if (!k) continue;
    bloklar.push([i, j, k]);
    if (alo < i && blo < j) kuyruk.push([alo, i, blo, j]);
    if (i + k < ahi && j + k < bhi) kuyruk.push([i + k, ahi, j + k, bhi]);
  }
  bloklar.sort((x, y) => x[0] - y[0] || x[1] - y[1]);
  const birlesik: [number, number, number][] = [];
  for (const bl of bloklar) {
    const s = birlesik[birlesik.length - 1];
    if (s && s[0] + s[2] === bl[0] && s[1] + s[2] === bl[1]) s[2] += bl[2];
    else birlesik.push([...bl]);
  }
  birlesik.push([a.length, b.length, 0]);
  const islemler: Islem[] = [];
  let [i, j] = [0, 0];
  for (const [ai, bj, boy] of birlesik) {
    if (i < ai && j < bj) islemler.push(['replace', i, ai, j, bj]);
    else if (i < ai) islemler.push(['delete', i, ai, j, bj]);
    else if (j < bj) islemler.push(['insert', i, ai, j, bj]);
    [i, j] = [ai + boy, bj + boy];
    if (boy) islemler.push(['equal', ai, i, bj, j]);
  }
  return islemler;
}

interface Zaman {
  bas: number;
  bit: number;
  kesin: boolean;
}

function esitBol(anahtarlar: string[], a: number, b: number): Zaman[] {
  const son = Math.max(a, b);
  const toplam = anahtarlar.reduce((t, k) => t + agirlik(k), 0);
  let t = a;
  return anahtarlar.map((k) => {
    const bas = t;
    t += ((son - a) * agirlik(k)) / toplam;
    return { bas, bit: t, kesin: false };
  });
}

/** Lines of the lyrics timed by the heard words (or the heard segments as lines without lyrics). */
export function hizala(bolumler: DuyulanBolum[], metin: string, sure: number, zarf: Float32Array | null, dil = ''): YerlestirmeSonucu {
  const kalan = bolumler.filter((b) => !gurultuMu(b));
  const duyulan = kalan.flatMap((b) => b.kelimeler);
  const sikilar = duyulan.map((w, i) => sikilastir(w, zarf, duyulan[i - 1]?.bit, duyulan[i + 1]?.bas));
  const sonuc = (satirlar: Satir[]): YerlestirmeSonucu => ({ dil, sure: msYuvarla(sure), satirlar });
  const kelime = (metin: string, z: Zaman): Kelime => {
    const bas = msYuvarla(z.bas);
    return { bas, bit: msYuvarla(Math.max(z.bas, z.bit)), metin, kesin: z.kesin };
  };

  if (!metin.trim()) {
    let n = 0;
    const satirlar: Satir[] = [];
    for (const b of kalan) {
      const kelimeler = b.kelimeler
        .map((w) => ({ w, z: sikilar[n++]! }))
        .filter(({ w }) => kelimeAnahtari(w.metin))
        .map(({ w, z }) => kelime(w.metin.trim(), { ...z, kesin: true }));
      if (kelimeler.length) satirlar.push(sinirla({ bas: 0, bit: 0, kelimeler }));
    }
    return sonuc(satirlar);
  }

  const soz = sozKelimeleri(metin);
  const duyulanAnahtar = duyulan.map((w, i) => ({ anahtar: kelimeAnahtari(w.metin), z: sikilar[i]! })).filter((x) => x.anahtar);
  const zamanlar: (Zaman | null)[] = soz.map(() => null);
  for (const [tur, i1, i2, j1, j2] of eslestir(
    soz.map((k) => k.anahtar),
    duyulanAnahtar.map((x) => x.anahtar),
  )) {
    if (tur === 'equal') for (let k = 0; k < i2 - i1; k++) zamanlar[i1 + k] = { ...duyulanAnahtar[j1 + k]!.z, kesin: true };
    else if (tur === 'replace' && i2 - i1 === j2 - j1) for (let k = 0; k < i2 - i1; k++) zamanlar[i1 + k] = { ...duyulanAnahtar[j1 + k]!.z, kesin: false };
    else if (tur === 'replace') {
      const z = esitBol(soz.slice(i1, i2).map((k) => k.anahtar), duyulanAnahtar[j1]!.z.bas, duyulanAnahtar[j2 - 1]!.z.bit);
      z.forEach((x, k) => (zamanlar[i1 + k] = x));
    }
  }
  if (!zamanlar.some(Boolean)) esitBol(soz.map((k) => k.anahtar), 0, Math.max(sure, 1)).forEach((x, k) => (zamanlar[k] = x));

  // runs of untimed words between their timed neighbours
  for (let i = 0; i < soz.length; ) {
    if (zamanlar[i]) {
      i++;
      continue;
    }
    let j = i;
    while (j < soz.length && !zamanlar[j]) j++;
    const sol = i > 0 ? zamanlar[i - 1]!.bit : 0;
    const sonraki = j < soz.length ? zamanlar[j] : null;
    const sag = sonraki ? sonraki.bas : Math.max(sol, sure);
    const kosu = soz.slice(i, j);
    const N = kosu.reduce((t, k) => t + tahminiUzunluk(k.anahtar), 0);
    if (N >= sag - sol - 0.1) {
      esitBol(kosu.map((k) => k.anahtar), sol, sag).forEach((x, k) => (zamanlar[i + k] = x));
    } else {
      const yeniSatirda = i > 0 && soz[i]!.satir !== soz[i - 1]!.satir;
      let t: number;
      if (sonraki && (i === 0 || (yeniSatirda && soz[j]!.satir === soz[j - 1]!.satir))) t = sag - 0.1 - N;
      else if (yeniSatirda) t = sol + 0.25;
      else t = sol + 0.05;
      for (let k = i; k < j; k++) {
        const u = tahminiUzunluk(soz[k]!.anahtar);
        zamanlar[k] = { bas: t, bit: t + u, kesin: false };
        t += u;
      }
    }
    i = j;
  }

  const satirlar: Satir[] = [];
  soz.forEach((k, i) => {
    const w = kelime(k.metin, zamanlar[i]!);
    const s = satirlar[k.satir];
    if (s) s.kelimeler.push(w);
    else satirlar[k.satir] = { bas: 0, bit: 0, kelimeler: [w] };
  });
  return sonuc(satirlar.map(sinirla));
}

/** The language hint for the listening engine. */
export function dilIpucu(metin: string): 'tr' | 'auto' {
  return /[ğĞışŞİçÇöÖüÜ]/.test(metin) ? 'tr' : 'auto';
}
