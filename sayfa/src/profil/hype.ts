// Hype: the public applause a profile receives, its level ladder, the profile effects the
// levels open, the wallet of points and the gateway's answers when giving hype.
import { kapiyaGonder } from '../ortak/uzak/kapi';
import { aktifKullanici } from '../ortak/uzak/oturum';

export const HYPE_PUANI = 10;
export const GUNLUK_PUAN_TAVANI = 240;
export const HYPE_MIKTARLARI = [1, 5, 10, 25] as const;

export interface HypeSeviyesi {
  seviye: number;
  ad: string;
  esik: number;
  // chip colours: text, border and background
  renk: string;
}

export const HYPE_SEVIYELERI: readonly HypeSeviyesi[] = [
  { seviye: 0, ad: 'Yeni', esik: 0, renk: '#e5e7eb' },
  { seviye: 1, ad: 'Kıvılcım', esik: 10, renk: '#fdba74' },
  { seviye: 2, ad: 'Alev', esik: 50, renk: '#fb923c' },
  { seviye: 3, ad: 'Sahne Işığı', esik: 150, renk: '#fbbf24' },
  { seviye: 4, ad: 'Yıldız', esik: 400, renk: '#facc15' },
  { seviye: 5, ad: 'Efsane', esik: 1000, renk: '#e879f9' },
];

export interface ProfilEfekti {
  id: string;
  ad: string;
  aciklama: string;
  sinif: string | null;
  seviye: number;
}

export const PROFIL_EFEKTLERI: readonly ProfilEfekti[] = [
  { id: 'yok', ad: 'Yok', aciklama: 'Sade profil fotoğrafı.', sinif: null, seviye: 0 },
  { id: 'nabiz', ad: 'Nabız', aciklama: 'Tempoya vuran bir halka.', sinif: 'pe-nabiz', seviye: 0 },
  { id: 'plak', ad: 'Plak', aciklama: 'Yavaşça dönen bir plak kenarı.', sinif: 'pe-plak', seviye: 0 },
  { id: 'dalga', ad: 'Dalga', aciklama: 'Fotoğrafın çevresinde dolaşan ses dalgası.', sinif: 'pe-dalga', seviye: 0 },
  { id: 'eq', ad: 'Ekolayzer', aciklama: 'Altta oynayan seviye çubukları.', sinif: 'pe-eq', seviye: 0 },
  { id: 'tel', ad: 'Tel', aciklama: 'Titreşen bir tel gibi hafif parıltı.', sinif: 'pe-tel', seviye: 0 },
  { id: 'alev', ad: 'Alev', aciklama: 'Fotoğrafın çevresinde dönen alev halkası.', sinif: 'pe-alev', seviye: 2 },
  { id: 'yildiz', ad: 'Yıldız Tozu', aciklama: 'Altın parıltılar ve sıcak bir ışıma.', sinif: 'pe-yildiz', seviye: 4 },
  { id: 'efsane', ad: 'Efsane', aciklama: 'Gökkuşağı halka ve nabız gibi atan bir hale.', sinif: 'pe-efsane', seviye: 5 },
];

/** A finite number of at least 0, rounded down; anything else reads as 0. */
export const sayi = (x: unknown): number => (typeof x === 'number' && Number.isFinite(x) && x >= 0 ? Math.floor(x) : 0);

export interface Cuzdan {
  puan: number;
  gun: string;
  bugun: number;
  kazanc: number;
  verilen: number;
}

export const BOS_CUZDAN: Cuzdan = { puan: 0, gun: '', bugun: 0, kazanc: 0, verilen: 0 };

export function cuzdanOku(v: unknown): Cuzdan {
  const o = v && typeof v === 'object' ? (v as Record<string, unknown>) : {};
  return {
    puan: sayi(o.puan),
    gun: typeof o.gun === 'string' ? o.gun : '',
    bugun: sayi(o.bugun),
    kazanc: sayi(o.kazanc),
    verilen: sayi(o.verilen),
  };
}

export const hypeToplamiOku = (v: unknown): number => sayi(v && typeof v === 'object' ? (v as { toplam?: unknown }).toplam : undefined);

/** The day in Turkish time (UTC+3) as YYYY-MM-DD. */
export const gunAnahtari = (ms: number): string => new Date(ms + 3 * 3_600_000).toISOString().slice(0, 10);

export const bugunkuPuan = (c: Cuzdan, simdi: number): number => (c.gun === gunAnahtari(simdi) ? c.bugun : 0);

export function seviyeBul(toplam: number): HypeSeviyesi {
  let s = HYPE_SEVIYELERI[0];
  for (const l of HYPE_SEVIYELERI) if (toplam >= l.esik) s = l;
  return s;
}

export function sonrakiSeviye(toplam: number): { seviye: HypeSeviyesi; kalan: number } | null {
  const s = HYPE_SEVIYELERI.find((l) => l.esik > toplam);
  return s ? { seviye: s, kalan: s.esik - toplam } : null;
}

export const efektBul = (id: unknown): ProfilEfekti =>
  PROFIL_EFEKTLERI.find((e) => typeof id === 'string' && e.id === id) ?? PROFIL_EFEKTLERI[0];

export const efektAcikMi = (e: ProfilEfekti, seviye = 0) => e.seviye <= seviye;

export function efektSinifi(id: unknown, seviye = 0): string | null {
  const e = efektBul(id);
  return efektAcikMi(e, seviye) ? e.sinif : null;
}

/** The title of an effect button in the chooser. */
export function efektBasligi(e: ProfilEfekti, seviye: number): string {
  if (efektAcikMi(e, seviye)) return e.aciklama;
  const l = HYPE_SEVIYELERI[e.seviye];
  return `${l.ad} seviyesinde açılır (${l.esik} Hype)`;
}

export function hataMetni(kod: string | undefined, kalan?: number): string {
  switch (kod) {
    case 'yetersiz':
      return 'Yeterli puanın yok. 1 Hype 10 puan; puan ses kanallarında başkalarıyla vakit geçirdikçe birikir.';
    case 'cift-tavan':
      return kalan ? `Bugün bu kişiye en fazla ${kalan} Hype daha verebilirsin.` : 'Bugün bu kişiye verebileceğin Hype doldu.';
    case 'eposta':
      return 'Hype verebilmek için e-posta adresini doğrulaman gerekiyor.';
    case 'kendine':
      return 'Kendine Hype veremezsin.';
    case 'hedef':
      return 'Bu hesaba Hype verilemiyor.';
    case 'cok-sik':
      return 'Çok sık denedin, biraz bekle.';
    default:
      return 'Hype gönderilemedi. Bağlantını kontrol edip tekrar dene.';
  }
}

/** A hype button's title for a known wallet. */
export const miktarBasligi = (miktar: number, puan: number | null) =>
  puan !== null && puan < miktar * HYPE_PUANI ? `${miktar * HYPE_PUANI} puan gerekiyor` : `${miktar * HYPE_PUANI} puan`;

export interface HypeSonucu {
  hata?: string;
  kalan?: number;
}

export async function hypeVer(hedef: string, miktar: number): Promise<HypeSonucu> {
  const k = aktifKullanici();
  if (!k) return { hata: 'baglanti' };
  let jeton: string;
  try {
    jeton = await k.idJetonu();
  } catch {
    return { hata: 'baglanti' };
  }
  const y = await kapiyaGonder('/hype/ver', { jeton, hedef, miktar }, 10_000);
  if (!y) return { hata: 'baglanti' };
  const v = y.json && typeof y.json === 'object' ? (y.json as Record<string, unknown>) : {};
  if (y.status >= 200 && y.status < 300) return v as HypeSonucu;
  return {
    hata: typeof v.hata === 'string' ? v.hata : 'baglanti',
    ...(typeof v.kalan === 'number' ? { kalan: v.kalan } : {}),
  };
}
