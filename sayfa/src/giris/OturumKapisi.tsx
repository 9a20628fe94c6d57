// What stands before the main screen: sign-in for a signed-out user, then the e-mail
// verification, the lock screen of a banned account and the terms, in that order.
import { useEffect, useState, type ReactNode } from 'react';
import type { Kullanici } from '../arka';
import { motorBaglantisi, useUygulama, type Uygulama } from '../uygulama';
import { Toaster } from '../ortak/kit/Bildirimler';
import { InlineLoader } from '../ortak/kit/Yukleme';
import { Marka } from './Marka';
import { signOut } from '../ortak/uzak/cikis';
import { hostKind } from '../platform/ortam';
import { baglantiyiSurdur } from '../motor/surdurme';
import { AuthForm } from './AuthForm';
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
    <main data-giris-ekrani="" className="relative flex min-h-screen flex-col items-center justify-center overflow-hidden bg-background text-foreground">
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

// `yasakta`: what else a ban ends (the root passes the voice session's end, which outlives
// the main screen and belongs to an area above the gate).
export function OturumKapisi({ children, yasakta }: { children: ReactNode; yasakta?: () => void }) {
  const u = useUygulama();
  const [kullanici, setKullanici] = useState<Kullanici | null | undefined>(undefined);
  const [formAcik, setFormAcik] = useState(false);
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
        if (!k) {
          setFormAcik(true);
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

  let icerik: ReactNode;
  if (kullanici === undefined) icerik = <InlineLoader label="Yükleniyor…" minHeight={400} />;
  else if (!kullanici || formAcik)
    icerik = (
      <>
        <GirisArkaplani />
        <AuthForm isOpen initialMode="login" showCloseButton={false} onClose={() => setFormAcik(false)} />
      </>
    );
  else if (dogrulama) icerik = <DogrulamaEkrani user={kullanici} />;
  else if (!hesap || hesap.uid !== kullanici.uid) icerik = <InlineLoader label="Yükleniyor…" minHeight={400} />;
  else if (hesap.yasak) icerik = <KilitEkrani yasak={hesap.yasak} uid={hesap.uid} onCikis={() => void cikisYap(u)} />;
  else if (kabulGerekli(hesap.defter))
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
  else icerik = children;

  return (
    <>
      {icerik}
      {icerik !== children && <MotorBekcisi />}
      <Toaster theme="dark" />
    </>
  );
}
