// The signed-in user of the development route: one account on the local quvana-sunucu,
// its address and a random password kept in the settings store, marked verified through
// the server's test routes when it runs with --test.
import { adresler } from '../arka/adresler';
import type { Uygulama } from '../uygulama';

export const TEST_HESABI_ANAHTARI = 'quvana_gelistirme_hesabi';
// The account this route made itself; only that one gets the development seed.
export const TOHUM_ANAHTARI = 'quvana_gelistirme_tohumu';

interface Hesap {
  email: string;
  parola: string;
}

function rastgele(bayt: number): string {
  return Array.from(crypto.getRandomValues(new Uint8Array(bayt)), (b) => b.toString(16).padStart(2, '0')).join('');
}

function hesapOku(u: Uygulama): Hesap {
  try {
    const h = JSON.parse(u.depo.oku(TEST_HESABI_ANAHTARI) ?? 'null') as Hesap | null;
    if (h && typeof h.email === 'string' && typeof h.parola === 'string') return h;
  } catch {
    // made anew below
  }
  const yeni = { email: `gelistirici-${rastgele(4)}@quvana.test`, parola: rastgele(16) };
  u.depo.yaz(TEST_HESABI_ANAHTARI, JSON.stringify(yeni));
  return yeni;
}

const girisler = new WeakMap<Uygulama, Promise<void>>();

// One sign-in per app, however many screens (or effect runs) ask for it.
export function testKullanicisiylaGir(u: Uygulama, getir: typeof fetch = fetch): Promise<void> {
  let g = girisler.get(u);
  if (!g) {
    g = gir(u, getir);
    girisler.set(u, g);
    g.catch(() => girisler.delete(u));
  }
  return g;
}

async function gir(u: Uygulama, getir: typeof fetch): Promise<void> {
  const auth = u.arka.auth;
  await auth.hazir;
  if (auth.currentUser) return;
  const h = hesapOku(u);
  let k;
  try {
    k = await auth.signInWithEmailAndPassword(h.email, h.parola);
  } catch {
    k = await auth.createUserWithEmailAndPassword(h.email, h.parola);
    u.depo.yaz(TOHUM_ANAHTARI, k.uid);
  }
  if (k.emailVerified) return;
  try {
    const y = await getir(`${adresler.arka}/test/dogrula`, { method: 'POST', body: JSON.stringify({ email: h.email }) });
    if (y.ok) await k.reload();
  } catch {
    // a server without test routes: the user stays unverified
  }
}

// Communities, channels and people for the test user this route made (quvana-sunucu --test);
// accounts made elsewhere (a suite's own) and servers without test routes are left alone.
export async function gelistirmeTohumu(u: Uygulama, getir: typeof fetch = fetch): Promise<void> {
  const k = u.arka.auth.currentUser;
  if (!k || u.depo.oku(TOHUM_ANAHTARI) !== k.uid) return;
  try {
    const jeton = await k.getIdToken();
    await getir(`${adresler.arka}/test/tohum`, { method: 'POST', body: JSON.stringify({ jeton }) });
  } catch {
    // no seed: the screen shows an empty account
  }
}
