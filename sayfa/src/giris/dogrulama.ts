// When an account must verify its address first, and the repair of a token issued before
// the address was verified.
export interface DogrulamaKullanicisi {
  emailVerified: boolean;
  providerData: { providerId: string }[];
  getIdTokenResult(zorla?: boolean): Promise<{ claims: Record<string, unknown> }>;
  getIdToken(zorla?: boolean): Promise<string>;
}

const yalnizSifreli = (k: Pick<DogrulamaKullanicisi, 'providerData'>) =>
  k.providerData.length > 0 && k.providerData.every((p) => p.providerId === 'password');

export function dogrulamaGerekli(k: Pick<DogrulamaKullanicisi, 'emailVerified' | 'providerData'> | null): boolean {
  return !!k && !k.emailVerified && yalnizSifreli(k);
}

export async function eskiJetonuOnar(k: DogrulamaKullanicisi | null): Promise<void> {
  if (!k || !k.emailVerified || !yalnizSifreli(k)) return;
  try {
    const j = await k.getIdTokenResult();
    if (j.claims.email_verified !== true) {
      await k.getIdToken(true);
      console.log('>>> [dogrulama] jeton eskiydi (email_verified=false), yenilendi');
    }
  } catch (e) {
    console.warn('>>> [dogrulama] jeton yenilenemedi:', e);
  }
}

export const DOGRULAMA_OTURUM_ANAHTARI = 'quvana_dogrulama_gonderildi';
export const DOGRULAMA_YOKLAMA_MS = 5_000;
export const TEKRAR_GONDERME_SN = 60;
