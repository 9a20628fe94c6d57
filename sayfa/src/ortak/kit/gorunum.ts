// Display preferences: font size, density and reduced motion, kept in local storage.
import { yerelOku, yerelYaz } from '../depo';

export const YAZI_BOYUTU_ANAHTARI = 'quvana_font_scale';
export const YOGUNLUK_ANAHTARI = 'quvana_density';
export const AZ_HAREKET_ANAHTARI = 'quvana_reduce_motion';

export type Yogunluk = 'compact' | 'comfortable';

const ADLI_BOYUTLAR: Record<string, number> = { small: 14, normal: 16, large: 18 };
const EN_KUCUK = 11;
const EN_BUYUK = 24;

const oku = yerelOku;
const yaz = yerelYaz;

const sinirla = (px: number) => Math.min(EN_BUYUK, Math.max(EN_KUCUK, Math.round(px)));

// The stored font size in px, or null when none (or an unreadable one) is stored.
export function kayitliYaziBoyutu(): number | null {
  const ham = oku(YAZI_BOYUTU_ANAHTARI);
  if (ham == null) return null;
  if (ham in ADLI_BOYUTLAR) return ADLI_BOYUTLAR[ham];
  if (ham.trim() === '') return null;
  const sayi = Number(ham);
  return Number.isFinite(sayi) ? sinirla(sayi) : null;
}

const TELEFON_AJANI = /Android|iPhone|iPad|iPod|Windows Phone|webOS|BlackBerry|Opera Mini|IEMobile/i;

export function telefonBenzeri(ajan: string, dokunmaNoktasi: number): boolean {
  return TELEFON_AJANI.test(ajan) || (/Macintosh/.test(ajan) && dokunmaNoktasi > 1);
}

// Font size chosen from the window width when none is stored.
export function genisliktenYaziBoyutu(genislik: number, telefon: boolean): number {
  if (telefon && genislik < 900) return 17;
  if (genislik < 420) return 13;
  if (genislik < 900) return 14;
  if (genislik < 1280) return 15;
  if (genislik < 1920) return 16;
  if (genislik < 2560) return 18;
  return 20;
}

export function baslangicYaziBoyutu(): number {
  return (
    kayitliYaziBoyutu() ??
    genisliktenYaziBoyutu(window.innerWidth, telefonBenzeri(navigator.userAgent, navigator.maxTouchPoints ?? 0))
  );
}

export function yaziBoyutuAyarla(px: number): number {
  const boyut = sinirla(px);
  document.documentElement.style.fontSize = `${boyut}px`;
  yaz(YAZI_BOYUTU_ANAHTARI, String(boyut));
  return boyut;
}

export function yogunlukOku(): Yogunluk {
  return oku(YOGUNLUK_ANAHTARI) === 'compact' ? 'compact' : 'comfortable';
}

export function yogunlukAyarla(y: Yogunluk): void {
  document.documentElement.dataset.density = y;
  yaz(YOGUNLUK_ANAHTARI, y);
}

export function azHareketOku(): boolean {
  return oku(AZ_HAREKET_ANAHTARI) === 'true';
}

export function azHareketAyarla(acik: boolean): void {
  document.documentElement.dataset.reduceMotion = String(acik);
  yaz(AZ_HAREKET_ANAHTARI, String(acik));
}

// Run once when the page loads.
export function applyDisplayPreferences(): void {
  const kok = document.documentElement;
  kok.style.fontSize = `${baslangicYaziBoyutu()}px`;
  kok.dataset.density = yogunlukOku();
  kok.dataset.reduceMotion = String(azHareketOku());
}
