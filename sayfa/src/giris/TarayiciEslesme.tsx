// The browser side of the desktop sign-in: the page the app opened in the system browser.
// It signs in on a separate backend instance that keeps nothing, takes the id token and a
// one-time code for it, and posts both to the app's loopback listener.
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { Loader2 } from 'lucide-react';
import { Marka } from './Marka';
import { adresler, arkaOlustur, sunucuTasimasi, type Arka } from '../arka';
import { dinleyiciAdresi } from './yerelGiris';
import { yeniProfil } from './profil';
import { girisHataMesaji, hataKodu, hataMetni } from './hatalar';
import { HataKutusu } from './HataKutusu';

const YANITSIZ_MS = 8_000;
let ikinciArka: Arka | null = null;
// Created on first use, never persisted, so the site's own session is not touched.
const masaustuGirisArkasi = () =>
  (ikinciArka ??= arkaOlustur(sunucuTasimasi({ http: adresler.arka, ws: adresler.agac }), null));

const ALAN =
  'w-full rounded-lg border border-border bg-background/60 px-3 py-2.5 text-sm outline-none focus:border-primary/70 focus:ring-2 focus:ring-primary/20 disabled:opacity-60';

export function TarayiciEslesme({ port, durum, onIptal }: { port: number; durum: string; onIptal: () => void }) {
  const form = useRef<HTMLFormElement>(null);
  const idAlan = useRef<HTMLInputElement>(null);
  const erisimAlan = useRef<HTMLInputElement>(null);
  const [eposta, setEposta] = useState('');
  const [sifre, setSifre] = useState('');
  const [mesgul, setMesgul] = useState(false);
  const [hata, setHata] = useState('');
  const [gonderildi, setGonderildi] = useState(false);
  const [yanitsiz, setYanitsiz] = useState(false);

  useEffect(() => {
    if (!gonderildi) return;
    const t = setTimeout(() => setYanitsiz(true), YANITSIZ_MS);
    return () => clearTimeout(t);
  }, [gonderildi]);

  const devam = async (e?: FormEvent) => {
    e?.preventDefault();
    setMesgul(true);
    setHata('');
    const arka = masaustuGirisArkasi();
    try {
      // This server is the identity provider: its own e-mail account stands in for the pop-up.
      let k;
      try {
        k = await arka.auth.signInWithEmailAndPassword(eposta.trim(), sifre);
      } catch (err) {
        throw new Error(girisHataMesaji(hataKodu(err)));
      }
      const idToken = await k.getIdToken();
      const accessToken = await arka.auth.eslestirmeKodu();
      if (!idToken && !accessToken) throw new Error('Google kimlik bilgisi alınamadı.');
      const ref = arka.belgeler.doc(`users/${k.uid}`);
      if (!(await ref.get()).exists())
        await ref.set(yeniProfil({ uid: k.uid, fullName: k.displayName, microphone: '(Yok)', authProvider: 'google' }));
      await arka.auth.signOut().catch(() => undefined);
      if (!form.current || !idAlan.current || !erisimAlan.current) throw new Error('Form hazır değil.');
      idAlan.current.value = idToken;
      erisimAlan.current.value = accessToken;
      setGonderildi(true);
      history.replaceState(null, '', location.pathname);
      form.current.submit();
    } catch (err) {
      console.error('>>> [giris] tarayici tarafi:', err);
      setHata(hataMetni(err, 'Kimlik doğrulama başarısız.'));
    } finally {
      setMesgul(false);
    }
  };

  return (
    <main data-masaustu-giris="" className="flex min-h-screen items-center justify-center bg-background p-6 text-foreground">
      <form ref={form} method="post" action={dinleyiciAdresi(port, '/giris')} hidden aria-hidden>
        <input type="hidden" name="durum" value={durum} readOnly />
        <input ref={idAlan} type="hidden" name="idToken" defaultValue="" />
        <input ref={erisimAlan} type="hidden" name="accessToken" defaultValue="" />
      </form>
      <div className="w-[420px] max-w-full rounded-2xl border border-border bg-card p-8 shadow-2xl shadow-black/60">
        <div className="mb-6 flex items-center gap-3">
          <Marka boyut={22} />
          <span className="text-xs font-semibold uppercase tracking-widest text-muted-foreground">Quvana Masaüstü Girişi</span>
        </div>
        <h1 className="mb-2 text-2xl font-semibold tracking-tight">Uygulamaya Giriş Yap</h1>
        <p className="mb-5 text-sm leading-relaxed text-muted-foreground">
          Bu bilgisayardaki Quvana uygulamasına Google hesabınla giriş yapacaksın. Bu sayfayı Quvana uygulaması açmadıysa
          devam etme.
        </p>
        {gonderildi ? (
          <p data-eslesme-durumu="" className="rounded-lg bg-secondary px-4 py-3 text-sm text-muted-foreground">
            {yanitsiz
              ? 'Uygulama yanıt vermedi. Quvana uygulamasına dönüp Google ile girişi yeniden başlat; bu sayfada devam etmene gerek yok.'
              : 'Quvana uygulamasına aktarılıyor…'}
          </p>
        ) : (
          <form onSubmit={(e) => void devam(e)} className="flex flex-col gap-3" noValidate>
            <HataKutusu metin={hata} />
            <input
              type="email"
              aria-label="E-posta"
              placeholder="E-posta"
              autoComplete="email"
              className={ALAN}
              disabled={mesgul}
              value={eposta}
              onChange={(e) => setEposta(e.target.value)}
            />
            <input
              type="password"
              aria-label="Şifre"
              placeholder="Şifre"
              autoComplete="current-password"
              className={ALAN}
              disabled={mesgul}
              value={sifre}
              onChange={(e) => setSifre(e.target.value)}
            />
            <button
              type="submit"
              disabled={mesgul}
              className="mt-1 flex items-center justify-center gap-2 rounded-lg bg-primary px-4 py-2.5 text-sm font-semibold text-primary-foreground hover:brightness-110 disabled:opacity-60"
            >
              {mesgul && <Loader2 className="size-4 animate-spin" />}
              Google ile Devam Et
            </button>
            <button
              type="button"
              disabled={mesgul}
              onClick={onIptal}
              className="rounded-lg border border-border px-4 py-2.5 text-sm text-muted-foreground hover:bg-secondary hover:text-foreground disabled:opacity-60"
            >
              İptal Et
            </button>
          </form>
        )}
      </div>
    </main>
  );
}
