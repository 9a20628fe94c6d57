// The e-mail verification screen that password accounts pass before anything else.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { Loader2, MailCheck } from 'lucide-react';
import type { Kullanici } from '../arka';
import { useUygulama } from '../uygulama';
import { hataKodu } from './hatalar';
import { DOGRULAMA_OTURUM_ANAHTARI, DOGRULAMA_YOKLAMA_MS, TEKRAR_GONDERME_SN, dogrulamaPostasiGonder, kalanBekleme } from './dogrulama';

function oturumOku(): string | null {
  try {
    return sessionStorage.getItem(DOGRULAMA_OTURUM_ANAHTARI);
  } catch {
    return null;
  }
}

export function DogrulamaEkrani({ user, yenile = () => location.reload() }: { user: Kullanici; yenile?: () => void }) {
  const { arka } = useUygulama();
  const [sayac, setSayac] = useState(0);
  const [kontrolEdiliyor, setKontrolEdiliyor] = useState(false);
  const basarili = useRef(false);
  const yenileRef = useRef(yenile);
  yenileRef.current = yenile;

  useEffect(() => {
    if (sayac <= 0) return;
    const t = setTimeout(() => setSayac((s) => s - 1), 1000);
    return () => clearTimeout(t);
  }, [sayac]);

  const gonder = useCallback(
    async (sessiz: boolean) => {
      try {
        await dogrulamaPostasiGonder(arka.auth);
        setSayac(TEKRAR_GONDERME_SN);
        if (!sessiz) toast.success('Doğrulama bağlantısı gönderildi.');
      } catch (e) {
        console.warn('>>> [dogrulama] posta gonderilemedi:', e);
        if (!sessiz)
          toast.error(
            hataKodu(e) === 'auth/too-many-requests'
              ? 'Çok fazla istek gönderildi. Birkaç dakika sonra tekrar dene.'
              : 'Bağlantı gönderilemedi.',
          );
      }
    },
    [arka],
  );

  const kontrol = useCallback(
    async (elle: boolean) => {
      if (basarili.current) return;
      if (elle) setKontrolEdiliyor(true);
      try {
        await user.reload();
        if (user.emailVerified) {
          basarili.current = true;
          await user.getIdToken(true);
          yenileRef.current();
        } else if (elle) {
          toast.info('Adres henüz doğrulanmamış görünüyor. Posta kutunu (ve gereksiz klasörünü) kontrol et.');
        }
      } catch (e) {
        console.warn('>>> [dogrulama] durum okunamadi:', e);
      } finally {
        if (elle) setKontrolEdiliyor(false);
      }
    },
    [user],
  );

  // Once per user: the countdown re-renders every second and must not restart these.
  useEffect(() => {
    // An e-mail already sent in this session (by the sign-up, or before a reload) is not sent
    // again; the countdown continues from it.
    if (!oturumOku()) void gonder(true);
    else setSayac(kalanBekleme());
    const t = setInterval(() => void kontrol(false), DOGRULAMA_YOKLAMA_MS);
    return () => clearInterval(t);
  }, [gonder, kontrol]);

  const cikis = async () => {
    try {
      await arka.auth.signOut();
    } catch (e) {
      console.warn('>>> [dogrulama] cikis:', e);
    }
  };

  return (
    <main data-dogrulama-ekrani="" className="flex min-h-screen items-center justify-center bg-background p-6 text-foreground">
      <div className="w-[460px] max-w-full rounded-2xl border border-border bg-card p-8 text-center shadow-2xl shadow-black/60">
        <div className="mx-auto mb-5 flex size-14 items-center justify-center rounded-full bg-primary/15 text-primary">
          <MailCheck className="size-7" />
        </div>
        <h1 className="mb-3 text-2xl font-semibold tracking-tight">E-posta Adresini Doğrula</h1>
        <p className="mb-3 text-sm leading-relaxed text-muted-foreground">
          <span className="font-medium text-foreground">{user.email}</span> adresine bir doğrulama bağlantısı gönderdik. Bağlantıya
          tıkladıktan sonra bu ekran kendiliğinden açılacak.
        </p>
        <p className="mb-6 text-xs leading-relaxed text-muted-foreground/80">
          Hesabının güvenliği için Quvana'yı yalnızca adresi doğrulanmış hesaplar kullanabiliyor.
        </p>
        <div className="flex flex-col gap-2">
          <button
            type="button"
            disabled={kontrolEdiliyor}
            onClick={() => void kontrol(true)}
            className="flex items-center justify-center gap-2 rounded-lg bg-primary px-4 py-2.5 text-sm font-semibold text-primary-foreground hover:brightness-110 disabled:opacity-60"
          >
            {kontrolEdiliyor && <Loader2 className="size-4 animate-spin" />}
            Doğruladım
          </button>
          <button
            type="button"
            disabled={sayac > 0}
            onClick={() => void gonder(false)}
            className="rounded-lg border border-border px-4 py-2.5 text-sm hover:bg-secondary disabled:cursor-not-allowed disabled:opacity-60"
          >
            {sayac > 0 ? `Tekrar gönder (${sayac})` : 'Bağlantıyı tekrar gönder'}
          </button>
          <button type="button" onClick={() => void cikis()} className="mt-1 text-xs text-muted-foreground hover:text-foreground">
            Farklı bir hesapla gir
          </button>
        </div>
      </div>
    </main>
  );
}
