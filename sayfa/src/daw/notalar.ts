// Note operations of note clips; indices are positions in a clip's `notalar`.
import {
  EN_KISA_CALAN_NOTA,
  EN_KISA_NOTA,
  MIDI_ONEKI,
  NOTA_KAYNAK_SURESI,
  esle,
  klipSonu,
  sayiMi,
  sinirla,
  type Proje,
  type ProjeKlibi,
  type ProjeNotasi,
} from './model';

const ya = (v: unknown, varsayilan: number) => (sayiMi(v) ? v : varsayilan);

export function notaNormalle(n: Partial<ProjeNotasi>): ProjeNotasi {
  return {
    bas: Math.max(0, ya(n.bas, 0)),
    sure: Math.max(0.01, ya(n.sure, 0.25)),
    perde: Math.round(sinirla(ya(n.perde, 60), 0, 127)),
    hiz: Math.round(sinirla(ya(n.hiz, 100), 1, 127)),
  };
}

export function notaEkle(notalar: ProjeNotasi[], n: Partial<ProjeNotasi>): { notalar: ProjeNotasi[]; indeks: number } {
  return { notalar: [...notalar, notaNormalle(n)], indeks: notalar.length };
}

export function notalariSil(notalar: ProjeNotasi[], indeksler: Iterable<number>): ProjeNotasi[] {
  const kume = new Set(indeksler);
  const kalan = notalar.filter((_, i) => !kume.has(i));
  return kalan.length === notalar.length ? notalar : kalan;
}

function secileni(notalar: ProjeNotasi[], indeksler: Iterable<number>, f: (n: ProjeNotasi) => ProjeNotasi): ProjeNotasi[] {
  const kume = new Set(indeksler);
  return esle(notalar, (n, i) => (kume.has(i) ? f(n) : n));
}

export function notalariTasi(notalar: ProjeNotasi[], indeksler: Iterable<number>, dt: number, dp: number): ProjeNotasi[] {
  const kume = new Set(indeksler);
  const secili = notalar.filter((_, i) => kume.has(i));
  if (!secili.length) return notalar;
  const zaman = Math.max(dt, -Math.min(...secili.map((n) => n.bas)));
  const perde = sinirla(Math.round(dp), -Math.min(...secili.map((n) => n.perde)), 127 - Math.max(...secili.map((n) => n.perde)));
  if (zaman === 0 && perde === 0) return notalar;
  return secileni(notalar, kume, (n) => ({ ...n, bas: n.bas + zaman, perde: n.perde + perde }));
}

export function notalariBoyutla(notalar: ProjeNotasi[], indeksler: Iterable<number>, ds: number): ProjeNotasi[] {
  if (ds === 0) return notalar;
  return secileni(notalar, indeksler, (n) => ({ ...n, sure: Math.max(EN_KISA_NOTA, n.sure + ds) }));
}

export function notalariNicemle(notalar: ProjeNotasi[], indeksler: Iterable<number>, g: number): ProjeNotasi[] {
  if (!(g > 0)) return notalar;
  const secim = [...indeksler];
  const hepsi = secim.length ? secim : notalar.map((_, i) => i);
  return secileni(notalar, hepsi, (n) => ({ ...n, bas: Math.max(0, Math.round(n.bas / g) * g) }));
}

export function hizAyarla(notalar: ProjeNotasi[], indeksler: Iterable<number>, v: number): ProjeNotasi[] {
  const hiz = Math.round(sinirla(v, 1, 127));
  return secileni(notalar, indeksler, (n) => ({ ...n, hiz }));
}

export interface ZamandakiNota extends ProjeNotasi {
  indeks: number;
  son: number;
}

// A clip's notes on the timeline: only those inside the clip's window of its source, cut at its end.
export function klipNotalari(k: ProjeKlibi): ZamandakiNota[] {
  const cikti: ZamandakiNota[] = [];
  (k.notalar ?? []).forEach((ham, indeks) => {
    const n = notaNormalle(ham);
    if (n.bas < k.kaynakOfset || n.bas >= k.kaynakOfset + k.uzunluk) return;
    const bas = k.baslangic + (n.bas - k.kaynakOfset);
    const son = Math.min(bas + n.sure, klipSonu(k));
    cikti.push({ ...n, indeks, bas, son, sure: Math.max(EN_KISA_CALAN_NOTA, son - bas) });
  });
  return cikti;
}

const olcuBoyu = (p: Pick<Proje, 'bpm' | 'vurusSayisi'>) => {
  const b = (60 / p.bpm) * Math.max(1, p.vurusSayisi);
  return sayiMi(b) && b > 0 ? b : 2;
};

function notaKlibi(id: string, izId: string, baslangic: number, uzunluk: number, ad: string, notalar: ProjeNotasi[]): ProjeKlibi {
  return {
    id,
    izId,
    baslangic,
    uzunluk,
    kaynakOfset: 0,
    kaynakId: MIDI_ONEKI + id,
    kaynakSuresi: NOTA_KAYNAK_SURESI,
    ad,
    kazanc: 1,
    notalar,
  };
}

// Recorded notes carry timeline times; the clip starts where recording started.
export function kayittanNotaKlibi(
  p: Pick<Proje, 'bpm' | 'vurusSayisi'>,
  kaydedilen: ProjeNotasi[],
  r: number,
  izId: string,
  id: string,
): ProjeKlibi {
  const notalar = kaydedilen.filter((n) => n.bas + n.sure > r).map((n) => notaNormalle({ ...n, bas: n.bas - r }));
  const B = olcuBoyu(p);
  const enSon = notalar.reduce((en, n) => Math.max(en, n.bas + n.sure), 0);
  return notaKlibi(id, izId, r, Math.max(B, Math.ceil(enSon / B - 1e-9) * B), 'Kayıt', notalar);
}

export function bosNotaKlibi(p: Pick<Proje, 'bpm' | 'vurusSayisi'>, izId: string, t: number, id: string): ProjeKlibi {
  const B = olcuBoyu(p);
  return notaKlibi(id, izId, Math.floor(t / B + 1e-9) * B, B, 'MIDI', []);
}

const NOTA_ADLARI = ['Do', 'Do#', 'Re', 'Re#', 'Mi', 'Fa', 'Fa#', 'Sol', 'Sol#', 'La', 'La#', 'Si'];

export const notaAdi = (n: number) => `${NOTA_ADLARI[((n % 12) + 12) % 12]}${Math.floor(n / 12) - 1}`;
export const siyahTusMu = (n: number) => [1, 3, 6, 8, 10].includes(((n % 12) + 12) % 12);
