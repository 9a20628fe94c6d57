// The sign-in area's screens on the development route (`?ekran=<name>`).
import type { EkranKaydi } from '../gelistirme/ekranlar';
import { Toaster } from '../ortak/kit/Bildirimler';
import { useUygulama } from '../uygulama';
import { AuthForm, type AuthKipi } from './AuthForm';
import { DogrulamaEkrani } from './DogrulamaEkrani';
import { KilitEkrani } from './KilitEkrani';
import { SozlesmeEkrani } from './SozlesmeEkrani';
import { TarayiciEslesme } from './TarayiciEslesme';
import { goruldiAnahtari, type YasakKaydi } from './kilit';
import { yerelYaz } from '../ortak/depo';

const ORNEK_YASAK: YasakKaydi = { reason: 'Tekrarlanan taciz ve spam.', bannedAt: Date.UTC(2026, 9, 29, 18, 30), bannedByName: 'Moderatör Ece' };

function Giris({ kip }: { kip: AuthKipi }) {
  return (
    <div className="min-h-screen bg-background">
      <AuthForm isOpen initialMode={kip} showCloseButton onClose={() => undefined} />
      <Toaster theme="dark" />
    </div>
  );
}

function Dogrulama() {
  const { arka } = useUygulama();
  const k = arka.auth.currentUser;
  return k ? <DogrulamaEkrani user={k} yenile={() => undefined} /> : null;
}

function Kilit({ sahne }: { sahne: boolean }) {
  const uid = useUygulama().arka.auth.currentUser?.uid ?? 'ornek-kullanici';
  try {
    yerelYaz(goruldiAnahtari(uid, ORNEK_YASAK), sahne ? null : '1');
  } catch {
    // storage off: the scene plays
  }
  return (
    <>
      <KilitEkrani yasak={ORNEK_YASAK} uid={uid} onCikis={() => undefined} />
      <Toaster theme="dark" />
    </>
  );
}

export const GIRIS_EKRANLARI: Record<string, EkranKaydi> = {
  giris: { baslik: 'Giriş', ciz: () => <Giris kip="login" /> },
  kayit: { baslik: 'Hesap oluştur', ciz: () => <Giris kip="register" /> },
  dogrulama: { baslik: 'E-posta doğrulama', oturum: true, ciz: () => <Dogrulama /> },
  sozlesme: {
    baslik: 'Sözleşmeler',
    ciz: () => <SozlesmeEkrani defter={{}} onKabul={() => new Promise(() => undefined)} onCikis={() => undefined} />,
  },
  kilit: { baslik: 'Hesap kilidi', oturum: true, ciz: () => <Kilit sahne={false} /> },
  'kilit-sahnesi': { baslik: 'Hesap kilidi sahnesi', oturum: true, ciz: () => <Kilit sahne /> },
  'masaustu-giris': {
    baslik: 'Masaüstü girişi (tarayıcı)',
    ciz: () => <TarayiciEslesme port={49152} durum={'0'.repeat(64)} onIptal={() => undefined} />,
  },
};
