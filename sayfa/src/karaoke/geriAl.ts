// The jam room's two recorders as plain rules: the retroactive buffer's stored duration, the
// save lengths it offers, re-sizing it, and the room recorder's mono 48 kHz WAV and file names.
import { KayitTamponu } from '../daw/kayitTamponu';
import { wav16Baytlari } from '../daw/wav';

export const GERI_AL_ANAHTARI = 'quvana.geriAl';
export const GERI_AL_SURE_ANAHTARI = 'quvana.geriAlSure';
export const ODA_KAYDI_HIZI = 48000;

export type TutmaSuresi = number | 'sinirsiz';

export const TUTMA_SURELERI: readonly [TutmaSuresi, string][] = [
  [60, '1 dk'],
  [120, '2 dk'],
  [300, '5 dk'],
  [900, '15 dk'],
  [1800, '30 dk'],
  ['sinirsiz', 'Sınırsız'],
];

// Any stored value but the offered ones gives two minutes.
export function tutmaSuresiOku(v: string | null): TutmaSuresi {
  if (v === 'sinirsiz') return 'sinirsiz';
  const n = Number(v);
  return TUTMA_SURELERI.some(([s]) => s === n) ? n : 120;
}

export type KayitUzunlugu = number | 'tumu';
const UZUNLUKLAR = [15, 30, 60, 120, 300, 900];

// Save lengths no longer than what is kept (all of them when unlimited), then "Tümü".
export function kayitUzunluklari(t: TutmaSuresi): KayitUzunlugu[] {
  return [...UZUNLUKLAR.filter((n) => t === 'sinirsiz' || n <= t), 'tumu'];
}

// A length button works while the buffer runs, holds at least min(N, 5) s and no save is under way.
export function uzunlukEtkin(n: KayitUzunlugu, o: { calisiyor: boolean; tutulanSn: number; kaydediliyor: boolean }): boolean {
  if (!o.calisiyor || o.kaydediliyor) return false;
  return o.tutulanSn >= (n === 'tumu' ? 0 : Math.min(n, 5)) && o.tutulanSn > 0;
}

// The length a save wrote: N, the held length for "Tümü", else min(N, held).
export const kaydedilenSure = (n: KayitUzunlugu, tutulanSn: number) => (n === 'tumu' ? tutulanSn : Math.min(n, tutulanSn));

export function sureYazisi(sn: number): string {
  const t = Math.round(sn);
  const dk = Math.floor(t / 60);
  const s = t % 60;
  if (dk === 0) return `${s} sn`;
  return s ? `${dk} dk ${s} sn` : `${dk} dk`;
}

// The two-channel ring for a kept duration; a new duration copies what is held into the new ring.
export function geriAlTamponu(ornekHizi: number, t: TutmaSuresi, enFazlaBayt?: number): KayitTamponu {
  return new KayitTamponu(ornekHizi, { kanalSayisi: 2, ...(t === 'sinirsiz' ? {} : { sure: t }), ...(enFazlaBayt ? { enFazlaBayt } : {}) });
}
export function sureyiDegistir(eski: KayitTamponu, t: TutmaSuresi, enFazlaBayt?: number): KayitTamponu {
  const yeni = geriAlTamponu(eski.ornekHizi, t, enFazlaBayt);
  const { kanallar } = eski.oku();
  if (kanallar[0]?.length) yeni.yaz(kanallar);
  return yeni;
}

// "YYYY-MM-DD_HH-MM-SS" in local time.
export function zamanDamgasi(t: Date): string {
  const i = (n: number) => String(n).padStart(2, '0');
  return `${t.getFullYear()}-${i(t.getMonth() + 1)}-${i(t.getDate())}_${i(t.getHours())}-${i(t.getMinutes())}-${i(t.getSeconds())}`;
}

// The room recorder's blocks as one mono 16-bit WAV at 48 kHz; null without any sample.
export function odaKaydiWavi(bloklar: readonly Float32Array[]): Uint8Array<ArrayBuffer> | null {
  const n = bloklar.reduce((a, b) => a + b.length, 0);
  if (n === 0) return null;
  const tek = new Float32Array(n);
  let yer = 0;
  for (const b of bloklar) {
    tek.set(b, yer);
    yer += b.length;
  }
  return wav16Baytlari([tek], ODA_KAYDI_HIZI);
}
