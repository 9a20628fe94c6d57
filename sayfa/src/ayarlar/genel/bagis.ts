// The donation card's rules: the server's answer with its defaults, the typed amount and its limits.
export interface BagisDurumu {
  acik: boolean;
  test: boolean;
  enAz: number;
  enCok: number;
}

export const KAPALI_BAGIS: Readonly<BagisDurumu> = Object.freeze({ acik: false, test: false, enAz: 10, enCok: 10_000 });
export const HAZIR_TUTARLAR = [50, 100, 250, 500] as const;

const sayi = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);

// Anything unreadable leaves the default in place.
export function bagisDurumuOku(v: unknown): BagisDurumu {
  const o = v && typeof v === 'object' ? (v as Record<string, unknown>) : {};
  return {
    acik: o.acik === true,
    test: o.test === true,
    enAz: sayi(o.enAz) ? o.enAz : KAPALI_BAGIS.enAz,
    enCok: sayi(o.enCok) ? o.enCok : KAPALI_BAGIS.enCok,
  };
}

// What the free field keeps: digits, "." and ",", at most 7 characters.
export const tutarSuzgeci = (metin: string) => metin.replace(/[^0-9.,]/g, '').slice(0, 7);

// The typed amount (a comma is a decimal point); null when not a number.
export function tutarCoz(metin: string): number | null {
  const t = metin.replace(',', '.');
  if (!/^\d+(\.\d+)?$|^\d+\.$|^\.\d+$/.test(t)) return null;
  const n = Number(t);
  return Number.isFinite(n) ? n : null;
}

export const tutarGecerli = (n: number | null, d: BagisDurumu): n is number => n != null && n >= d.enAz && n <= d.enCok;

export const tutarMetni = (n: number) => String(n).replace('.', ',');

// The answer of the payment start: the address to open, or the text to show.
export function odemeYaniti(govde: string): { url: string } | { hata: string } {
  let j: unknown;
  try {
    j = JSON.parse(govde);
  } catch {
    return { hata: 'Sunucu yanıtı okunamadı.' };
  }
  const o = j && typeof j === 'object' ? (j as Record<string, unknown>) : {};
  if (typeof o.url === 'string' && /^https?:\/\//.test(o.url)) return { url: o.url };
  return { hata: typeof o.error === 'string' && o.error ? o.error : 'Ödeme başlatılamadı.' };
}
