// Where later screens plug into the main screen. The main area shows one area per view
// (`anaAlani`); a screen that is built registers its component in ANA_ALANLARI, a dialog in
// ANA_DIYALOGLARI. Until then the area or dialog says plainly that it is not built yet.
import { lazy, Suspense, type ComponentType } from 'react';
import { InlineLoader } from '../ortak/kit/Yukleme';
import { Construction } from 'lucide-react';
import { DiyalogKutusu } from '../ortak/kit/DiyalogKutusu';
import { adliDisa, tembelBilesen } from '../ortak/kit/tembel';
import { ALAN_ADLARI, ANA_ALANLARI, type AnaAlan } from './alanKaydi';
import { useAnaEkran, type AnaDiyalog } from './baglam';
import { kanalVerisi } from './veri';
import { useDmListesi, useKanalOkunma } from './sohbet/izleyici';
import { useZil } from '../topluluk/Zil';
import { sohbetYuvalari } from './sohbet/yuvalar';
import { AramaBasligi, AramaSekmesi, useSohbetAramasi } from '../cagri/AramaGorunumu';
import { DmProfilPaneli } from '../profil/DmProfilPaneli';
import { KisiMenusu } from '../topluluk/KisiMenusu';
import { mevcutOturum } from '../oda/sesOturumu';
import { sahneOdasiYuvasi, type SahneOdasiGirdisi } from '../karaoke/sahneOdasiYuvasi';

// The channel read state and the direct-message list come from the chat watchers, the bell
// from the notification centre.
kanalVerisi.useKanalOkunma = useKanalOkunma;
kanalVerisi.useDmListesi = useDmListesi;
kanalVerisi.useZil = useZil;

// The chat's call, partner profile, voice channel and person menu come from their features.
Object.assign(sohbetYuvalari, {
  useAramaSekmesinde(es: string | null) {
    const c = useSohbetAramasi(es);
    return !!c.arama && c.d.sekme === 'call';
  },
  AramaBasligi,
  AramaSekmesi,
  ProfilPaneli: DmProfilPaneli,
  sesKanali() {
    const d = mevcutOturum()?.durum;
    return d?.isConnected && d.connectedRoomId ? { id: d.connectedRoomId, ad: d.channelName ?? '' } : null;
  },
  KisiMenusu,
} satisfies typeof sohbetYuvalari);

// The voice room's stage view, loaded when first shown.
const SahneOdasiTembel = lazy(adliDisa(() => import('../sahne/oda/SahneOdasi'), 'SahneOdasi'));
sahneOdasiYuvasi.bilesen = function SahneOdasiYukleyici(p: SahneOdasiGirdisi) {
  return (
    <Suspense fallback={<div data-sahne-yukleniyor className="flex flex-1 items-center justify-center text-sm text-muted-foreground">Sahne Odası Yükleniyor</div>}>
      <SahneOdasiTembel {...p} />
    </Suspense>
  );
};

// The built screens; they read the main screen through useAnaEkran().
Object.assign(ANA_ALANLARI, {
  pano: lazy(() => import('../topluluk/AnaSayfa')),
  profil: tembelBilesen(adliDisa(() => import('../profil/AyarlarAlani'), 'AyarlarAlani')),
  'kanal-sohbeti': lazy(() => import('./sohbet/KanalSohbeti')),
  'dm-sohbeti': lazy(() => import('./sohbet/DmSohbeti')),
  'ses-odasi': lazy(() => import('../karaoke/SesOdasiAlani')),
  'dosya-paylasimi': lazy(() => import('../oda/paylasim/DosyaPaylasimiAlani')),
  projeler: lazy(() => import('../topluluk/ProjePanosu')),
  'kayit-arsivi': lazy(() => import('../topluluk/AudioFeedSection')),
  kulak: lazy(() =>
    import('../oda/kulak/MuzikKulagi').then(({ MuzikKulagi }) => ({
      default: function KulakAlani() {
        const { gorunumAc } = useAnaEkran();
        return <MuzikKulagi geri={() => gorunumAc('dashboard')} />;
      },
    })),
  ),
} satisfies typeof ANA_ALANLARI);

export const DIYALOG_ADLARI: Record<AnaDiyalog, string> = {
  topluluk: 'Topluluk oluştur veya katıl',
  grup: 'Müzisyen Topla',
  'topluluk-ayarlari': 'Topluluk Ayarları',
  'katki-defteri': 'Katkı Defteri',
};

export const ANA_DIYALOGLARI: Partial<Record<AnaDiyalog, ComponentType<{ kapat(): void }>>> = {
  topluluk: lazy(() => import('../topluluk/ToplulukDiyalogu')),
  grup: lazy(() => import('./sohbet/GrupDiyalogu')),
  'topluluk-ayarlari': lazy(() => import('../topluluk/ToplulukAyarlari')),
  'katki-defteri': lazy(() => import('../topluluk/KatkiDefteri')),
};

export function HenuzHazirDegil({ ad }: { ad: string }) {
  return (
    <div data-henuz-yok className="flex h-full items-center justify-center p-8">
      <div className="max-w-sm rounded-xl border border-border/60 bg-card/60 px-8 py-10 text-center">
        <Construction className="mx-auto mb-4 text-primary" size={28} />
        <h2 className="text-base font-semibold text-foreground">{ad}</h2>
        <p className="mt-2 text-sm text-muted-foreground">Bu bölüm henüz hazır değil.</p>
      </div>
    </div>
  );
}

export function AnaAlanGoster({ alan, ad }: { alan: AnaAlan; ad?: string }) {
  const A = ANA_ALANLARI[alan];
  if (!A) return <HenuzHazirDegil ad={ad ?? ALAN_ADLARI[alan]} />;
  return (
    <Suspense fallback={<InlineLoader />}>
      <A />
    </Suspense>
  );
}

export function AnaDiyalogGoster({ diyalog, kapat }: { diyalog: AnaDiyalog; kapat(): void }) {
  const D = ANA_DIYALOGLARI[diyalog];
  if (D)
    return (
      <Suspense fallback={null}>
        <D kapat={kapat} />
      </Suspense>
    );
  return (
    <DiyalogKutusu baslik={DIYALOG_ADLARI[diyalog]} kapat={kapat}>
      <p data-henuz-yok={diyalog} className="text-sm text-muted-foreground">Bu bölüm henüz hazır değil.</p>
    </DiyalogKutusu>
  );
}
