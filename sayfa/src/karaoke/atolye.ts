// The karaoke workshop's rules as plain functions: the song's limits and peaks, undo, tapping,
// the keyboard, the timeline's geometry (zoom, grid, follow, rubber band) and export names.
import { dokunarakZamanla, duzMetindenSatirlar, kelimeZamaniAyarla, satirBaslariylaYerlestir, zamanliMi, type Satir } from './sozModeli';

export const EN_BUYUK_DOSYA = 40 * 1024 * 1024;
export const EN_UZUN_SARKI = 600;
export const BUYUK_DOSYA = 'Dosya 40 MB’tan büyük.';
export const UZUN_SARKI = 'Şarkı 10 dakikadan uzun.';
export const ACILAMADI = 'Bu ses dosyası açılamadı. MP3, WAV, FLAC, OGG ya da M4A dene.';
export const ZAMANSIZ_SATIR = 'Bazı satırların zamanı yok. Önce otomatik ya da dokunarak yerleştir.';
export const SOZ_YOK = 'Önce sözleri yaz ya da bul.';
export const SES_KABUL = 'audio/*,.mp3,.wav,.flac,.ogg,.m4a';

/** The refusal for a song before decoding, or null. */
export function sesReddi(boyut: number, sure: number | undefined): string | null {
  if (boyut > EN_BUYUK_DOSYA) return BUYUK_DOSYA;
  if (sure !== undefined && Number.isFinite(sure) && sure > EN_UZUN_SARKI) return UZUN_SARKI;
  return null;
}

/** "{ms in base 36}-{6 random base-36 characters}". */
export function projeKimligi(simdi = Date.now(), rastgele: () => number = Math.random): string {
  let ek = '';
  for (let i = 0; i < 6; i++) ek += Math.floor(rastgele() * 36).toString(36);
  return `${simdi.toString(36)}-${ek}`;
}

/** A file name from a project name: runs of characters files cannot hold become "_". */
export const guvenliAd = (ad: string) => (ad || 'karaoke').replace(/[\\/:*?"<>|]+/g, '_');
export const dosyaAdiUzantisiz = (ad: string) => ad.replace(/\.[^./\\]+$/, '');

/** 100 values a second: the largest absolute value of every fourth sample in each 1/100 s. */
export function tepeler(kanal: Float32Array, orneklemHizi: number): Float32Array {
  const blok = Math.max(1, Math.round(orneklemHizi / 100));
  const n = Math.ceil(kanal.length / blok);
  const c = new Float32Array(n);
  for (let b = 0; b < n; b++) {
    let m = 0;
    const son = Math.min(kanal.length, (b + 1) * blok);
    for (let i = b * blok; i < son; i += 4) m = Math.max(m, Math.abs(kanal[i]!));
    c[b] = m;
  }
  return c;
}

// Undo: the previous lines, at most 200 kept.

export const GERI_AL_SINIRI = 200;
export interface Gecmis {
  geri: Satir[][];
  ileri: Satir[][];
}
export const BOS_GECMIS: Gecmis = { geri: [], ileri: [] };

export const gecmiseEkle = (g: Gecmis, onceki: Satir[]): Gecmis => ({ geri: [...g.geri, onceki].slice(-GERI_AL_SINIRI), ileri: [] });

export function geriAl(g: Gecmis, simdiki: Satir[]): { gecmis: Gecmis; satirlar: Satir[] } | null {
  const s = g.geri[g.geri.length - 1];
  if (!s) return null;
  return { gecmis: { geri: g.geri.slice(0, -1), ileri: [...g.ileri, simdiki] }, satirlar: s };
}

export function yinele(g: Gecmis, simdiki: Satir[]): { gecmis: Gecmis; satirlar: Satir[] } | null {
  const s = g.ileri[g.ileri.length - 1];
  if (!s) return null;
  return { gecmis: { geri: [...g.geri, simdiki], ileri: g.ileri.slice(0, -1) }, satirlar: s };
}

// Tapping.

export type DokunmaKipi = 'satir' | 'kelime';
export interface Dokunma {
  kip: DokunmaKipi;
  ilkSatir: number;
  dokunuslar: number[];
}

/** Where tapping starts: the lines (made from the text when there are none), the first line and the play start. */
export function dokunmaBaslat(
  satirlar: Satir[], metin: string, kip: DokunmaKipi, seciliSatir: number | null,
): { satirlar: Satir[]; ilkSatir: number; baslangic: number } | { hata: string } {
  const s = satirlar.length ? satirlar : duzMetindenSatirlar(metin);
  if (!s.length) return { hata: SOZ_YOK };
  if (kip === 'satir') return { satirlar: s, ilkSatir: 0, baslangic: 0 };
  const ilk = seciliSatir !== null && seciliSatir < s.length ? seciliSatir : 0;
  const satir = s[ilk]!;
  const baslangic = ilk > 0 && zamanliMi(satir) ? Math.max(0, satir.bas - 2) : 0;
  return { satirlar: s, ilkSatir: ilk, baslangic };
}

/** How many taps finish: one per line, or one per word from the first line on. */
export const dokunmaHedefi = (satirlar: Satir[], d: Pick<Dokunma, 'kip' | 'ilkSatir'>) =>
  d.kip === 'satir' ? satirlar.length : satirlar.slice(d.ilkSatir).reduce((t, s) => t + s.kelimeler.length, 0);

export function dokunmaUygula(satirlar: Satir[], d: Dokunma, sure?: number): Satir[] {
  if (!d.dokunuslar.length) return satirlar;
  if (d.kip === 'kelime') return dokunarakZamanla(satirlar, d.ilkSatir, d.dokunuslar, sure);
  return satirBaslariylaYerlestir(satirlar, d.dokunuslar, sure);
}

/** The tapped word's place in word mode: [line, word] of tap number n, or null past the end. */
export function dokunmaKelimesi(satirlar: Satir[], ilkSatir: number, n: number): [number, number] | null {
  let kalan = n;
  for (let si = ilkSatir; si < satirlar.length; si++) {
    const k = satirlar[si]!.kelimeler.length;
    if (kalan < k) return [si, kalan];
    kalan -= k;
  }
  return null;
}

// The selected word.

export const kelimeAnahtari = (si: number, ki: number) => `${si}:${ki}`;
export function anahtarCoz(a: string): [number, number] {
  const [s, k] = a.split(':').map(Number);
  return [s!, k!];
}

/** A number as typed: a comma counts as the decimal point. */
export function sayiOku(metin: string): number | null {
  const t = metin.trim().replace(',', '.');
  if (!t) return null;
  const n = Number(t);
  return Number.isFinite(n) ? n : null;
}

/** "Başı imleçte" / "Sonu imleçte" (and the [ / ] keys): one end at the play position, the other ≥ 0.05 s away. */
export function ucuImlecteKoy(satirlar: Satir[], si: number, ki: number, uc: 'bas' | 'bit', t: number, sure?: number): Satir[] {
  const k = satirlar[si]?.kelimeler[ki];
  if (!k) return satirlar;
  return uc === 'bas'
    ? kelimeZamaniAyarla(satirlar, si, ki, t, Math.max(k.bit, t + 0.05), sure)
    : kelimeZamaniAyarla(satirlar, si, ki, Math.min(k.bas, t - 0.05), t, sure);
}

export const hepsiZamanli = (satirlar: Satir[]) => satirlar.length > 0 && satirlar.every((s) => s.kelimeler.length > 0 && zamanliMi(s));
export const tahminiKelimeSayisi = (satirlar: Satir[]) =>
  satirlar.reduce((t, s) => t + s.kelimeler.filter((k) => !k.kesin && zamanliMi(k)).length, 0);

// Keyboard.

export interface Tus {
  key: string;
  code: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  repeat: boolean;
  altGraph: boolean;
}

export type TusEylemi =
  | { tur: 'secimiTemizle' } | { tur: 'kapat' } | { tur: 'dokun' } | { tur: 'calDuraklat' }
  | { tur: 'geriAl' } | { tur: 'yinele' } | { tur: 'kaydet' } | { tur: 'hepsiniSec' } | { tur: 'sil' }
  | { tur: 'secileniKaydir'; d: number } | { tur: 'kelimeKaydir'; d: number } | { tur: 'satiriKaydir'; d: number }
  | { tur: 'ucuKoy'; uc: 'bas' | 'bit' } | { tur: 'ara'; d: number } | { tur: 'basaGit' } | { tur: 'sonaGit' }
  | { tur: 'yakinlas'; carpan: number } | { tur: 'komsuKelime'; yon: 1 | -1 };

export interface TusDurumu {
  dokunuyor: boolean;
  secimSayisi: number; // words in the multi-selection
  tekKelime: boolean; // one word selected
  dugmede: boolean; // focus on a button
}

/** What a key does in the workshop, or null (the key then keeps its own meaning). */
export function tusEylemi(t: Tus, d: TusDurumu): TusEylemi | null {
  const ctrl = (t.ctrlKey || t.metaKey) && !t.altGraph;
  const k = t.key.length === 1 ? t.key.toLowerCase() : t.key;
  const secili = d.secimSayisi > 0 || d.tekKelime;
  if (ctrl) {
    if (k === 'z') return { tur: t.shiftKey ? 'yinele' : 'geriAl' };
    if (k === 'y') return { tur: 'yinele' };
    if (k === 's') return { tur: 'kaydet' };
    if (k === 'a') return { tur: 'hepsiniSec' };
    return null;
  }
  switch (t.key) {
    case 'Escape':
      return { tur: secili ? 'secimiTemizle' : 'kapat' };
    case ' ':
      if (d.dokunuyor) return t.repeat ? null : { tur: 'dokun' };
      return t.repeat || d.dugmede ? null : { tur: 'calDuraklat' };
    case 'Delete':
    case 'Backspace':
      return secili ? { tur: 'sil' } : null;
    case 'ArrowLeft':
    case 'ArrowRight': {
      const yon = t.key === 'ArrowLeft' ? -1 : 1;
      if (d.secimSayisi > 1) return { tur: 'secileniKaydir', d: yon * (t.shiftKey ? 0.01 : 0.05) };
      if (secili) return { tur: t.altKey ? 'satiriKaydir' : 'kelimeKaydir', d: yon * (t.shiftKey ? 0.01 : 0.05) };
      return { tur: 'ara', d: yon * (t.shiftKey ? 1 : 5) };
    }
    case 'Home':
      return { tur: 'basaGit' };
    case 'End':
      return { tur: 'sonaGit' };
    case '+':
    case '=':
      return { tur: 'yakinlas', carpan: 1.25 };
    case '-':
    case '_':
      return { tur: 'yakinlas', carpan: 1 / 1.25 };
    case 'Tab':
      return { tur: 'komsuKelime', yon: t.shiftKey ? -1 : 1 };
  }
  // the keys where "[" and "]" sit (Ğ and Ü on a Turkish keyboard)
  if (t.code === 'BracketLeft' && d.tekKelime) return { tur: 'ucuKoy', uc: 'bas' };
  if (t.code === 'BracketRight' && d.tekKelime) return { tur: 'ucuKoy', uc: 'bit' };
  return null;
}

// Timeline.

export const EN_AZ_ZOOM = 8;
export const EN_COK_ZOOM = 1000;
export const VARSAYILAN_ZOOM = 120;
export const CIZELGE_YUKSEKLIGI = 184;
export const DALGA_YUKSEKLIGI = 72;
export const SATIR_CUBUGU_Y = 76;
export const kelimeY = (si: number) => (si % 2 === 0 ? 98 : 132);
export const KELIME_YUKSEKLIGI = 28;

export const zoomSinirla = (z: number) => Math.min(EN_COK_ZOOM, Math.max(EN_AZ_ZOOM, z));
/** The slider's 0..100 mapped logarithmically onto 8..1000 px/s, and back. */
export const kaydiricidanZoom = (v: number) => EN_AZ_ZOOM * (EN_COK_ZOOM / EN_AZ_ZOOM) ** (Math.min(100, Math.max(0, v)) / 100);
export const zoomdanKaydirici = (z: number) => (100 * Math.log(zoomSinirla(z) / EN_AZ_ZOOM)) / Math.log(EN_COK_ZOOM / EN_AZ_ZOOM);
export const tekerZoomu = (z: number, delta: number) => zoomSinirla(z * Math.exp(-0.0015 * delta));
export const sigdirZoomu = (gorunur: number, sure: number) => zoomSinirla(sure > 0 ? (gorunur - 16) / sure : VARSAYILAN_ZOOM);
export const izgaraAdimi = (z: number) => (z >= 150 ? 1 : z >= 70 ? 5 : 10);

/** The scroll that keeps the time at `x` px from the view's left (the pointer, or the centre) in place. */
export const noktayiKoru = (eskiZoom: number, yeniZoom: number, kaydirma: number, x: number) =>
  Math.max(0, ((kaydirma + x) / eskiZoom) * yeniZoom - x);

/** Follow: a new scroll when the play head is within 40 px of the left or 80 px of the right edge, else null. */
export function takipKaydirmasi(basX: number, kaydirma: number, genislik: number): number | null {
  const x = basX - kaydirma;
  if (x >= 40 && x <= genislik - 80) return null;
  return Math.max(0, basX - genislik / 3);
}

/** The rubber band's pick: timed words whose row and time span meet it, and every word of a line whose bar it meets. */
export function bantSecimi(satirlar: Satir[], t0: number, t1: number, y0: number, y1: number): Set<string> {
  const [a, b] = t0 <= t1 ? [t0, t1] : [t1, t0];
  const [ya, yb] = y0 <= y1 ? [y0, y1] : [y1, y0];
  const secim = new Set<string>();
  const ortusur = (bas: number, bit: number, ust: number, yuk: number) => bas <= b && bit >= a && ust <= yb && ust + yuk >= ya;
  satirlar.forEach((s, si) => {
    const cubuk = zamanliMi(s) && ortusur(s.bas, s.bit, SATIR_CUBUGU_Y, 18);
    s.kelimeler.forEach((k, ki) => {
      if (cubuk || (zamanliMi(k) && ortusur(k.bas, k.bit, kelimeY(si), KELIME_YUKSEKLIGI))) secim.add(kelimeAnahtari(si, ki));
    });
  });
  return secim;
}

/** Drawn only when within 50 px outside the visible part. */
export const gorunurde = (bas: number, bit: number, zoom: number, kaydirma: number, genislik: number) =>
  bit * zoom >= kaydirma - 50 && bas * zoom <= kaydirma + genislik + 50;

export const HIZLAR = [1, 0.75, 0.5] as const;
export const sonrakiHiz = (h: number) => HIZLAR[(HIZLAR.indexOf(h as (typeof HIZLAR)[number]) + 1) % HIZLAR.length]!;
