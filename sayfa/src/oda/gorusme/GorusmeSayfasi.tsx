// The stand-alone lesson-call page: the student's flow for a good code, the broken-link
// screen, the teacher's web entry with sign-in, or the designers' preview.
import { lazy, Suspense, useCallback } from 'react';
import { DialogKuyrugu } from '../../ortak/kit/onay';
import type { SayfaIstegi } from './gorusmeCekirdek';
import { OgrenciAkisi, varsayilanGorusmeOrtami } from './GorusmeEkranlari';
import { birincil, Kart, Yukleniyor } from './gorusmeParcalari';
import { uygulamadaAc } from './masaustuAcilisi';

const OgretmenWeb = lazy(() => import('./OgretmenWeb').then((m) => ({ default: m.OgretmenWeb })));
const GorusmeOnizleme = lazy(() => import('./GorusmeOnizleme').then((m) => ({ default: m.GorusmeOnizleme })));

export const KAPANMA_BEKLEMESI_MS = 250;

// A window the script did not open may refuse to close: then the site's home page.
export function pencereyiKapat(site: string = varsayilanGorusmeOrtami.site): void {
  window.close();
  setTimeout(() => {
    if (!window.closed) location.assign(`${site.replace(/\/+$/, '')}/`);
  }, KAPANMA_BEKLEMESI_MS);
}

export function GecersizBaglanti({ tekrar = () => location.reload() }: { tekrar?: () => void }) {
  return (
    <Kart baslik="Bu Bağlantı Çalışmıyor" metin="Öğretmenin bağlantıyı yenilemiş olabilir. Ondan yeni bağlantıyı iste.">
      <button className={birincil} onClick={tekrar}>
        Tekrar dene
      </button>
    </Kart>
  );
}

export function GorusmeSayfasi({ istek }: { istek: SayfaIstegi }) {
  const kod = istek.tur === 'ogrenci' ? istek.kod : '';
  const uygulamayiDene = useCallback(() => uygulamadaAc(kod), [kod]);
  let icerik;
  if (istek.tur === 'ogrenci') icerik = <OgrenciAkisi kod={kod} kapat={() => pencereyiKapat()} uygulamayiDene={uygulamayiDene} />;
  else if (istek.tur === 'gecersiz') icerik = <GecersizBaglanti />;
  else if (istek.tur === 'onizleme') icerik = <GorusmeOnizleme durum={istek.durum} />;
  else icerik = <OgretmenWeb />;
  return (
    <main className="h-full overflow-auto bg-background text-foreground" data-gorusme-sayfasi={istek.tur}>
      <Suspense fallback={<Yukleniyor metin="Yükleniyor…" />}>{icerik}</Suspense>
      <DialogKuyrugu />
    </main>
  );
}
