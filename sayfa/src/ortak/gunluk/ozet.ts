// The day summary and the daily error-report counter, kept in local storage.
import type { Seviye } from './bastirici';

export interface GunOzeti {
  gun: string;
  seviye: Record<Seviye, number>;
  imzalar: Record<string, { s: Seviye; n: number }>;
}

export interface HataSayaci {
  gun: string;
  toplam: number;
  imza: Record<string, number>;
}

export const EN_FAZLA_OZET_IMZASI = 300;
export const EN_FAZLA_SAYAC_IMZASI = 200;
export const GUNLUK_RAPOR_SINIRI = 30;
export const IMZA_RAPOR_SINIRI = 3;

const iki = (n: number) => String(n).padStart(2, '0');
export const yerelGun = (z: number) => {
  const t = new Date(z);
  return `${t.getFullYear()}-${iki(t.getMonth() + 1)}-${iki(t.getDate())}`;
};

export const yeniOzet = (gun: string): GunOzeti => ({ gun, seviye: { bilgi: 0, uyari: 0, hata: 0 }, imzalar: {} });

export function ozeteSay(o: GunOzeti, s: Seviye, n: number, imzaMetni: () => string): void {
  o.seviye[s] += n;
  if (s === 'bilgi') return;
  const i = imzaMetni();
  const var_ = o.imzalar[i];
  if (var_) var_.n += n;
  else if (Object.keys(o.imzalar).length < EN_FAZLA_OZET_IMZASI) o.imzalar[i] = { s, n };
}

export function ozetOku(ham: string | null): GunOzeti | null {
  try {
    const o = ham ? JSON.parse(ham) : null;
    if (o && typeof o.gun === 'string' && o.seviye && typeof o.imzalar === 'object') return o as GunOzeti;
  } catch {
    // unreadable: start again
  }
  return null;
}

// Counts one report when the limits allow it; false means refused.
export function raporSay(sayac: HataSayaci | null, bugun: string, imzaMetni: string): HataSayaci | null {
  const c: HataSayaci = sayac && sayac.gun === bugun ? sayac : { gun: bugun, toplam: 0, imza: {} };
  if (c.toplam >= GUNLUK_RAPOR_SINIRI || (c.imza[imzaMetni] ?? 0) >= IMZA_RAPOR_SINIRI) return null;
  c.toplam++;
  c.imza[imzaMetni] = (c.imza[imzaMetni] ?? 0) + 1;
  const anahtarlar = Object.keys(c.imza);
  if (anahtarlar.length > EN_FAZLA_SAYAC_IMZASI) delete c.imza[anahtarlar[0]];
  return c;
}

export function sayacOku(ham: string | null): HataSayaci | null {
  try {
    const c = ham ? JSON.parse(ham) : null;
    if (c && typeof c.gun === 'string' && typeof c.toplam === 'number' && typeof c.imza === 'object') return c;
  } catch {
    // unreadable: start again
  }
  return null;
}

export function ozetGovdesi(o: GunOzeti) {
  return {
    tur: 'ozet' as const,
    gun: o.gun,
    seviye: o.seviye,
    imzalar: Object.entries(o.imzalar)
      .map(([i, v]) => ({ i, s: v.s, n: v.n }))
      .sort((a, b) => b.n - a.n)
      .slice(0, 200),
  };
}
