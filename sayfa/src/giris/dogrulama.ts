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

// Sends the verification e-mail and notes when, so that the verification screen that follows
// a sign-up waits for its resend button instead of sending a second one.
export async function dogrulamaPostasiGonder(auth: { sendEmailVerification(): Promise<void> }, simdi = Date.now): Promise<void> {
  await auth.sendEmailVerification();
  try {
    sessionStorage.setItem(DOGRULAMA_OTURUM_ANAHTARI, String(simdi()));
  } catch {
    // a reload may then send once more
  }
}

// Seconds left of the resend countdown after the last e-mail of this browser session.
export function kalanBekleme(simdi = Date.now()): number {
  let son: number;
  try {
    son = Number(sessionStorage.getItem(DOGRULAMA_OTURUM_ANAHTARI));
  } catch {
    return 0;
  }
  if (!son) return 0;
  return Math.max(0, Math.min(TEKRAR_GONDERME_SN, TEKRAR_GONDERME_SN - Math.floor((simdi - son) / 1000)));
}
