// Accounts side of the facade: e-mail and password sign-in, id tokens, profile,
// verification, password reset and deletion, over the backend's accounts routes.
import { ArkaHatasi } from './ortak';
import type { Tasima } from './tasima';

export interface SaglayiciBilgisi {
  providerId: string;
  email?: string;
}

interface KullaniciKaydi {
  uid: string;
  email: string | null;
  emailVerified: boolean;
  displayName: string | null;
  photoURL: string | null;
  providerData: SaglayiciBilgisi[];
  metadata?: { creationTime?: number };
}

export interface JetonSonucu {
  token: string;
  claims: Record<string, unknown>;
  expirationTime: number; // ms
}

export class Kullanici implements KullaniciKaydi {
  uid = '';
  email: string | null = null;
  emailVerified = false;
  displayName: string | null = null;
  photoURL: string | null = null;
  providerData: SaglayiciBilgisi[] = [];
  // account creation, seconds since the epoch
  olusturma: number | null = null;

  constructor(
    private readonly kimlik: Kimlik,
    kayit: KullaniciKaydi,
  ) {
    this.guncelle(kayit);
  }
  guncelle(k: KullaniciKaydi): void {
    this.uid = k.uid;
    this.email = k.email ?? null;
    this.emailVerified = k.emailVerified === true;
    this.displayName = k.displayName ?? null;
    this.photoURL = k.photoURL ?? null;
    this.providerData = Array.isArray(k.providerData) ? k.providerData : [];
    const o = k.metadata?.creationTime;
    this.olusturma = typeof o === 'number' && Number.isFinite(o) ? o : null;
  }
  getIdToken(zorla = false): Promise<string> {
    return this.kimlik.jetonAl(zorla);
  }
  async getIdTokenResult(zorla = false): Promise<JetonSonucu> {
    const token = await this.kimlik.jetonAl(zorla);
    const claims = jetonIcerigi(token);
    return { token, claims, expirationTime: Number(claims.exp ?? 0) * 1000 };
  }
  reload(): Promise<void> {
    return this.kimlik.yeniden();
  }
}

export function jetonIcerigi(jeton: string): Record<string, unknown> {
  try {
    const p = jeton.split('.')[1].replace(/-/g, '+').replace(/_/g, '/');
    return JSON.parse(decodeURIComponent(escape(atob(p))));
  } catch {
    return {};
  }
}

const OTURUM_ANAHTARI = 'quvana_arka_oturum';
const YENILEME_PAYI_MS = 5 * 60_000;

export type Kalicilik = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'> | null;

export class Kimlik {
  currentUser: Kullanici | null = null;
  private jeton: string | null = null;
  private yenileme: string | null = null;
  private jetonBitis = 0;
  private zamanlayici: ReturnType<typeof setTimeout> | null = null;
  private durumDinleyicileri = new Set<(k: Kullanici | null) => void>();
  private jetonDinleyicileri = new Set<(j: string | null) => void>();
  private yenilemeSuruyor: Promise<string> | null = null;
  readonly hazir: Promise<void>;

  constructor(
    private readonly tasima: Tasima,
    private readonly kalicilik: Kalicilik,
  ) {
    this.hazir = this.geriYukle();
  }

  private async geriYukle(): Promise<void> {
    let kayit: { yenileme?: string } | null = null;
    try {
      kayit = JSON.parse(this.kalicilik?.getItem(OTURUM_ANAHTARI) ?? 'null');
    } catch {
      kayit = null;
    }
    if (!kayit?.yenileme) return;
    this.yenileme = kayit.yenileme;
    try {
      await this.yenile();
    } catch (e) {
      if (!(e instanceof ArkaHatasi) || e.code !== 'auth/network-request-failed') this.temizle(false);
    }
  }

  private async cagir(rota: string, govde: unknown, jeton?: string): Promise<Record<string, unknown>> {
    let c;
    try {
      c = await this.tasima.hesap(rota, govde, jeton);
    } catch {
      throw new ArkaHatasi('auth/network-request-failed', 'Ağ hatası');
    }
    if (c.durum < 200 || c.durum > 299) {
      const kod = (c.govde?.error as { code?: string } | undefined)?.code ?? 'auth/internal-error';
      throw new ArkaHatasi(kod);
    }
    return c.govde;
  }

  private kaydet(): void {
    try {
      if (this.yenileme) this.kalicilik?.setItem(OTURUM_ANAHTARI, JSON.stringify({ yenileme: this.yenileme }));
      else this.kalicilik?.removeItem(OTURUM_ANAHTARI);
    } catch {
      // storage may be unavailable; the session then lasts for this page only
    }
  }

  private jetonKoy(jeton: string): void {
    this.jeton = jeton;
    this.jetonBitis = Number(jetonIcerigi(jeton).exp ?? 0) * 1000;
    if (this.zamanlayici) clearTimeout(this.zamanlayici);
    const bekle = Math.max(10_000, this.jetonBitis - Date.now() - YENILEME_PAYI_MS);
    this.zamanlayici = setTimeout(() => void this.yenile().catch(() => undefined), bekle);
    this.jetonDinleyicileri.forEach((f) => f(jeton));
  }

  private oturumAc(g: Record<string, unknown>): Kullanici {
    const kayit = g.user as KullaniciKaydi;
    const oncekiUid = this.currentUser?.uid ?? null;
    if (typeof g.refreshToken === 'string') this.yenileme = g.refreshToken;
    if (this.currentUser && this.currentUser.uid === kayit.uid) this.currentUser.guncelle(kayit);
    else this.currentUser = new Kullanici(this, kayit);
    this.kaydet();
    this.jetonKoy(String(g.idToken));
    if (oncekiUid !== kayit.uid) this.durumDinleyicileri.forEach((f) => f(this.currentUser));
    return this.currentUser;
  }

  private temizle(bildir = true): void {
    const vardi = this.currentUser !== null;
    this.currentUser = null;
    this.jeton = null;
    this.yenileme = null;
    this.jetonBitis = 0;
    if (this.zamanlayici) clearTimeout(this.zamanlayici);
    this.zamanlayici = null;
    this.kaydet();
    this.jetonDinleyicileri.forEach((f) => f(null));
    if (vardi && bildir) this.durumDinleyicileri.forEach((f) => f(null));
  }

  private yenile(): Promise<string> {
    if (!this.yenileme) return Promise.reject(new ArkaHatasi('auth/no-current-user'));
    this.yenilemeSuruyor ??= this.cagir('yenile', { refreshToken: this.yenileme })
      .then((g) => {
        this.oturumAc(g);
        return this.jeton as string;
      })
      .catch((e) => {
        if (e instanceof ArkaHatasi && e.code === 'auth/user-token-expired') this.temizle();
        throw e;
      })
      .finally(() => {
        this.yenilemeSuruyor = null;
      });
    return this.yenilemeSuruyor;
  }

  // --- for the tree database ---------------------------------------------------
  jetonDinle(f: (j: string | null) => void): () => void {
    this.jetonDinleyicileri.add(f);
    return () => this.jetonDinleyicileri.delete(f);
  }
  // The current token, refreshed when close to its end; null when signed out.
  async gecerliJeton(): Promise<string | null> {
    await this.hazir;
    if (!this.jeton) return null;
    if (Date.now() > this.jetonBitis - YENILEME_PAYI_MS) {
      try {
        return await this.yenile();
      } catch {
        return this.jeton;
      }
    }
    return this.jeton;
  }

  simdikiJeton(): string | null {
    return this.jeton;
  }

  async jetonAl(zorla: boolean): Promise<string> {
    await this.hazir;
    if (!this.currentUser || !this.jeton) throw new ArkaHatasi('auth/no-current-user');
    if (zorla || Date.now() > this.jetonBitis - YENILEME_PAYI_MS) return this.yenile();
    return this.jeton;
  }

  async yeniden(): Promise<void> {
    const j = await this.jetonAl(false);
    const g = await this.cagir('bilgi', {}, j);
    this.currentUser?.guncelle(g.user as KullaniciKaydi);
  }

  // --- public operations --------------------------------------------------------
  onAuthStateChanged(f: (k: Kullanici | null) => void): () => void {
    let aktif = true;
    void this.hazir.then(() => {
      if (!aktif) return;
      this.durumDinleyicileri.add(f);
      f(this.currentUser);
    });
    return () => {
      aktif = false;
      this.durumDinleyicileri.delete(f);
    };
  }

  async createUserWithEmailAndPassword(email: string, password: string): Promise<Kullanici> {
    await this.hazir;
    return this.oturumAc(await this.cagir('kayit', { email, password }));
  }

  async signInWithEmailAndPassword(email: string, password: string): Promise<Kullanici> {
    await this.hazir;
    return this.oturumAc(await this.cagir('giris', { email, password }));
  }

  // A one-time code that lets another app of this user sign in with the current id token
  // (the desktop pairing hands both over).
  async eslestirmeKodu(): Promise<string> {
    const g = await this.cagir('eslestirme', {}, await this.jetonAl(false));
    return String(g.accessToken);
  }

  // Signs in with what a pairing delivered: an id token and its one-time code.
  async signInWithCredential(k: { idToken: string | null; accessToken: string | null }): Promise<Kullanici> {
    await this.hazir;
    return this.oturumAc(await this.cagir('kimlik-giris', { idToken: k.idToken ?? '', accessToken: k.accessToken ?? '' }));
  }

  async signOut(): Promise<void> {
    await this.hazir;
    const y = this.yenileme;
    this.temizle();
    if (y) await this.cagir('cikis', { refreshToken: y }).catch(() => undefined);
  }

  async updateProfile(p: { displayName?: string | null; photoURL?: string | null }): Promise<void> {
    const j = await this.jetonAl(false);
    const govde: Record<string, string> = {};
    if (p.displayName !== undefined) govde.displayName = p.displayName ?? '';
    if (p.photoURL !== undefined) govde.photoURL = p.photoURL ?? '';
    const g = await this.cagir('profil', govde, j);
    this.currentUser?.guncelle(g.user as KullaniciKaydi);
  }

  async sendEmailVerification(): Promise<void> {
    await this.cagir('dogrulama-gonder', {}, await this.jetonAl(false));
  }

  async sendPasswordResetEmail(email: string): Promise<void> {
    await this.cagir('sifirlama-gonder', { email });
  }

  async deleteUser(): Promise<void> {
    await this.cagir('sil', {}, await this.jetonAl(false));
    this.temizle();
  }

  kapat(): void {
    if (this.zamanlayici) clearTimeout(this.zamanlayici);
    this.zamanlayici = null;
  }
}
