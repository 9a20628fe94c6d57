// Small formatters shared by several screens.

export interface RozetMetni {
  metin: string;
  etiket: string;
}

// Null means the badge is not shown at all; a text ("9+", "!") is shown unchanged.
export function sayiRozeti(sayi: number | string, etiket?: string): RozetMetni | null {
  if (typeof sayi === 'string') return sayi ? { metin: sayi, etiket: etiket || `${sayi} bildirim` } : null;
  if (!(sayi > 0)) return null;
  return { metin: sayi > 99 ? '99+' : String(sayi), etiket: etiket || `${sayi} bildirim` };
}

const WINDOWS_EKRANI = /^\\\\[.?]\\display(\d+)$/i;

export function ekranAdi(ad: string | null | undefined, sira: number): string {
  const temiz = (ad ?? '').trim();
  const m = WINDOWS_EKRANI.exec(temiz);
  if (m) return `Ekran ${m[1]}`;
  return temiz || `Ekran ${sira + 1}`;
}

export const SES_YOLU_ETIKETLERI: Readonly<Record<string, string>> = {
  tarayici: 'Sistem Sesi',
  wasapi: 'Düşük Gecikme',
  asio: 'Ses Kartı (ASIO)',
  connect: 'Quvana Connect',
};

export const GUVENLI_ADRES_EN_COK = 600;

export function guvenliWebAdresi(adres: unknown): string {
  if (typeof adres !== 'string' || adres.length > GUVENLI_ADRES_EN_COK) return '';
  return /^https?:\/\//i.test(adres) ? adres : '';
}

// Undefined, null and the empty text count as absent.
export function ilkVarolan<T>(
  deger: T | null | undefined,
  harita: Readonly<Record<string, T | null | undefined>> | null | undefined,
  anahtar: string | null | undefined,
  yedek: T,
): T {
  const var_ = (v: T | null | undefined): v is T => v !== undefined && v !== null && (v as unknown) !== '';
  if (var_(deger)) return deger;
  const bulunan = harita && anahtar != null && Object.hasOwn(harita, anahtar) ? harita[anahtar] : undefined;
  return var_(bulunan) ? bulunan : yedek;
}

// A stored JSON list of texts; anything unreadable is the empty list.
export function metinListesiOku(depo: Pick<Storage, 'getItem'> | null | undefined, anahtar: string): string[] {
  try {
    const v = JSON.parse(depo?.getItem(anahtar) ?? '[]');
    return Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : [];
  } catch {
    return [];
  }
}

// A percent-encoded text decoded, or null when its escapes are malformed.
export function yuzdeCoz(ham: string): string | null {
  try {
    return decodeURIComponent(ham);
  } catch {
    return null;
  }
}
