// The sign-in and registration dialog: e-mail and password, or the desktop pairing with
// a sign-in page in the system browser.
import { useEffect, useRef, useState, type FormEvent, type ReactNode } from 'react';
import { motion } from 'motion/react';
import { toast } from 'sonner';
import { Eye, EyeOff, Loader2, X } from 'lucide-react';
import { Modal } from '../ortak/kit/Modal';
import { Marka } from './Marka';
import { useUygulama, type Uygulama } from '../uygulama';
import { hostKind } from '../platform/ortam';
import { adresler } from '../arka';
import { BetaRozeti } from './BetaRozeti';
import { girisHataMesaji, hataKodu, hataMetni } from './hatalar';
import { KULLANICI_ADI_KUMESI, kullaniciAdiHatasi, kullaniciAdiYazarken } from './kullaniciAdi';
import { eslesmeDegeri, istekAdresi } from './masaustuIstegi';
import { jetonlariBekle, type IptalJetonu } from './yerelGiris';
import { yeniProfil } from './profil';
import { dogrulamaPostasiGonder } from './dogrulama';
import { HataKutusu } from './HataKutusu';

export type AuthKipi = 'login' | 'register';

export interface AuthFormProps {
  isOpen: boolean;
  initialMode?: AuthKipi;
  onClose: () => void;
  showCloseButton?: boolean;
  // Above the form: why a page outside the app asks for sign-in.
  ust?: ReactNode;
}

const KUCULME_MS = 700;
const ALAN =
  'w-full rounded-lg border border-border bg-background/60 px-3 py-2.5 text-sm text-foreground outline-none transition placeholder:text-muted-foreground/60 focus:border-primary/70 focus:ring-2 focus:ring-primary/20';
const ETIKET = 'mb-1.5 block text-xs font-medium text-muted-foreground';

// The profile step of a paired sign-in: an older profile gets its provider, a new account a profile.
async function profilAdimi(u: Uygulama, uid: string, ad: string | null): Promise<void> {
  const ref = u.arka.belgeler.doc(`users/${uid}`);
  const b = await ref.get();
  if (b.exists()) {
    if (!b.data()?.authProvider) await ref.set({ authProvider: 'google' }, { merge: true });
  } else {
    await ref.set(yeniProfil({ uid, fullName: ad, authProvider: 'google' }));
  }
}

async function pencereyiOneGetir(u: Uygulama): Promise<void> {
  for (const k of ['unminimize', 'show', 'set_focus']) {
    try {
      await u.kopru?.invoke(`plugin:window|${k}`, { label: 'main' });
    } catch {
      // the window stays where it is
    }
  }
}

async function adresAc(u: Uygulama, adres: string): Promise<void> {
  try {
    if (!u.kopru) throw new Error('Kabuk koprusu yok');
    await u.kopru.invoke('plugin:opener|open_url', { url: adres });
  } catch (e) {
    console.warn('Failed to open browser natively, falling back:', e);
    window.open(adres, '_blank');
  }
}

export function AuthForm({ isOpen, initialMode = 'login', onClose, showCloseButton = true, ust }: AuthFormProps) {
  const u = useUygulama();
  const [kip, setKip] = useState<AuthKipi>(initialMode);
  const [eposta, setEposta] = useState('');
  const [sifre, setSifre] = useState('');
  const [sifreGorunur, setSifreGorunur] = useState(false);
  const [kullaniciAdi, setKullaniciAdi] = useState('');
  const [tamAd, setTamAd] = useState('');
  const [mesgul, setMesgul] = useState(false);
  const [hata, setHata] = useState('');
  const [kucul, setKucul] = useState(false);
  const [bekleme, setBekleme] = useState<string | null>(null); // the request address while waiting
  const iptalRef = useRef<IptalJetonu | null>(null);
  const kapatRef = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => setKip(initialMode), [initialMode]);
  // Closing the dialog's component ends a pairing wait.
  useEffect(
    () => () => {
      if (iptalRef.current) iptalRef.current.iptal = true;
      if (kapatRef.current) clearTimeout(kapatRef.current);
    },
    [],
  );

  const kullaniciAdiUyarisi = kullaniciAdi && kullaniciAdiHatasi(kullaniciAdi) === KULLANICI_ADI_KUMESI;

  const basarili = (bildirim: string) => {
    toast.success(bildirim);
    setKucul(true);
    kapatRef.current = setTimeout(() => {
      setKucul(false);
      onClose();
    }, KUCULME_MS);
  };

  const gonder = async (e?: FormEvent) => {
    e?.preventDefault();
    setMesgul(true);
    setHata('');
    try {
      const adres = eposta.trim();
      let uyari: string | null = null;
      if (!adres) uyari = 'E-posta adresi girmek zorunludur.';
      else if (!sifre) uyari = 'Şifre girmek zorunludur.';
      else if (kip === 'register') {
        uyari = kullaniciAdiHatasi(kullaniciAdi);
        if (!uyari && !tamAd.trim()) uyari = 'Tam ad zorunludur.';
        if (!uyari && sifre.length < 8) uyari = 'Şifre en az 8 karakter olmalıdır.';
      }
      if (uyari) {
        setHata(uyari);
        return;
      }
      if (kip === 'login') {
        await u.arka.auth.signInWithEmailAndPassword(adres, sifre);
        basarili('Stüdyoya başarıyla giriş yapıldı!');
      } else {
        const k = await u.arka.auth.createUserWithEmailAndPassword(adres, sifre);
        await u.arka.auth.updateProfile({ displayName: tamAd.trim() });
        try {
          await dogrulamaPostasiGonder(u.arka.auth);
        } catch (err) {
          console.warn('>>> [kayit] dogrulama postasi gonderilemedi:', err);
        }
        await u.arka.belgeler
          .doc(`users/${k.uid}`)
          .set(yeniProfil({ uid: k.uid, username: kullaniciAdi, fullName: tamAd, authProvider: 'email' }));
        basarili('Müzisyen hesabınız oluşturuldu!');
      }
    } catch (err) {
      console.error('Auth error:', err);
      const m = girisHataMesaji(hataKodu(err));
      setHata(m);
      toast.error(m);
    } finally {
      setMesgul(false);
    }
  };

  const sifremiUnuttum = async () => {
    const adres = eposta.trim();
    if (!adres) {
      setHata('Önce e-posta adresini yaz, sıfırlama bağlantısını oraya gönderelim.');
      return;
    }
    setHata('');
    try {
      await u.arka.auth.sendPasswordResetEmail(adres);
    } catch (err) {
      const kod = hataKodu(err);
      if (kod === 'auth/invalid-email' || kod === 'auth/too-many-requests') {
        setHata(girisHataMesaji(kod));
        return;
      }
      console.warn('>>> [giris] sifirlama postasi:', err);
    }
    toast.success('Bu adrese kayıtlı bir hesap varsa şifre sıfırlama bağlantısı gönderildi.');
  };

  const googleIleGir = async () => {
    setMesgul(true);
    setHata('');
    if (hostKind === 'web') {
      // In a plain browser the identity provider is this server's own account: the e-mail form.
      console.error('Browser Google Sign-in failed:', new Error('saglayici yok'));
      setHata('Kimlik doğrulama başarısız.');
      toast.error('Kimlik doğrulama başarısız.');
      setMesgul(false);
      return;
    }
    const iptal: IptalJetonu = { iptal: false };
    iptalRef.current = iptal;
    try {
      const durum = eslesmeDegeri();
      if (!u.kopru) throw new Error('Kabuk koprusu yok');
      const port = Number(await u.kopru.invoke('yerel_giris_baslat', { durum }));
      const adres = istekAdresi(adresler.site, port, durum);
      setBekleme(adres);
      await adresAc(u, adres);
      const jetonlar = await jetonlariBekle(port, durum, iptal);
      if (iptal.iptal) return;
      if (!jetonlar || (!jetonlar.idToken && !jetonlar.accessToken))
        throw new Error('Giriş zaman aşımına uğradı. Lütfen tekrar deneyin.');
      await pencereyiOneGetir(u);
      const k = await u.arka.auth.signInWithCredential(jetonlar);
      await profilAdimi(u, k.uid, k.displayName);
      basarili('Google ile giriş yapıldı!');
    } catch (err) {
      if (iptal.iptal) return;
      console.error('>>> [giris] masaustu Google girisi basarisiz:', err);
      setHata(hataMetni(err, 'Giriş işlemi başlatılamadı.'));
      toast.error('Kimlik doğrulama başarısız.');
    } finally {
      if (iptalRef.current === iptal) {
        iptalRef.current = null;
        setBekleme(null);
        setMesgul(false);
      }
    }
  };

  const beklemeyiBirak = () => {
    if (iptalRef.current) iptalRef.current.iptal = true;
    iptalRef.current = null;
    setBekleme(null);
    setMesgul(false);
  };

  const kipDegistir = (k: AuthKipi) => {
    setKip(k);
    setHata('');
  };

  return (
    <Modal
      open={isOpen}
      onClose={onClose}
      dismissOnBackdrop={showCloseButton}
      dismissOnEscape={showCloseButton}
      backdropClassName="bg-black/75 backdrop-blur-sm"
      aria-label={kip === 'login' ? 'Giriş Yap' : 'Hesap Oluştur'}
    >
      <motion.div
        data-giris-karti=""
        initial={{ opacity: 0, scale: 0.96, y: 8 }}
        animate={kucul ? { scale: 0.05, opacity: 0, rotate: 12 } : { opacity: 1, scale: 1, y: 0, rotate: 0 }}
        transition={kucul ? { duration: 0.65, ease: [0.76, 0, 0.24, 1] } : { duration: 0.25 }}
        className="relative my-4 w-[400px] max-w-[calc(100vw-32px)] rounded-2xl border border-border bg-card p-7 text-card-foreground shadow-2xl shadow-black/60"
      >
        {bekleme ? (
          <div className="flex flex-col items-center gap-4 py-4 text-center">
            <p className="text-xs font-semibold uppercase tracking-widest text-primary">Google Girişi</p>
            <h2 className="text-xl font-semibold">Yetkilendirme Bekleniyor</h2>
            <p className="text-sm leading-relaxed text-muted-foreground">
              Varsayılan tarayıcınızda bir pencere açıldı. Giriş işlemini tamamlamak için tarayıcınızı kontrol edin.
            </p>
            <div className="flex items-center gap-2 rounded-full bg-secondary px-4 py-2 text-sm text-muted-foreground">
              <Loader2 className="size-4 animate-spin text-primary" />
              Tarayıcıdan onay bekleniyor...
            </div>
            <div className="mt-2 flex w-full flex-col gap-2">
              <button
                type="button"
                className="w-full rounded-lg bg-primary px-4 py-2.5 text-sm font-semibold text-primary-foreground hover:brightness-110"
                onClick={() => void adresAc(u, bekleme)}
              >
                Tarayıcıda Tekrar Aç
              </button>
              <button
                type="button"
                className="w-full rounded-lg border border-border px-4 py-2.5 text-sm text-muted-foreground hover:bg-secondary hover:text-foreground"
                onClick={beklemeyiBirak}
              >
                Geri / İptal Et
              </button>
            </div>
          </div>
        ) : (
          <form onSubmit={(e) => void gonder(e)} noValidate>
            <div className="mb-4 flex items-center justify-between">
              <div className="flex items-center gap-2">
                <Marka boyut={20} />
                <BetaRozeti />
              </div>
              {showCloseButton && (
                <button
                  type="button"
                  aria-label="Kapat"
                  className="rounded-md p-1 text-muted-foreground hover:bg-secondary hover:text-foreground"
                  onClick={onClose}
                >
                  <X className="size-4" />
                </button>
              )}
            </div>
            {ust}
            <h2 className="mb-4 text-2xl font-semibold tracking-tight">{kip === 'login' ? 'Giriş Yap' : 'Hesap Oluştur'}</h2>
            <HataKutusu metin={hata} className="mb-4" />
            <div className={`flex flex-col ${kip === 'register' ? 'gap-2.5' : 'gap-3.5'}`}>
              {kip === 'register' && (
                <>
                  <div>
                    <label className={ETIKET} htmlFor="giris-kullanici-adi">
                      Kullanıcı Adı <span className="text-destructive">*</span>
                    </label>
                    <input
                      id="giris-kullanici-adi"
                      className={ALAN}
                      placeholder="kullaniciadim"
                      autoComplete="username"
                      value={kullaniciAdi}
                      onChange={(e) => setKullaniciAdi(kullaniciAdiYazarken(e.target.value))}
                    />
                    <p className={`mt-1 text-[11px] ${kullaniciAdiUyarisi ? 'text-destructive' : 'text-muted-foreground/80'}`}>
                      {kullaniciAdiUyarisi ? KULLANICI_ADI_KUMESI : 'Küçük harf, rakam, nokta, alt çizgi, tire · Arkadaşlar seni bu isimle arar'}
                    </p>
                  </div>
                  <div>
                    <label className={ETIKET} htmlFor="giris-tam-ad">
                      Görünen İsim
                    </label>
                    <input
                      id="giris-tam-ad"
                      className={ALAN}
                      placeholder="Sahne adın veya adın"
                      autoComplete="name"
                      value={tamAd}
                      onChange={(e) => setTamAd(e.target.value)}
                    />
                    <p className="mt-1 text-[11px] text-muted-foreground/80">Herkesin göreceği isim. Gerçek adını yazmak zorunda değilsin.</p>
                  </div>
                </>
              )}
              <div>
                <label className={ETIKET} htmlFor="giris-eposta">
                  E-posta
                </label>
                <input
                  id="giris-eposta"
                  type="email"
                  className={ALAN}
                  placeholder="ornek@eposta.com"
                  autoComplete="email"
                  value={eposta}
                  onChange={(e) => setEposta(e.target.value)}
                />
              </div>
              <div>
                <label className={ETIKET} htmlFor="giris-sifre">
                  Şifre
                </label>
                <div className="relative">
                  <input
                    id="giris-sifre"
                    type={sifreGorunur ? 'text' : 'password'}
                    className={`${ALAN} pr-10`}
                    placeholder="Şifre"
                    autoComplete={kip === 'login' ? 'current-password' : 'new-password'}
                    value={sifre}
                    onChange={(e) => setSifre(e.target.value)}
                  />
                  <button
                    type="button"
                    aria-label={sifreGorunur ? 'Şifreyi gizle' : 'Şifreyi göster'}
                    className="absolute inset-y-0 right-0 flex w-10 items-center justify-center text-muted-foreground hover:text-foreground"
                    onClick={() => setSifreGorunur((g) => !g)}
                  >
                    {sifreGorunur ? <EyeOff className="size-4" /> : <Eye className="size-4" />}
                  </button>
                </div>
                {kip === 'login' && (
                  <button
                    type="button"
                    className="mt-1.5 text-xs text-muted-foreground hover:text-primary"
                    onClick={() => void sifremiUnuttum()}
                  >
                    Şifremi unuttum
                  </button>
                )}
              </div>
            </div>
            <button
              type="submit"
              disabled={mesgul || (kip === 'register' && !!kullaniciAdiUyarisi)}
              className="mt-5 flex w-full items-center justify-center gap-2 rounded-lg bg-primary px-4 py-2.5 text-sm font-semibold text-primary-foreground transition hover:brightness-110 disabled:cursor-not-allowed disabled:opacity-60"
            >
              {mesgul && <Loader2 className="size-4 animate-spin" />}
              Devam Et
            </button>
            <div className="my-4 flex items-center gap-3 text-xs text-muted-foreground">
              <span className="h-px flex-1 bg-border" />
              veya
              <span className="h-px flex-1 bg-border" />
            </div>
            <button
              type="button"
              disabled={mesgul}
              onClick={() => void googleIleGir()}
              className="flex w-full items-center justify-center gap-2 rounded-lg border border-border bg-background/40 px-4 py-2.5 text-sm font-medium hover:bg-secondary disabled:opacity-60"
            >
              <span className="font-bold text-primary">G</span>
              Google ile Giriş Yap
            </button>
            <p className="mt-5 text-center text-sm text-muted-foreground">
              {kip === 'login' ? 'Henüz hesabın yok mu? ' : 'Zaten bir hesabın var mı? '}
              <button
                type="button"
                className="font-semibold text-primary hover:underline"
                onClick={() => kipDegistir(kip === 'login' ? 'register' : 'login')}
              >
                {kip === 'login' ? 'Kaydol' : 'Giriş Yap'}
              </button>
            </p>
            {showCloseButton && (
              <button type="button" className="mt-3 w-full text-center text-xs text-muted-foreground hover:text-foreground" onClick={onClose}>
                Tanıtım sayfasına dön
              </button>
            )}
          </form>
        )}
      </motion.div>
    </Modal>
  );
}
