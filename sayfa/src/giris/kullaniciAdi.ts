// The username rule: at least four characters from a-z, 0-9, "_", "." and "-".
export const KULLANICI_ADI_EN_AZ = 4;
const IZINLI = /^[a-z0-9_.-]*$/;

export const KULLANICI_ADI_KUMESI = 'Sadece küçük harf, rakam, nokta (.), alt çizgi (_) ve tire (-) kullanılabilir.';

export function kullaniciAdiNormal(metin: string): string {
  return metin.trim().toLowerCase().replace(/[^a-z0-9_.-]/g, '');
}

// The first thing wrong with a username, or null.
export function kullaniciAdiHatasi(ad: string): string | null {
  if (!ad) return 'Kullanıcı adı zorunlu.';
  if (!IZINLI.test(ad)) return KULLANICI_ADI_KUMESI;
  if (ad.length < KULLANICI_ADI_EN_AZ) return `Kullanıcı adı en az ${KULLANICI_ADI_EN_AZ} karakter olmalı.`;
  return null;
}

// What the field keeps while typing: lower case, no blanks.
export const kullaniciAdiYazarken = (metin: string) => metin.toLowerCase().replace(/\s+/g, '');
