import { lazy, Suspense, type ComponentType, type ReactNode } from 'react';
import { ScreenErrorBoundary } from './platform/ScreenErrorBoundary';
import { ReadyReporter } from './platform/ReadyReporter';
import { ekranSec, sinirsizMi, type Ekran } from './platform/kokSecim';
import { AnaGiris } from './giris/AnaGiris';
import { SmoothScroll } from './ortak/kit/SmoothScroll';
import { DialogKuyrugu } from './ortak/kit/onay';
import { BildirimKatmani } from './bildirim/BildirimKatmani';
import { ZorunluGuncellemeKapisi } from './guncelleme/ZorunluGuncellemeKapisi';
import { gelistirmeEkrani } from './gelistirme/rota';
import { hostKind } from './platform/ortam';

// The main screen and every other area load when first opened; the entry holds the sign-in.
const AnaEkran = lazy(() => import('./ana/AnaEkran').then((m) => ({ default: m.AnaEkran })));
const HenuzYok = lazy(() => import('./AppHenuzYok'));
const GelistirmeEkrani = lazy(() => import('./gelistirme/GelistirmeEkrani'));
const DawOnizleme = lazy(() => import('./daw/DawOnizleme'));
const ProfilKartiSayfasi = lazy(() => import('./profil/ProfilKartiSayfasi'));
const KarakterAtolyesi = lazy(() => import('./profil/karakter/KarakterAtolyesi'));
const DekorAtolyesi = lazy(() => import('./mekan/gelistirme'));
const CopAdamDenemesi = lazy(() => import('./copadam/CopAdamDenemesi'));
const KarakterGosterim = lazy(() => import('./profil/copadam/KarakterGosterim'));
const AcilisSayfasi = lazy(() => import('./ana/tanitim/AcilisSayfasi'));
const IzSayfasi = lazy(() => import('./ana/tanitim/iz/IzSayfasi'));
const FenerSahnesi = lazy(() => import('./ana/tanitim/fener/FenerSahnesi'));
const ReklamSahnesi = lazy(() => import('./ana/tanitim/reklam/ReklamSahnesi'));
const MekanOnizleme = lazy(() => import('./sahne/onizleme/MekanOnizleme'));
const PixelRoomPreview = lazy(() => import('./sahne/pikselOda/PixelRoomPreview'));

const EKRAN_ADLARI: Record<Exclude<Ekran['tur'], 'ana' | 'iz' | 'fener' | 'reklam' | 'karakter'>, string> = {
  kart: 'Profil kartı',
  konser: 'Konser misafiri',
  vitrin_ana: 'Vitrin',
  vitrin_ayarlar: 'Ayarlar',
  vitrin_oda: 'Vitrin odası',
  tur: 'Hoş geldin turu',
  atolye: 'Karakter atölyesi',
  dekor: 'Dekor kataloğu',
  copadam: 'Çöp adam',
  mekan: 'Mekân önizlemesi',
  pixelroom: 'Piksel oda',
  mobilkabuk: 'Mobil kabuk',
  mobiloda: 'Mobil ses odası',
  daw: 'Mini DAW',
};

// A ban ends the voice session too; the room area loads only when a session may exist.
function sesOturumunuKes(): void {
  void import('./oda/sesOturumu').then(({ mevcutOturum }) => {
    const o = mevcutOturum();
    if (!o || (!o.durum.isConnected && !o.durum.baglantiAsamasi)) return;
    void o.disconnect();
    console.log('>>> Yasak uygulandi: ses baglantisi kesildi.');
  });
}

// The landing page for web visitors, loaded only when the gate shows it.
function Tanitim({ girisAc }: { girisAc: (kip: 'login' | 'register') => void }) {
  return (
    <Suspense fallback={<div style={{ position: 'fixed', inset: 0, background: '#07060b' }} />}>
      <AcilisSayfasi girisAc={girisAc} />
    </Suspense>
  );
}

// The desktop window has no decorations: its title bar stands over the splash and the sign-in too.
const BaslikCubugu = lazy(() => import('./ana/BaslikCubugu').then((m) => ({ default: m.BaslikCubugu })));
const girisBasligi =
  hostKind === 'desktop' ? (
    <Suspense fallback={<div style={{ height: 32 }} />}>
      <BaslikCubugu baslik="" kabukta />
    </Suspense>
  ) : undefined;

const siyahYer = <div style={{ position: 'fixed', inset: 0, background: '#000' }} />;

function Tembel({ bilesen: B, ad, yer }: { bilesen: ComponentType<{ ad: string }>; ad: string; yer?: ReactNode }) {
  return (
    <Suspense fallback={yer ?? null}>
      <B ad={ad} />
    </Suspense>
  );
}

export function ekranCiz(e: Ekran): ReactNode {
  if (e.tur === 'ana') {
    return (
      <ScreenErrorBoundary>
        <AnaGiris yasakta={sesOturumunuKes} tanitim={Tanitim} baslikCubugu={girisBasligi}>
          <SmoothScroll>
            <Suspense fallback={null}>
              <AnaEkran />
            </Suspense>
          </SmoothScroll>
        </AnaGiris>
      </ScreenErrorBoundary>
    );
  }
  if (e.tur === 'daw') {
    return (
      <ScreenErrorBoundary>
        <Suspense fallback={null}>
          <DawOnizleme oda={e.oda} testSesi={e.testSesi} />
        </Suspense>
      </ScreenErrorBoundary>
    );
  }
  if (e.tur === 'kart') {
    return (
      <ScreenErrorBoundary>
        <Suspense fallback={<div style={{ position: 'fixed', inset: 0, background: '#08070d' }} />}>
          <ProfilKartiSayfasi ad={e.ad} />
        </Suspense>
      </ScreenErrorBoundary>
    );
  }
  if (e.tur === 'iz' || e.tur === 'fener' || e.tur === 'reklam') {
    const sahne = { iz: <IzSayfasi />, fener: <FenerSahnesi />, reklam: <ReklamSahnesi /> }[e.tur];
    return (
      <ScreenErrorBoundary>
        <Suspense fallback={siyahYer}>{sahne}</Suspense>
      </ScreenErrorBoundary>
    );
  }
  if (e.tur === 'atolye' || e.tur === 'dekor' || e.tur === 'copadam' || e.tur === 'mekan' || e.tur === 'karakter') {
    const sayfa = { atolye: <KarakterAtolyesi />, dekor: <DekorAtolyesi />, copadam: <CopAdamDenemesi />, mekan: <MekanOnizleme />, karakter: <KarakterGosterim /> }[e.tur];
    return (
      <ScreenErrorBoundary>
        <Suspense fallback={null}>{sayfa}</Suspense>
      </ScreenErrorBoundary>
    );
  }
  if (e.tur === 'pixelroom') {
    return (
      <Suspense fallback={null}>
        <PixelRoomPreview />
      </Suspense>
    );
  }
  const icerik = <Tembel bilesen={HenuzYok} ad={EKRAN_ADLARI[e.tur]} />;
  return sinirsizMi(e) ? icerik : <ScreenErrorBoundary>{icerik}</ScreenErrorBoundary>;
}

export function App({ arama = location.search }: { arama?: string }) {
  const gelistirme = gelistirmeEkrani(arama);
  return (
    <>
      {gelistirme ? (
        <ScreenErrorBoundary>
          <Suspense fallback={null}>
            <GelistirmeEkrani ad={gelistirme} />
          </Suspense>
        </ScreenErrorBoundary>
      ) : (
        ekranCiz(ekranSec(arama))
      )}
      <ReadyReporter />
      <DialogKuyrugu />
      <BildirimKatmani />
      <ZorunluGuncellemeKapisi />
    </>
  );
}
