// Every screen the development route can open by name. A screen issue adds its screens
// here, so each is reachable in `make run`'s window, in the Chromium rig and in a screenshot.
import { lazy, Suspense, useEffect, useRef, useState, type ReactNode } from 'react';
import { AnaEkran } from '../ana/AnaEkran';
import { karakterTercihi, karakterTercihiYaz } from '../copadam/karakterAyarlari';
import { Toaster } from '../ortak/kit/Bildirimler';
import { BildirimDenemesi } from '../bildirim/BildirimDenemesi';
import { BaglantiTeshisi } from '../oda/BaglantiTeshisi';
import { MetronomDenemesi } from '../oda/MetronomDenemesi';
import { AkortPaneli } from '../oda/AkortPaneli';
import { OdaMuzigiDenemesi } from '../karaoke/OdaMuzikAraclari';
import { EkranPaylasimDenemesi } from '../oda/EkranPaylasimDenemesi';
import { OdaGorunumleriDenemesi, TelefonOdasiDenemesi } from '../oda/OdaGorunumleriDenemesi';
import { DawOrnekEkrani } from '../daw/DawOrnekEkrani';
import { DawDenemesi, OrtakDawDenemesi } from '../daw/MiniDaw';
import { DialogKuyrugu } from '../ortak/kit/onay';
import { SohbetDenemesi } from '../ana/sohbet/SohbetDenemesi';
import { HttpsBanner } from '../ortak/kit/HttpsBanner';
import { OfflineScreen, useOnline } from '../ortak/kit/cevrimici';
import { SesYoluDenemesi } from '../ses/SesYoluDenemesi';
import { AYARLAR_EKRANLARI } from '../ayarlar/gelistirme';
import { KaraokeDenemesi } from '../karaoke/KaraokeDenemesi';
import { ZincirDenemesi } from '../karaoke/ZincirPaneli';
import { zincirYoneticisi } from '../karaoke/zincir';
import { motoraBaglan, useUygulama } from '../uygulama';
import { KaraokePaneli } from '../karaoke/KaraokePaneli';
import { KaraokeDugmesi } from '../karaoke/KaraokeDugmesi';
import { PikselDugme } from '../karaoke/PikselDugme';
import { KonserSalonuDenemesi } from '../karaoke/KonserSalonu';
import { notaIkonu } from '../karaoke/piksel';
import { GIRIS_EKRANLARI } from '../giris/gelistirme';
import { GUNCELLEME_EKRANLARI } from '../guncelleme/gelistirme';
import { PROFIL_EKRANLARI } from '../profil/gelistirme';
import DekorGelistirme from '../mekan/gelistirme';
import MekanOnizleme from '../sahne/onizleme/MekanOnizleme';
import { EtkinlikPaneliDenemesi } from '../sahne/panel/EtkinlikPaneliDenemesi';
import { EfektMasasiDenemesi, SesMasasiDenemesi } from '../sahne/masa/MasaDenemesi';
import { MasaOyunlariDenemesi } from '../sahne/oyunlar/MasaOyunlariDenemesi';
import { IsikIzlemeDenemesi, IsikKonsoluDenemesi, IsikPaneliDenemesi } from '../sahne/isik/IsikMasasiDenemesi';
import { CalanAramaKarti } from '../cagri/AramaGorunumu';
import { GorusmeKatmani } from '../oda/gorusme/GorusmeEkranlari';
import { MuzikKulagi } from '../oda/kulak/MuzikKulagi';
import { P2PShareSection } from '../oda/paylasim/P2PShareSection';
import { ProjePanosu } from '../topluluk/ProjePanosu';
import { AudioFeedSection } from '../topluluk/AudioFeedSection';
import AnaSayfa, { type TelefonBolumu } from '../topluluk/AnaSayfa';

// The promotional scenes, loaded only when their screen opens.
const IzSayfasi = lazy(() => import('../ana/tanitim/iz/IzSayfasi'));
const FenerSahnesi = lazy(() => import('../ana/tanitim/fener/FenerSahnesi'));
const ReklamSahnesi = lazy(() => import('../ana/tanitim/reklam/ReklamSahnesi'));

export interface EkranKaydi {
  baslik: string;
  // Opened for a signed-in test user.
  oturum?: boolean;
  // The test user also gets the server's development seed (communities, channels, people).
  tohum?: boolean;
  ciz(): ReactNode;
}

// The online gate as the page uses it: the probe against the site, the offline screen when it fails.
function BaglantiDurumu() {
  return useOnline() ? (
    <main id="cevrimici" className="p-8 text-foreground">
      <h1 className="text-xl font-semibold">Bağlı</h1>
      <p className="text-sm text-muted-foreground">Quvana sunucusuna ulaşılıyor.</p>
    </main>
  ) : (
    <OfflineScreen />
  );
}

// The project board on its own, for the signed-in test user.
function ProjePanosuDenemesi() {
  const k = useUygulama().arka.auth.currentUser;
  return <ProjePanosu uid={k?.uid ?? null} profil={{ fullName: k?.displayName ?? '', username: '', avatar: '', instrument: '' }} yetkili={false} />;
}

// The two parts of the home screen the phone shell shows, one at a time.
function TelefonAnaSayfasi() {
  const [bolum, setBolum] = useState<TelefonBolumu>('akis');
  const dugme = (b: TelefonBolumu, ad: string) => (
    <button type="button" aria-pressed={bolum === b} onClick={() => setBolum(b)}
      className={bolum === b ? 'flex-1 rounded-md bg-foreground/10 py-1.5 text-sm font-medium' : 'flex-1 rounded-md py-1.5 text-sm text-muted-foreground'}>
      {ad}
    </button>
  );
  return (
    <div className="flex h-full flex-col">
      <div className="flex gap-1 border-b border-border/60 p-2">
        {dugme('akis', 'Ana')}
        {dugme('liste', 'Arkadaşlar')}
      </div>
      <div className="min-h-0 flex-1">
        <AnaSayfa telefon={bolum} />
      </div>
    </div>
  );
}

function KayitAkisiDenemesi() {
  return <AudioFeedSection ad={useUygulama().arka.auth.currentUser?.displayName || 'Müzisyen'} />;
}

export const EKRANLAR: Record<string, EkranKaydi> = {
  'tanitim-iz': { baslik: 'Tanıtım: iz hikâyesi (kaydır, PageDown)', ciz: () => <Suspense fallback={null}><IzSayfasi /></Suspense> },
  'tanitim-fener': { baslik: 'Tanıtım: fener filmi (1–7 bölümler)', ciz: () => <Suspense fallback={null}><FenerSahnesi /></Suspense> },
  'tanitim-reklam': { baslik: 'Tanıtım: reklam sahnesi (1–6 sahneler)', ciz: () => <Suspense fallback={null}><ReklamSahnesi /></Suspense> },
  'proje-panosu': { baslik: 'Müzisyen Proje Panosu', oturum: true, ciz: () => <ProjePanosuDenemesi /> },
  'kayit-akisi': {
    baslik: 'Paylaşılan Stüdyo Kayıtları',
    ciz: () => (
      <div className="min-h-screen bg-background">
        <KayitAkisiDenemesi />
        <Toaster theme="dark" />
      </div>
    ),
  },
  cevrimici: { baslik: 'Bağlantı durumu', ciz: () => <BaglantiDurumu /> },
  cevrimdisi: { baslik: 'İnternet yok ekranı', ciz: () => <OfflineScreen /> },
  'https-uyarisi': {
    baslik: 'Güvenli bağlantı uyarısı',
    // As a user on a plain-http address sees it.
    ciz: () => <HttpsBanner ortam={{ mikrofonVar: false, guvenliBaglam: false, konum: window.location }} />,
  },
  ana: {
    baslik: 'Ana ekran',
    oturum: true,
    tohum: true,
    ciz: () => (
      <>
        <AnaEkran />
        <Toaster theme="dark" />
      </>
    ),
  },
  // The companion shown even where light mode comes on by itself (a software renderer).
  'ana-copadam': {
    baslik: 'Ana ekran: çöp adam açık',
    oturum: true,
    tohum: true,
    ciz: () => {
      if (karakterTercihi() !== 'acik') karakterTercihiYaz('acik');
      return (
        <>
          <AnaEkran />
          <Toaster theme="dark" />
        </>
      );
    },
  },
  'ana-telefon': {
    baslik: 'Ana sayfa: telefon düzeni',
    oturum: true,
    tohum: true,
    ciz: () => (
      <>
        <AnaEkran telefon={<TelefonAnaSayfasi />} />
        <Toaster theme="dark" />
      </>
    ),
  },
  'sohbet-bildir': {
    baslik: 'Sohbet: mesaj bildirme, grup resimleri ve spam efekti',
    oturum: true,
    ciz: () => (
      <>
        <SohbetDenemesi />
        <Toaster theme="dark" />
      </>
    ),
  },
  'daw-ornek': {
    baslik: 'Mini DAW: örnek proje, çalma ve dışa aktarma',
    ciz: () => (
      <>
        <DawOrnekEkrani />
        <Toaster theme="dark" />
      </>
    ),
  },
  daw: {
    baslik: 'Mini DAW: düzenleyici',
    ciz: () => (
      <div className="h-screen">
        <DawDenemesi />
        <DialogKuyrugu />
        <Toaster theme="dark" />
      </div>
    ),
  },
  'daw-oturum': {
    baslik: 'Mini DAW: topluluğun ortak oturumu',
    oturum: true,
    tohum: true,
    ciz: () => (
      <div className="h-screen">
        <OrtakDawDenemesi />
        <DialogKuyrugu />
        <Toaster theme="dark" />
      </div>
    ),
  },
  bildirim: { baslik: 'Bildirim denemesi', ciz: () => <BildirimDenemesi /> },
  ...AYARLAR_EKRANLARI,
  ...PROFIL_EKRANLARI,
  dekor: { baslik: 'Mekân: dekor kataloğu, yüzeyler, kartlar ve mikser', ciz: () => <DekorGelistirme /> },
  mekan: { baslik: 'Mekân önizlemesi', ciz: () => <MekanOnizleme arama="?genel=arena" /> },
  'masa-oyunlari': { baslik: 'Masa oyunları: ikili bilardo ve langırt, Nota Yağmuru', ciz: () => <MasaOyunlariDenemesi /> },
  'ses-yolu': { baslik: 'Ses yolu: motor izlemesi ve sayfanın ses yolu', ciz: () => <SesYoluDenemesi /> },
  'karaoke-paneli': { baslik: 'Karaoke: panel ve motorda çalma', ciz: () => <KaraokePaneliMotorlu /> },
  'etkinlik-paneli': { baslik: 'Sahne odası: Etkinlik paneli', oturum: true, tohum: true, ciz: () => <EtkinlikPaneliDenemesi /> },
  'ses-masasi': { baslik: 'Sahne odası: Ses Masası', ciz: () => <SesMasasiDenemesi /> },
  'efekt-masasi': { baslik: 'Sahne odası: Efekt Masası (bu sayfanın motoru)', ciz: () => <EfektMasasiDenemesi /> },
  'isik-paneli': { baslik: 'Sahne odası: küçük ışık paneli', oturum: true, tohum: true, ciz: () => <IsikPaneliDenemesi /> },
  'isik-masasi': { baslik: 'Sahne odası: Işık Masası', oturum: true, tohum: true, ciz: () => <IsikKonsoluDenemesi /> },
  'isik-izleme': { baslik: 'Sahne odası: ışıkçının ışıkları (dinleyici görünümü)', oturum: true, tohum: true, ciz: () => <IsikIzlemeDenemesi /> },
  'karaoke-piksel': { baslik: 'Karaoke: sahne odasının piksel düğmesi ve gizli panel', ciz: () => <PikselKaraokeMotorlu /> },
  zincir: { baslik: 'Karaoke: Birinin Üstüne (şarkı zinciri)', ciz: () => <ZincirMotorlu /> },
  'konser-salonu': { baslik: 'Jam odası: konser salonu', ciz: () => <KonserSalonuDenemesi /> },
  karaoke: {
    baslik: 'Karaoke: sözler, yerleştirme, ayırma ve transpoze',
    oturum: true,
    ciz: () => (
      <>
        <KaraokeDenemesi />
        <Toaster theme="dark" />
      </>
    ),
  },
  'oda-baglanti': { baslik: 'Ses odası: aktarmalar, ICE ayarı ve bağlantı teşhisi', oturum: true, ciz: () => <BaglantiTeshisi /> },
  metronom: { baslik: 'Ses odası: ortak metronom', oturum: true, ciz: () => <MetronomDenemesi /> },
  'ekran-paylas': { baslik: 'Ses odası: ekran paylaşımı seçicisi', ciz: () => <EkranPaylasimDenemesi /> },
  'oda-gorunumleri': { baslik: 'Ses odası: katılımcı kutuları ve cihaz denetimleri', ciz: () => <OdaGorunumleriDenemesi /> },
  'telefon-oda': { baslik: 'Ses odası: telefon düzeni ve tabakaları', ciz: () => <TelefonOdasiDenemesi /> },
  akort: {
    baslik: 'Ses odası: akort cihazı',
    ciz: () => (
      <div className="flex min-h-screen items-center justify-center bg-background p-6 text-foreground">
        <AkortPaneli className="w-[22rem] rounded-2xl border border-border/60 bg-card/80 p-5 shadow-lg" />
      </div>
    ),
  },
  'oda-muzigi': { baslik: 'Ses odası: oda müziği analizi ve ortak akort', ciz: () => <OdaMuzigiDenemesi /> },
  ...GIRIS_EKRANLARI,
  ...GUNCELLEME_EKRANLARI,
  'gelen-arama': {
    baslik: 'Arama: gelen arama kartı',
    ciz: () => (
      <div className="flex h-screen bg-background text-foreground">
        <CalanAramaKarti yon="incoming" ad="Ayşe Yılmaz" avatar="" altyazi="Keman" onReddet={() => undefined} onCevapla={() => undefined} />
      </div>
    ),
  },
  'gorusme-ogretmen': {
    baslik: 'Ders görüşmesi: öğretmenin kişisel bağlantısı',
    oturum: true,
    ciz: () => (
      <div className="h-screen bg-background">
        <GorusmeKatmani istek={{ tur: 'ogretmen' }} kapat={() => undefined} />
      </div>
    ),
  },
  'gorusme-ogrenci': {
    baslik: 'Ders görüşmesi: öğrencinin katılması (?kod=)',
    ciz: () => (
      <div className="h-screen bg-background">
        <GorusmeKatmani istek={{ kod: new URLSearchParams(location.search).get('kod') ?? '' }} kapat={() => undefined} />
      </div>
    ),
  },
  kulak: {
    baslik: 'Müzik Kulağı: kayıt, ölçüm ve yorum',
    oturum: true,
    ciz: () => (
      <div className="min-h-screen bg-background">
        <MuzikKulagi />
      </div>
    ),
  },
  'p2p-paylas': {
    baslik: 'Dosya paylaşımı: gönderen ve alan',
    oturum: true,
    ciz: () => (
      <div className="min-h-screen bg-background">
        <P2PShareSection friends={[]} />
      </div>
    ),
  },
};

// The stage room's pixel controls on this page's engine: the panel's own pixel button, and the
// hidden panel opened from another control of the room.
function PikselKaraokeMotorlu() {
  const bagli = useMotorHazir();
  const capa = useRef<HTMLSpanElement>(null);
  const [gizliAcik, setGizliAcik] = useState(false);
  return (
    <div className="flex min-h-screen items-end justify-center bg-[#1b1b24] p-10 text-foreground">
      {bagli === null ? <p className="text-sm text-muted-foreground">Ses motoruna bağlanılıyor…</p> : (
        <div data-piksel-cubugu className="flex items-start gap-3">
          <KaraokeDugmesi esler={[]} kendiId="ben" piksel sahne />
          <span ref={capa} data-gizli-capa className="inline-block">
            <PikselDugme etiket="Şarkı" ikon={notaIkonu} secili={gizliAcik} tikla={() => setGizliAcik(!gizliAcik)} />
          </span>
          <KaraokeDugmesi esler={[]} kendiId="ben" piksel sahne gizli={{ acik: gizliAcik, acikDegis: setGizliAcik, capa }} />
        </div>
      )}
      <DialogKuyrugu />
      <Toaster theme="dark" />
    </div>
  );
}

function ZincirMotorlu() {
  return <ZincirDenemesi yonetici={zincirYoneticisi(useUygulama().motor)} />;
}

// This page's engine connected and its monitor running: null while under way.
function useMotorHazir(): boolean | null {
  const u = useUygulama();
  const [bagli, setBagli] = useState<boolean | null>(null);
  useEffect(() => {
    // the song plays to the ear through the monitor's stream, as in a room on the engine path
    const ac = async () => {
      if (!u.motor.connected) await motoraBaglan(u);
      await u.motor.startMonitor({ backend: 'genel', buffer_frames: 480 });
    };
    ac().then(() => setBagli(true), () => setBagli(false));
  }, [u]);
  return bagli;
}

// The panel against this page's engine, connected first.
function KaraokePaneliMotorlu() {
  const u = useUygulama();
  const bagli = useMotorHazir();
  return (
    <div className="flex min-h-screen items-center justify-center bg-background p-6 text-foreground">
      <div className="w-[26rem] rounded-xl border border-border/60 bg-card/80 p-4">
        <h2 className="mb-3 font-semibold">Karaoke</h2>
        {bagli === null ? <p className="text-sm text-muted-foreground">Ses motoruna bağlanılıyor…</p> : (
          <KaraokePaneli motor={u.motor} depo={u.depo} motorKipi={bagli} />
        )}
      </div>
      <DialogKuyrugu />
      <Toaster theme="dark" />
    </div>
  );
}
