// Timed lyrics: lines of words on the song's time axis. Every operation returns new
// values and leaves its input alone.

export interface Kelime {
  bas: number;
  bit: number;
  metin: string;
  /** Set by a person or by the listening engine; false for an estimate (shown yellow). */
  kesin: boolean;
}

export interface Satir {
  bas: number;
  bit: number;
  kelimeler: Kelime[];
}

export const EN_COK_SATIR = 400;
export const EN_COK_KELIME = 4000;
export const KELIME_UZUNLUGU = 48;
export const KOMPAKT_SINIRI = 60000;

const HARF_RAKAM = /[\p{L}\p{N}]/u;
const HARF_RAKAM_HEPSI = /[\p{L}\p{N}]/gu;

export const msYuvarla = (t: number) => Math.round(t * 1000) / 1000;

export function kes(metin: string, uzunluk = KELIME_UZUNLUGU): string {
  const k = Array.from(metin);
  return k.length > uzunluk ? k.slice(0, uzunluk).join('') : metin;
}

export function harfAgirligi(metin: string): number {
  return Math.max(1, (metin.match(HARF_RAKAM_HEPSI) ?? []).length);
}

export function varsayilanUzunluk(metin: string): number {
  return Math.min(0.8, Math.max(0.25, 0.1 + 0.07 * harfAgirligi(metin)));
}

export function zamanliMi(x: { bas: number; bit: number }): boolean {
  return x.bit > 0 && x.bit >= x.bas;
}

/** Line bounds from its words (a line without words keeps its own). */
export function sinirla(satir: Satir): Satir {
  const k = satir.kelimeler;
  if (k.length === 0) return satir;
  return { ...satir, bas: k[0]!.bas, bit: k[k.length - 1]!.bit };
}

function kelimeYap(bas: number, bit: number, metin: string, kesin: boolean): Kelime {
  return { bas: msYuvarla(bas), bit: msYuvarla(bit), metin, kesin };
}

export function kelimelereBol(satir: string): string[] {
  return satir
    .split(/\s+/)
    .filter((p) => HARF_RAKAM.test(p))
    .map((p) => kes(p));
}

function baslikSatiriMi(s: string): boolean {
  return (s.startsWith('[') || s.startsWith('(')) && (s.endsWith(']') || s.endsWith(')'));
}

export function duzMetindenSatirlar(metin: string): Satir[] {
  const satirlar: Satir[] = [];
  for (const ham of metin.replace(/\r/g, '').split('\n')) {
    if (satirlar.length >= EN_COK_SATIR) break;
    const s = ham.trim();
    if (!s || baslikSatiriMi(s)) continue;
    const kelimeler = kelimelereBol(s).map((m) => kelimeYap(0, 0, m, false));
    if (kelimeler.length) satirlar.push({ bas: 0, bit: 0, kelimeler });
  }
  return satirlar;
}

/** Words one after another over [a, b], each a share proportional to its letter weight. */
export function satiriYay(satir: Satir, a: number, b: number): Satir {
  const agirliklar = satir.kelimeler.map((k) => harfAgirligi(k.metin));
  const toplam = agirliklar.reduce((x, y) => x + y, 0);
  let t = a;
  const kelimeler = satir.kelimeler.map((k, i) => {
    const bas = t;
    t += ((b - a) * agirliklar[i]!) / toplam;
    return kelimeYap(bas, t, k.metin, false);
  });
  return sinirla({ ...satir, kelimeler });
}

/**
 * Places the lines that have a start (one per line, missing ones allowed), each up to the
 * next known start less 0.15 s, else the song's end, never longer than 8 s.
 */
export function satirBaslariylaYerlestir(
  satirlar: Satir[],
  baslar: (number | null | undefined)[],
  sure?: number,
  yerlestir: (i: number) => boolean = () => true,
): Satir[] {
  return satirlar.map((satir, i) => {
    const t = baslar[i];
    if (t == null || !Number.isFinite(t) || !yerlestir(i)) return satir;
    const sonraki = baslar[i + 1];
    let bit: number;
    if (sonraki != null && Number.isFinite(sonraki)) bit = sonraki - 0.15;
    else bit = Math.min(sure && sure > 0 ? sure : Infinity, t + 8);
    return satiriYay(satir, t, Math.max(t + 0.2, bit));
  });
}

type Konum = [number, number];

function komsuKelime(satirlar: Satir[], si: number, ki: number, yon: 1 | -1): Kelime | undefined {
  const satir = satirlar[si]!;
  const ayni = satir.kelimeler[ki + yon];
  if (ayni) return ayni;
  const komsu = satirlar[si + yon];
  if (!komsu) return undefined;
  return yon === 1 ? komsu.kelimeler[0] : komsu.kelimeler[komsu.kelimeler.length - 1];
}

function kelimeyiDegistir(satirlar: Satir[], [si, ki]: Konum, yeni: Kelime): Satir[] {
  return satirlar.map((satir, i) =>
    i !== si ? satir : sinirla({ ...satir, kelimeler: satir.kelimeler.map((k, j) => (j === ki ? yeni : k)) }),
  );
}

/** Sets one word's time within its neighbours; the word becomes certain. */
export function kelimeZamaniAyarla(satirlar: Satir[], si: number, ki: number, s: number, e: number, sure?: number): Satir[] {
  const kelime = satirlar[si]?.kelimeler[ki];
  if (!kelime || !Number.isFinite(s) || !Number.isFinite(e)) return satirlar;
  const onceki = komsuKelime(satirlar, si, ki, -1);
  const sonraki = komsuKelime(satirlar, si, ki, 1);
  const alt = onceki ? onceki.bit : 0;
  const ust = sonraki && zamanliMi(sonraki) ? sonraki.bas : sure && sure > 0 ? sure : Infinity;
  if (!(ust > alt)) return satirlar;
  let bas = Math.min(Math.max(Math.min(s, e), alt), ust);
  let bit = Math.min(Math.max(Math.max(s, e), alt), ust);
  if (bit - bas < 0.05) {
    bit = Math.min(ust, bas + 0.05);
    bas = Math.max(alt, bit - 0.05);
  }
  return kelimeyiDegistir(satirlar, [si, ki], kelimeYap(bas, bit, kelime.metin, true));
}

function bosSatirlariAt(satirlar: Satir[]): Satir[] {
  return satirlar.filter((s) => s.kelimeler.length > 0).map(sinirla);
}

/** A new text for one word; an empty text deletes it (and its line when that empties). */
export function kelimeMetniDuzenle(satirlar: Satir[], si: number, ki: number, metin: string): Satir[] {
  const kelime = satirlar[si]?.kelimeler[ki];
  if (!kelime) return satirlar;
  const yeni = kes(metin.trim());
  if (!yeni) return kelimeleriSil(satirlar, new Set([`${si}:${ki}`]));
  return kelimeyiDegistir(satirlar, [si, ki], { ...kelime, metin: yeni });
}

/** Moves a line, stopping at the previous line's end and the next line's start (or the song's end). */
export function satirKaydir(satirlar: Satir[], si: number, d: number, sure?: number): Satir[] {
  const satir = satirlar[si];
  if (!satir || satir.kelimeler.length === 0 || !d || !Number.isFinite(d)) return satirlar;
  const onceki = satirlar[si - 1];
  const sonraki = satirlar[si + 1];
  const alt = onceki && zamanliMi(onceki) ? onceki.bit - satir.bas : -satir.bas;
  const ust = sonraki && zamanliMi(sonraki) ? sonraki.bas - satir.bit : sure && sure > 0 ? sure - satir.bit : Infinity;
  const kayma = Math.min(Math.max(d, alt), ust);
  if (Math.abs(kayma) < 1e-6) return satirlar;
  return satirlar.map((s, i) =>
    i !== si ? s : sinirla({ ...s, kelimeler: s.kelimeler.map((k) => kelimeYap(k.bas + kayma, k.bit + kayma, k.metin, k.kesin)) }),
  );
}

function duzlestir(satirlar: Satir[], ilkSatir = 0): Konum[] {
  const konumlar: Konum[] = [];
  for (let si = ilkSatir; si < satirlar.length; si++) satirlar[si]!.kelimeler.forEach((_, ki) => konumlar.push([si, ki]));
  return konumlar;
}

function konumlariYaz(satirlar: Satir[], yeniler: Map<string, Kelime>): Satir[] {
  return satirlar.map((satir, si) => {
    if (!satir.kelimeler.some((_, ki) => yeniler.has(`${si}:${ki}`))) return satir;
    return sinirla({ ...satir, kelimeler: satir.kelimeler.map((k, ki) => yeniler.get(`${si}:${ki}`) ?? k) });
  });
}

/** Word-by-word tap timing from line `ilkSatir` with the tap times in order. */
export function dokunarakZamanla(satirlar: Satir[], ilkSatir: number, dokunuslar: number[], sure?: number): Satir[] {
  const konumlar = duzlestir(satirlar, ilkSatir);
  const m = Math.min(konumlar.length, dokunuslar.length);
  if (m === 0) return satirlar;
  const son = sure && sure > 0 ? sure : Infinity;
  const kelime = ([si, ki]: Konum) => satirlar[si]!.kelimeler[ki]!;
  const yeniler = new Map<string, Kelime>();
  let sonBit = 0;
  for (let j = 0; j < m; j++) {
    const [si, ki] = konumlar[j]!;
    // a tap after the song's end would start a word past it (and after its own end)
    const bas = Math.min(Math.max(0, dokunuslar[j]!), son);
    let bit: number;
    if (j + 1 < m) {
      const sonrakiAyniSatir = konumlar[j + 1]![0] === si;
      bit = sonrakiAyniSatir ? dokunuslar[j + 1]! - 0.02 : Math.min(dokunuslar[j + 1]! - 0.1, bas + 1.5);
    } else {
      const arkadanGelen = satirlar[si]!.kelimeler[ki + 1];
      bit = arkadanGelen ? bas + varsayilanUzunluk(kelime([si, ki]).metin) : bas + 1;
    }
    bit = Math.min(Math.max(bit, bas + 0.05), son);
    const yeni = kelimeYap(bas, bit, kelime([si, ki]).metin, true);
    yeniler.set(`${si}:${ki}`, yeni);
    sonBit = yeni.bit;
  }
  // the rest of the last tapped line follows on as estimates
  const [sonSatir, sonKelime] = konumlar[m - 1]!;
  let t = sonBit;
  const kalan = satirlar[sonSatir]!.kelimeler;
  for (let ki = sonKelime + 1; ki < kalan.length; ki++) {
    const bas = Math.min(t, son);
    const bit = Math.min(bas + varsayilanUzunluk(kalan[ki]!.metin), son);
    yeniler.set(`${sonSatir}:${ki}`, kelimeYap(bas, bit, kalan[ki]!.metin, false));
    t = bit;
  }
  return konumlariYaz(satirlar, yeniler);
}

/** Drops the words named "line:word" and any line left empty. */
export function kelimeleriSil(satirlar: Satir[], anahtarlar: ReadonlySet<string>): Satir[] {
  return bosSatirlariAt(
    satirlar.map((satir, si) => ({ ...satir, kelimeler: satir.kelimeler.filter((_, ki) => !anahtarlar.has(`${si}:${ki}`)) })),
  );
}

/** Moves the selected timed words together, as far as the song and the other timed words allow. */
export function seciliKelimeleriKaydir(satirlar: Satir[], anahtarlar: ReadonlySet<string>, d: number, sure?: number): Satir[] {
  const konumlar = duzlestir(satirlar);
  const kelime = ([si, ki]: Konum) => satirlar[si]!.kelimeler[ki]!;
  const secili = (k: Konum) => anahtarlar.has(`${k[0]}:${k[1]}`);
  const son = sure && sure > 0 ? sure : Infinity;
  let alt = -Infinity;
  let ust = Infinity;
  let var_ = false;
  konumlar.forEach((k, i) => {
    const w = kelime(k);
    if (!secili(k) || !zamanliMi(w)) return;
    var_ = true;
    alt = Math.max(alt, -w.bas);
    ust = Math.min(ust, son - w.bit);
    for (let j = i - 1; j >= 0; j--) {
      const o = kelime(konumlar[j]!);
      if (!secili(konumlar[j]!) && zamanliMi(o)) {
        alt = Math.max(alt, o.bit - w.bas);
        break;
      }
    }
    for (let j = i + 1; j < konumlar.length; j++) {
      const o = kelime(konumlar[j]!);
      if (!secili(konumlar[j]!) && zamanliMi(o)) {
        ust = Math.min(ust, o.bas - w.bit);
        break;
      }
    }
  });
  if (!var_ || alt > ust || !Number.isFinite(d)) return satirlar;
  const kayma = Math.min(Math.max(d, alt), ust);
  const yeniler = new Map<string, Kelime>();
  for (const k of konumlar) {
    const w = kelime(k);
    if (secili(k) && zamanliMi(w)) yeniler.set(`${k[0]}:${k[1]}`, kelimeYap(w.bas + kayma, w.bit + kayma, w.metin, true));
  }
  return konumlariYaz(satirlar, yeniler);
}

/** Every timed line and word plus d, never below 0 (untimed ones stay untimed). */
export function hepsiniKaydir(satirlar: Satir[], d: number): Satir[] {
  if (!d || !Number.isFinite(d)) return satirlar;
  const kay = (t: number) => Math.max(0, t + d);
  return satirlar.map((satir) => {
    const kelimeler = satir.kelimeler.map((k) => (zamanliMi(k) ? kelimeYap(kay(k.bas), kay(k.bit), k.metin, k.kesin) : k));
    if (kelimeler.length) return sinirla({ ...satir, kelimeler });
    return zamanliMi(satir) ? { ...satir, bas: msYuvarla(kay(satir.bas)), bit: msYuvarla(kay(satir.bit)) } : satir;
  });
}

export interface SozKonumu {
  satir: number;
  /** The word being sung (or next to be sung); null before the line starts; the word count past its end. */
  kelime: number | null;
  /** How far into that word, 0..1. */
  oran: number;
}

export function konumBul(satirlar: Satir[], t: number): SozKonumu | null {
  let lo = 0;
  let hi = satirlar.length;
  while (lo < hi) {
    const orta = (lo + hi) >> 1;
    if (satirlar[orta]!.bit > t) hi = orta;
    else lo = orta + 1;
  }
  const satir = satirlar[lo];
  if (!satir) return null;
  if (t < satir.bas) return { satir: lo, kelime: null, oran: 0 };
  const k = satir.kelimeler;
  for (let i = 0; i < k.length; i++) {
    const w = k[i]!;
    if (t < w.bas) return { satir: lo, kelime: i, oran: 0 };
    if (t < w.bit) return { satir: lo, kelime: i, oran: w.bit > w.bas ? (t - w.bas) / (w.bit - w.bas) : 1 };
  }
  return { satir: lo, kelime: k.length, oran: 1 };
}

/** Share of a word already sung at the given position (1 sung, 0 not yet). */
export function kelimeDolulugu(konum: SozKonumu | null, satir: number, kelime: number): number {
  if (!konum || konum.satir !== satir || konum.kelime === null) return 0;
  if (kelime < konum.kelime) return 1;
  return kelime === konum.kelime ? konum.oran : 0;
}

export interface GeriSayim {
  oran: number;
  kalanSn: number;
}

export function geriSayim(satirlar: Satir[], konum: SozKonumu | null, t: number): GeriSayim | null {
  if (!konum) return null;
  const satir = satirlar[konum.satir]!;
  if (!(t < satir.bas)) return null;
  const oncekiBit = konum.satir > 0 ? satirlar[konum.satir - 1]!.bit : 0;
  const aralik = satir.bas - oncekiBit;
  if (aralik < 3) return null;
  return { oran: Math.min(1, Math.max(0, (t - oncekiBit) / aralik)), kalanSn: Math.ceil(satir.bas - t) };
}

const ZAMAN = /^(\d+):(\d{1,2})(?:[.:](\d{1,3}))?$/;

export function zamanOku(metin: string): number | null {
  const m = ZAMAN.exec(metin.trim());
  if (!m) return null;
  return Number(m[1]) * 60 + Number(m[2]) + (m[3] ? Number(`0.${m[3]}`) : 0);
}

export function zamanYaz(t: number): string {
  const sn = Math.max(0, t);
  const dk = Math.floor(sn / 60);
  const s = Math.floor(sn - dk * 60);
  const cs = Math.min(99, Math.round((sn - dk * 60 - s) * 100));
  const iki = (n: number) => String(n).padStart(2, '0');
  return `${iki(dk)}:${iki(s)}.${iki(cs)}`;
}

const SATIR_ETIKETI = /^\[(\d+:\d{1,2}(?:[.:]\d{1,3})?)\]/;
const KELIME_ETIKETI = /<(\d+:\d{1,2}(?:[.:]\d{1,3})?)>/g;
const KELIME_ETIKETI_VAR = /<\d+:\d{1,2}(?:[.:]\d{1,3})?>/;

function kelimeEtiketliSatir(t: number, metin: string): Satir | null {
  const kelimeler: { bas: number; metin: string }[] = [];
  let simdiki = t;
  let kalan = 0;
  for (const m of metin.matchAll(KELIME_ETIKETI)) {
    for (const w of kelimelereBol(metin.slice(kalan, m.index))) kelimeler.push({ bas: simdiki, metin: w });
    simdiki = zamanOku(m[1]!) ?? simdiki;
    kalan = m.index! + m[0].length;
  }
  for (const w of kelimelereBol(metin.slice(kalan))) kelimeler.push({ bas: simdiki, metin: w });
  if (kelimeler.length === 0) return null;
  return sinirla({
    bas: 0,
    bit: 0,
    kelimeler: kelimeler.map((w, i) => {
      const sonraki = kelimeler[i + 1];
      const bit = sonraki ? Math.max(w.bas, sonraki.bas) : w.bas + 0.6;
      return kelimeYap(w.bas, bit, w.metin, true);
    }),
  });
}

/** Reads LRC; lines without word tags are placed from their line times. */
export function lrcOku(metin: string, sure?: number): Satir[] {
  const girdiler: { t: number; metin: string; sira: number }[] = [];
  for (const ham of metin.replace(/\r/g, '').split('\n')) {
    let kalan = ham.trim();
    const zamanlar: number[] = [];
    for (let m = SATIR_ETIKETI.exec(kalan); m; m = SATIR_ETIKETI.exec(kalan)) {
      zamanlar.push(zamanOku(m[1]!)!);
      kalan = kalan.slice(m[0].length);
    }
    for (const t of zamanlar) girdiler.push({ t, metin: kalan.trim(), sira: girdiler.length });
  }
  girdiler.sort((a, b) => a.t - b.t || a.sira - b.sira);
  const satirlar: Satir[] = [];
  const baslar: number[] = [];
  const kelimeli: boolean[] = [];
  for (const g of girdiler) {
    if (satirlar.length >= EN_COK_SATIR) break;
    const etiketli = KELIME_ETIKETI_VAR.test(g.metin);
    const satir = etiketli ? kelimeEtiketliSatir(g.t, g.metin) : (duzMetindenSatirlar(g.metin)[0] ?? null);
    if (!satir) continue;
    satirlar.push(satir);
    baslar.push(g.t);
    kelimeli.push(etiketli);
  }
  return satirBaslariylaYerlestir(satirlar, baslar, sure, (i) => !kelimeli[i]);
}

export function lrcYaz(satirlar: Satir[], ad: string | undefined, kelimeKipi: boolean): string {
  const baslik = (ad ?? '').replace(/[[\]]/g, '') || 'Karaoke';
  let metin = `[ti:${baslik}]\n[re:Quvana]\n`;
  for (const s of satirlar) {
    const govde = kelimeKipi
      ? ' ' + s.kelimeler.map((k) => `<${zamanYaz(k.bas)}> ${k.metin}`).join(' ')
      : s.kelimeler.map((k) => k.metin).join(' ');
    metin += `[${zamanYaz(s.bas)}]${govde}\n`;
  }
  return metin;
}

const ms = (t: number) => Math.round(t * 1000);

/** The compact JSON sent to a room, or null when it would be too long. */
export function kompaktYaz(satirlar: Satir[]): string | null {
  const dizi = satirlar
    .slice(0, EN_COK_SATIR)
    .map((s) => [ms(s.bas), ms(s.bit), s.kelimeler.map((k) => [ms(k.bas), ms(k.bit), kes(k.metin)])]);
  const metin = JSON.stringify(dizi);
  return metin.length > KOMPAKT_SINIRI ? null : metin;
}

export function kompaktOku(metin: string): Satir[] {
  if (typeof metin !== 'string' || metin.length > KOMPAKT_SINIRI) return [];
  let veri: unknown;
  try {
    veri = JSON.parse(metin);
  } catch {
    return [];
  }
  if (!Array.isArray(veri)) return [];
  const sayi = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);
  const satirlar: Satir[] = [];
  let kelimeSayisi = 0;
  for (const g of veri) {
    if (satirlar.length >= EN_COK_SATIR || kelimeSayisi >= EN_COK_KELIME) break;
    if (!Array.isArray(g) || !sayi(g[0]) || !sayi(g[1]) || !Array.isArray(g[2])) continue;
    const kelimeler: Kelime[] = [];
    for (const w of g[2] as unknown[]) {
      if (kelimeSayisi >= EN_COK_KELIME) break;
      if (!Array.isArray(w) || !sayi(w[0]) || !sayi(w[1]) || typeof w[2] !== 'string') continue;
      // a word ending before its start would put its line's end before its start
      kelimeler.push(kelimeYap(w[0] / 1000, Math.max(w[0], w[1]) / 1000, kes(w[2]), true));
      kelimeSayisi++;
    }
    if (kelimeler.length) satirlar.push(sinirla({ bas: 0, bit: 0, kelimeler }));
  }
  return satirlar.sort((a, b) => a.bas - b.bas);
}

/** A project's stored "satirlar" read back, whatever shape they arrive in. */
export function kayitliSatirlar(deger: unknown): Satir[] {
  if (!Array.isArray(deger)) return [];
  const satirlar: Satir[] = [];
  for (const s of deger.slice(0, EN_COK_SATIR)) {
    const ham = (s as { kelimeler?: unknown } | null)?.kelimeler;
    if (!Array.isArray(ham)) continue;
    const kelimeler: Kelime[] = [];
    for (const w of ham as Partial<Record<keyof Kelime, unknown>>[]) {
      if (!w || typeof w.bas !== 'number' || typeof w.bit !== 'number' || !Number.isFinite(w.bas) || !Number.isFinite(w.bit)) continue;
      if (typeof w.metin !== 'string' || !w.metin.trim()) continue;
      kelimeler.push(kelimeYap(w.bas, Math.max(w.bas, w.bit), kes(w.metin.trim()), w.kesin !== false));
    }
    if (kelimeler.length) satirlar.push(sinirla({ bas: 0, bit: 0, kelimeler }));
  }
  return satirlar;
}
