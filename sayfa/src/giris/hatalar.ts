// The dialog's message for a failed sign-in or registration, by the service's error code.
export const GENEL_HATA = 'Bir hata oluştu. Bilgilerinizi kontrol edin.';

const MESAJLAR: Record<string, string> = {
  'auth/email-already-in-use': 'Bu e-posta adresi zaten kullanımda.',
  'auth/weak-password': 'Şifre yeterince güçlü değil. En az 8 karakter kullan.',
  'auth/password-does-not-meet-requirements': 'Şifre yeterince güçlü değil. En az 8 karakter kullan.',
  'auth/too-many-requests': 'Çok fazla deneme yapıldı. Biraz bekleyip tekrar dene.',
  'auth/invalid-email': 'Geçersiz bir e-posta adresi girdiniz.',
  'auth/invalid-credential':
    'E-posta veya şifre hatalı. Google ile kaydolduysan “Google ile Giriş Yap”ı kullan.',
};

export const hataKodu = (e: unknown): string =>
  typeof e === 'object' && e !== null && typeof (e as { code?: unknown }).code === 'string'
    ? (e as { code: string }).code
    : '';

export function girisHataMesaji(kod: string): string {
  return Object.prototype.hasOwnProperty.call(MESAJLAR, kod) ? MESAJLAR[kod] : GENEL_HATA;
}

export const hataMetni = (e: unknown, yedek: string): string =>
  e instanceof Error && e.message ? e.message : typeof e === 'string' && e ? e : yedek;
