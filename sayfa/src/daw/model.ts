// The mini DAW's project value: plain records, changed only by the pure operations beside this file.

export interface ZincirEklentisi {
  id: string;
  uid: string;
  ad: string;
  yol: string;
  atlandi?: boolean;
  durum?: string;
}

export interface Iz {
  id: string;
  ad: string;
  kazanc: number;
  sessiz: boolean;
  yalniz: boolean;
  renk: string;
  pan?: number;
  genislik?: number;
  kenarlar?: boolean;
  tur?: string;
  calgi?: ZincirEklentisi;
  eklentiler?: ZincirEklentisi[];
}

export interface ProjeNotasi {
  bas: number;
  sure: number;
  perde: number;
  hiz: number;
}

export interface ProjeKlibi {
  id: string;
  izId: string;
  baslangic: number;
  uzunluk: number;
  kaynakOfset: number;
  kaynakId: string;
  kaynakSuresi: number;
  ad: string;
  kazanc: number;
  girisSure?: number;
  cikisSure?: number;
  notalar?: ProjeNotasi[];
}

export interface Proje {
  ad: string;
  bpm: number;
  vurusSayisi: number;
  izler: Iz[];
  klipler: ProjeKlibi[];
}

// A message for the user; the screen shows it as a toast.
export interface Bildirim {
  tur: 'uyari' | 'basari' | 'hata';
  metin: string;
}

export const YENI_PROJE_ADI = 'Yeni proje';
export const YENI_PROJE_BPM = 120;
export const VARSAYILAN_IZ_RENGI = '#f5a524';
export const IZ_RENKLERI = ['#f5a524', '#3b82f6', '#22c55e', '#ec4899', '#a855f7', '#14b8a6'] as const;

export const EN_KISA_KLIP = 0.01;
export const EN_BUYUK_KLIP_KAZANCI = 2;
export const NOTA_KAYNAK_SURESI = 3600;
export const EN_UZUN_ZINCIR = 12;
export const EN_KISA_NOTA = 0.02;
export const EN_KISA_CALAN_NOTA = 0.005;
export const MIDI_ONEKI = 'midi:';

export const sayiMi = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);
export const sinirla = (x: number, alt: number, ust: number) => Math.min(ust, Math.max(alt, x));

export function yeniProje(vurusSayisi: number): Proje {
  return { ad: YENI_PROJE_ADI, bpm: YENI_PROJE_BPM, vurusSayisi, izler: [], klipler: [] };
}

export const notaKlibiMi = (k: Pick<ProjeKlibi, 'kaynakId' | 'notalar'>) =>
  Array.isArray(k.notalar) || k.kaynakId.startsWith(MIDI_ONEKI);

export const klipSonu = (k: Pick<ProjeKlibi, 'baslangic' | 'uzunluk'>) => k.baslangic + k.uzunluk;

// Editor ids: prefix, time in base 36, and a counter per page load.
let sayac = 0;
export function yeniId(onek: 'iz' | 'klip' | 'ses', simdi = Date.now()): string {
  sayac += 1;
  return `${onek}${simdi.toString(36)}${sayac}`;
}

export function eklentiIdsi(simdi = Date.now(), rastgele: () => number = Math.random): string {
  let kuyruk = '';
  for (let i = 0; i < 6; i++) kuyruk += Math.floor(rastgele() * 36).toString(36);
  return `ek-${simdi.toString(36)}-${kuyruk}`;
}

export const siradakiIzRengi = (p: Proje) => IZ_RENKLERI[p.izler.length % IZ_RENKLERI.length];

// Two records are the same edit result when every own field is identical.
export function ayniKayit<T extends object>(a: T, b: T): boolean {
  if (a === b) return true;
  const ak = Object.keys(a) as (keyof T)[];
  if (ak.length !== Object.keys(b).length) return false;
  return ak.every((k) => Object.prototype.hasOwnProperty.call(b, k) && Object.is(a[k], b[k]));
}

// Maps a list; gives back the very same list when no element changed.
export function esle<T extends object>(liste: T[], f: (x: T, i: number) => T): T[] {
  let degisti = false;
  const yeni = liste.map((x, i) => {
    const y = f(x, i);
    if (y !== x && !ayniKayit(x, y)) {
      degisti = true;
      return y;
    }
    return x;
  });
  return degisti ? yeni : liste;
}

export function izleriDegistir(p: Proje, izler: Iz[]): Proje {
  return izler === p.izler ? p : { ...p, izler };
}

export function klipleriDegistir(p: Proje, klipler: ProjeKlibi[]): Proje {
  return klipler === p.klipler ? p : { ...p, klipler };
}
