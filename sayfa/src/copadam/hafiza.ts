// How used the companion is to being handled: days seen, grabs and pushes, kept in storage.

export interface Hafiza {
  ilkGun: string;
  sonGun: string;
  gunSayisi: number;
  tutulma: number;
  itilme: number;
}

export const HAFIZA_ANAHTARI = 'quvana_karakter_hafiza';
const GUN = /^\d{4}-\d{2}-\d{2}$/;

export function gunMetni(t: Date): string {
  const iki = (n: number) => String(n).padStart(2, '0');
  return `${t.getFullYear()}-${iki(t.getMonth() + 1)}-${iki(t.getDate())}`;
}

const gecerliGun = (v: unknown): v is string => typeof v === 'string' && GUN.test(v) && !Number.isNaN(Date.parse(v + 'T00:00:00'));
const tamSayi = (v: unknown, en: number, cok: number, varsayilan: number) =>
  typeof v === 'number' && Number.isFinite(v) ? Math.min(cok, Math.max(en, Math.floor(v))) : varsayilan;

export function hafizaCoz(metin: string | null, tarih: Date): Hafiza {
  const bugun = gunMetni(tarih);
  let h: Record<string, unknown> = {};
  try {
    const v: unknown = metin === null ? {} : JSON.parse(metin);
    if (v && typeof v === 'object' && !Array.isArray(v)) h = v as Record<string, unknown>;
  } catch {
    h = {};
  }
  const ilkGun = gecerliGun(h.ilkGun) ? h.ilkGun : bugun;
  return {
    ilkGun,
    sonGun: gecerliGun(h.sonGun) ? h.sonGun : ilkGun,
    gunSayisi: tamSayi(h.gunSayisi, 1, 99999, 1),
    tutulma: tamSayi(h.tutulma, 0, 999999, 0),
    itilme: tamSayi(h.itilme, 0, 999999, 0),
  };
}

export function hafizaOku(tarih: Date = new Date()): Hafiza {
  let metin: string | null = null;
  try {
    metin = localStorage.getItem(HAFIZA_ANAHTARI);
  } catch {
    metin = null;
  }
  return hafizaCoz(metin, tarih);
}

export function hafizaYaz(h: Hafiza): void {
  try {
    localStorage.setItem(HAFIZA_ANAHTARI, JSON.stringify(h));
  } catch {
    // without storage the memory lasts as long as the page
  }
}

const gunFarki = (a: string, b: string) => Math.round((Date.parse(b + 'T00:00:00') - Date.parse(a + 'T00:00:00')) / 86400000);

export function gunuIlerlet(h: Hafiza, tarih: Date): { hafiza: Hafiza; yeniGun: boolean; aradanGun: number } {
  const bugun = gunMetni(tarih);
  if (h.sonGun === bugun) return { hafiza: h, yeniGun: false, aradanGun: 0 };
  return {
    hafiza: { ...h, sonGun: bugun, gunSayisi: Math.min(99999, h.gunSayisi + 1) },
    yeniGun: true,
    aradanGun: Math.max(0, gunFarki(h.sonGun, bugun)),
  };
}

export const tanismaGunuHesapla = (h: Hafiza, tarih: Date) => Math.max(0, gunFarki(h.ilkGun, gunMetni(tarih)));

export const alismaHesapla = (h: Hafiza) => 1 - Math.exp(-(h.tutulma + h.itilme) / 45);

export function hafizaSay(h: Hafiza, tur: 'tutulma' | 'itilme'): Hafiza {
  return { ...h, [tur]: Math.min(999999, h[tur] + 1) };
}
