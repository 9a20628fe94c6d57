// Sign-out: mark the user offline, run the registered hooks, then leave the backend.
import { arkaBagi } from './oturum';

const kancalar = new Set<() => Promise<void> | void>();
let cikisBaslangici = 0;
export const CIKIS_BEKLEMESI_MS = 1500;
export const CIKIYOR_SURESI_MS = 10_000;

export function cikisKancasiEkle(k: () => Promise<void> | void): () => void {
  kancalar.add(k);
  return () => kancalar.delete(k);
}

// True for 10 s after a sign-out started: screens ignore the connection drop that follows.
export const cikiyor = (simdi = Date.now()) => cikisBaslangici > 0 && simdi - cikisBaslangici < CIKIYOR_SURESI_MS;

export async function signOut(): Promise<void> {
  const a = arkaBagi();
  if (!a) return;
  cikisBaslangici = Date.now();
  const k = a.kullanici();
  if (k) {
    const isler: Promise<unknown>[] = [
      a.agacYaz(`presence/${k.uid}`, 'offline'),
      ...[...kancalar].map((h) => Promise.resolve().then(h)),
      a.belgeBirlestir(`users/${k.uid}`, { status: 'offline' }),
    ].map((p) => p.catch(() => undefined));
    await Promise.race([Promise.all(isler), new Promise((r) => setTimeout(r, CIKIS_BEKLEMESI_MS))]);
  }
  await a.cikisYap();
}
