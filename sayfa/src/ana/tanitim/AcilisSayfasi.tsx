// The landing page a web visitor meets instead of the application: a scroll-driven hero, the
// gallery, the explanation, the trailer, feature rows, downloads and a closing call.
import { useEffect, useState } from 'react';
import { adresler } from '../../arka';
import { Marka } from '../../giris/Marka';
import { Enstrumanlar, Fragman, Galeri, Nasil } from './Bolumler';
import { adresCoz, BOS, DOLU, Indirmeler, Kapanis, Ozellikler } from './Indirmeler';
import { INDIRMELER } from './indirmeListesi';
import { Kahraman } from './Kahraman';
import { anaDugme, ikinciDugme } from './ziyaretci';
import { ziyaretciOku } from './ziyaretciDurumu';

export interface AcilisSayfasiProps {
  girisAc: (kip: 'login' | 'register') => void;
}

// The display font, from the web-font service when one is set; once per page.
function yaziTipiYukle(): void {
  if (!adresler.webFont || document.getElementById('tn-archivo')) return;
  const l = document.createElement('link');
  l.id = 'tn-archivo';
  l.rel = 'stylesheet';
  l.href = adresler.webFont;
  document.head.appendChild(l);
}

function Altbilgi() {
  return (
    <footer className="border-t border-white/10 px-6 py-10 text-center text-xs text-white/50">
      <div className="flex flex-wrap justify-center gap-4">
        <a href="/rehber/">Rehber</a>
        <a href="/connect/">Quvana Connect</a>
        <a href="/yasal/">Yasal</a>
      </div>
      <p className="mt-3">© Quvana</p>
    </footer>
  );
}

export default function AcilisSayfasi({ girisAc }: AcilisSayfasiProps) {
  const [z] = useState(ziyaretciOku);
  const [kaydi, setKaydi] = useState(false);
  useEffect(() => {
    document.documentElement.lang = 'tr';
    yaziTipiYukle();
    const bak = () => setKaydi(scrollY > 40);
    bak();
    addEventListener('scroll', bak, { passive: true });
    return () => removeEventListener('scroll', bak);
  }, []);

  const ana = anaDugme(z.platform);
  const ikinci = ikinciDugme(z.platform);
  const anaTikla = () => {
    if (ana.tur === 'kayit') girisAc('register');
    else if (ana.tur === 'indirmeler') document.getElementById('downloads')?.scrollIntoView({ behavior: 'smooth' });
  };
  const anaHref = ana.tur === 'apk' ? adresCoz(INDIRMELER.find((s) => s.id === 'android')!.url) : undefined;
  const dugmeler = (
    <>
      <a className={DOLU} href={anaHref} role="button" onClick={anaHref ? undefined : anaTikla} data-ana-cagri="">
        {ana.metin}
      </a>
      <button type="button" className={BOS} onClick={() => girisAc(ikinci.kip)}>
        {ikinci.metin}
      </button>
    </>
  );

  return (
    <div data-tanitim="" className="tn-sayfa min-h-screen bg-[#07060b] text-white">
      <header className={`fixed inset-x-0 top-0 z-50 flex items-center gap-4 px-5 py-3 transition ${kaydi ? 'tn-kaydi bg-[#07060b]/85 backdrop-blur' : ''}`}>
        <button type="button" aria-label="Quvana, başa dön" onClick={() => scrollTo({ top: 0, behavior: 'smooth' })}>
          <Marka boyut={26} />
        </button>
        <nav className="ml-auto flex items-center gap-4 text-sm text-white/80">
          <a href="#nasil" className="hidden md:inline">Nasıl Çalışır?</a>
          <a href="/rehber/">Rehber</a>
          <a href="/connect/" className="hidden sm:inline">Quvana Connect</a>
          <button type="button" onClick={() => girisAc('login')}>Giriş Yap</button>
          <a className={`${DOLU} px-4 py-1.5`} href={anaHref} role="button" onClick={anaHref ? undefined : anaTikla}>
            {ana.kisa}
          </a>
        </nav>
      </header>
      <Kahraman z={z} dugmeler={dugmeler} />
      <Galeri z={z} />
      <Nasil />
      <Fragman z={z} />
      <Enstrumanlar z={z} />
      <Ozellikler />
      <Indirmeler platform={z.platform} />
      <Kapanis dugmeler={dugmeler} />
      <Altbilgi />
    </div>
  );
}
