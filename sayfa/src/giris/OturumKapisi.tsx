// What stands before the main screen: the landing page for a web visitor, the terms preview,
// the splash, sign-in for a signed-out user, then the e-mail verification, the lock screen of
// a banned account and the terms; `kapiSec` holds the order.
import { useCallback, useEffect, useRef, useState, type ComponentType, type ReactNode } from 'react';
import type { Kullanici } from '../arka';
import { motorBaglantisi, useUygulama, type Uygulama } from '../uygulama';
import { Toaster } from '../ortak/kit/Bildirimler';
import { InlineLoader, Splash } from '../ortak/kit/Yukleme';
import { Marka } from './Marka';
import { signOut } from '../ortak/uzak/cikis';
import { hostKind } from '../platform/ortam';
import { baglantiyiSurdur } from '../motor/surdurme';
import { AuthForm, type AuthKipi } from './AuthForm';
import { useBekleyenGirisler } from './bekleyenGirisler';
import { DogrulamaEkrani } from './DogrulamaEkrani';
import { KilitEkrani } from './KilitEkrani';
import { SozlesmeEkrani } from './SozlesmeEkrani';
import { dogrulamaGerekli, eskiJetonuOnar } from './dogrulama';
import { sonCagriSirasi } from '../ortak/model/sira';
import { ozelVeriyiTasi, sozlesmeDefteriOku, sozlesmeDefteriYaz } from './defter';
import { hepsiniKabulEt, kabulGerekli, type Defter } from './yasalBelgeler';
import type { YasakKaydi } from './kilit';
import { yasakDinle, yasakOku } from './yasak';
import { ACILIS_EN_GEC_MS, acilisEtiketi, HIZLI_KAYIT, hizliKayitBayragi, kapiSec, sorgusuz, sozlesmeOnizlemesi } from './kapi';

// The landing page, supplied by the root: it asks for the sign-in dialog in either mode.
export type TanitimSayfasi = ComponentType<{ girisAc: (kip: AuthKipi) => void }>;

interface HesapDurumu {
  uid: string;
  yasak: YasakKaydi | null;
  defter: Defter;
}

export async function cikisYap(u: Uygulama): Promise<void> {
  await signOut().catch(() => undefined);
  if (u.arka.auth.currentUser) await u.arka.auth.signOut();
}

// The engine link stays up while the gate's screens stand before the main screen.
function MotorBekcisi() {
  const u = useUygulama();
  useEffect(() => (hostKind === 'desktop' ? baglantiyiSurdur(() => undefined, motorBaglantisi(u)) : undefined), [u]);
  return null;
}

function GirisArkaplani() {
  return (
    <main
      data-giris-ekrani=""
      style={{ minHeight: 'calc(100vh - var(--titlebar-h, 0px))' }}
      className="relative flex flex-col items-center justify-center overflow-hidden bg-background text-foreground">
      <div
        aria-hidden
        className="pointer-events-none absolute inset-0"
        style={{
          background:
            'radial-gradient(60% 50% at 20% 20%, hsl(var(--primary) / 0.14), transparent 70%), radial-gradient(50% 45% at 85% 80%, hsl(var(--vurgu) / 0.12), transparent 70%)',
        }}
      />
      <div className="absolute left-8 top-7 flex items-center gap-3 opacity-80">
        <Marka boyut={24} />
      </div>
      <p className="absolute bottom-7 text-xs text-muted-foreground/70">Birlikte çalan müzisyenler için stüdyo</p>
    </main>
  );
}

// The quick registration's reason, above the dialog and behind it.
function HizliKayitMetni() {
  return (
    <div data-hizli-kayit="" className="mb-4 text-left">
      <h1 className="text-lg font-bold">Konsere katılmak için hesabını oluştur</h1>
      <p className="mt-1 text-sm text-muted-foreground">Bir dakika sürer; kalan ayarları sonra yaparsın.</p>
    </div>
  );
}

// `yasakta`: what else a ban ends (the root passes the voice session's end, which outlives
// the main screen and belongs to an area above the gate).
// `tanitim`: the landing page; without it a web visitor meets the sign-in dialog.
// `baslikCubugu`: the window's title bar over the splash and the sign-in (the shell's, from the root).
export interface OturumKapisiGirdisi {
  children: ReactNode;
  yasakta?: () => void;
  tanitim?: TanitimSayfasi;
  baslikCubugu?: ReactNode;
}

export function OturumKapisi({ children, yasakta, tanitim, baslikCubugu }: OturumKapisiGirdisi) {
  const u = useUygulama();
  const [kullanici, setKullanici] = useState<Kullanici | null | undefined>(undefined);
  // Landing mode: a web visitor's start, ended by a sign-in.
  const [tanitimKipi, setTanitimKipi] = useState(() => !!tanitim && hostKind === 'web' && !u.arka.auth.currentUser);
  const [hizli, setHizli] = useState(() => {
    const yeni = hizliKayitBayragi(location, sessionStorage);
    if (yeni !== null) history.replaceState(history.state, '', yeni);
    return sessionStorage.getItem(HIZLI_KAYIT) === '1';
  });
  const [onizleme, setOnizleme] = useState(() => sozlesmeOnizlemesi(location.search));
  // On the web a pending quick registration opens the dialog for a new account at once.
  const [formAcik, setFormAcik] = useState(() => hizli && tanitimKipi);
  const [formKipi, setFormKipi] = useState<AuthKipi>(hizli ? 'register' : 'login');
  const [acilisBitti, setAcilisBitti] = useState(false);
  const tanitimRef = useRef(tanitimKipi);
  tanitimRef.current = tanitimKipi;
  const formRef = useRef(formAcik);
  formRef.current = formAcik;
  // The dialog opened at mount for a quick registration, and whether the session's first
  // callback is still to come: a session restored after a reload closes that dialog.
  const kendiliginden = useRef(formAcik);
  const ilkCagri = useRef(true);
  const [dogrulama, setDogrulama] = useState(false);
  const [hesap, setHesap] = useState<HesapDurumu | null>(null);
  useBekleyenGirisler(kullanici === null);

  useEffect(() => {
    // The token repair may finish after a newer callback: only the newest applies.
    const sira = sonCagriSirasi();
    return u.arka.auth.onAuthStateChanged((k) => {
      const n = sira.al();
      void eskiJetonuOnar(k).then(() => {
        if (!sira.gecerli(n)) return;
        setKullanici(k);
        setDogrulama(dogrulamaGerekli(k));
        if (k && ilkCagri.current && kendiliginden.current) {
          formRef.current = false;
          setFormAcik(false);
        }
        ilkCagri.current = false;
        // A dialog open over the landing page ends landing mode when it closes.
        if (k && !formRef.current) setTanitimKipi(false);
        if (!k) {
          if (!tanitimRef.current) setFormAcik(true);
          setHesap(null);
        }
      });
    });
  }, [u]);

  const uid = kullanici?.uid ?? null;
  useEffect(() => {
    if (!uid || dogrulama || formAcik) return;
    let iptal = false;
    // the move first: a read between its copy and its removal would miss the agreements
    void ozelVeriyiTasi(u.arka, uid)
      .then(() => Promise.all([yasakOku(u.arka, uid), sozlesmeDefteriOku(u.arka, uid)]))
      .then(([yasak, { sozlesmeler }]) => {
        if (!iptal) setHesap({ uid, yasak, defter: sozlesmeler });
      });
    return () => {
      iptal = true;
    };
  }, [u, uid, dogrulama, formAcik]);

  // a ban given while signed in locks the screen at once
  const hesapUid = hesap?.uid ?? null;
  useEffect(() => {
    if (!hesapUid) return;
    return yasakDinle(u.arka, hesapUid, (yasak) => setHesap((h) => (h && h.uid === hesapUid ? { ...h, yasak } : h)));
  }, [u, hesapUid]);

  // a ban also ends the voice session, which outlives the main screen
  const yasakli = !!hesap?.yasak;
  useEffect(() => {
    if (yasakli) yasakta?.();
  }, [yasakli, yasakta]);

  const yukleniyor = kullanici === undefined;
  // The splash ends when it says so, or at the latest a while after loading has ended.
  useEffect(() => {
    if (yukleniyor) return;
    const z = setTimeout(() => setAcilisBitti(true), ACILIS_EN_GEC_MS);
    return () => clearTimeout(z);
  }, [yukleniyor]);
  const acilisBitir = useCallback(() => setAcilisBitti(true), []);

  const onizlemeyiKapat = () => {
    history.replaceState(history.state, '', sorgusuz(location.pathname, location.search, location.hash, 'sozlesme'));
    setOnizleme(false);
  };
  const formuKapat = () => {
    setFormAcik(false);
    if (u.arka.auth.currentUser) setTanitimKipi(false);
    else if (hizli) {
      // Closing the dialog signed out gives up the quick registration.
      sessionStorage.removeItem(HIZLI_KAYIT);
      setHizli(false);
    }
  };
  const girisAc = useCallback((kip: AuthKipi) => {
    kendiliginden.current = false;
    setFormKipi(kip);
    setFormAcik(true);
  }, []);
  const tanitimFormu = (ust?: ReactNode) => formAcik && <AuthForm isOpen initialMode={formKipi} onClose={formuKapat} ust={ust} />;

  const kapi = kapiSec({
    kullanici: yukleniyor ? 'yukleniyor' : kullanici ? 'var' : 'yok',
    formAcik,
    onizleme,
    tanitim: tanitimKipi,
    hizli,
    dogrulama,
    hesap: !hesap || hesap.uid !== kullanici?.uid ? 'yukleniyor' : hesap.yasak ? 'yasak' : kabulGerekli(hesap.defter) ? 'sozlesme' : 'hazir',
    acilisBitti,
  });
  const Tanitim = tanitim;
  let icerik: ReactNode;
  if (kapi === 'onizleme') icerik = <SozlesmeEkrani defter={{}} onKabul={async () => onizlemeyiKapat()} onCikis={onizlemeyiKapat} />;
  else if (kapi === 'hizli')
    icerik = (
      <>
        <GirisArkaplani />
        {tanitimFormu(<HizliKayitMetni />)}
      </>
    );
  else if (kapi === 'tanitim' && Tanitim)
    icerik = (
      <>
        <Tanitim girisAc={girisAc} />
        {tanitimFormu()}
      </>
    );
  else if (kapi === 'acilis')
    icerik = (
      <>
        {baslikCubugu}
        <Splash ready={!yukleniyor} onDone={acilisBitir} label={acilisEtiketi(yukleniyor)} />
      </>
    );
  else if (kapi === 'giris')
    icerik = (
      <>
        {baslikCubugu}
        <GirisArkaplani />
        <AuthForm isOpen initialMode="login" showCloseButton={false} onClose={() => setFormAcik(false)} />
      </>
    );
  else if (kapi === 'dogrulama' && kullanici) icerik = <DogrulamaEkrani user={kullanici} />;
  else if (kapi === 'kilit' && hesap?.yasak) icerik = <KilitEkrani yasak={hesap.yasak} uid={hesap.uid} onCikis={() => void cikisYap(u)} />;
  else if (kapi === 'sozlesme' && hesap)
    icerik = (
      <SozlesmeEkrani
        defter={hesap.defter}
        onCikis={() => void cikisYap(u)}
        onKabul={async (secimler) => {
          const yeni = hepsiniKabulEt(hesap.defter, secimler, Date.now());
          try {
            await sozlesmeDefteriYaz(u.arka, hesap.uid, yeni);
          } catch (e) {
            console.warn('>>> [sozlesme] defter yazilamadi:', e);
          }
          // Used for the rest of the run even when the write failed.
          setHesap({ ...hesap, defter: yeni });
        }}
      />
    );
  else if (kapi === 'ana') icerik = children;
  else icerik = <InlineLoader label="Yükleniyor…" minHeight={400} />;

  return (
    <>
      {icerik}
      {icerik !== children && <MotorBekcisi />}
      <Toaster theme="dark" />
    </>
  );
}
