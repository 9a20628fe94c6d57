// Where later screens plug into the main screen. The main area shows one area per view
// (`anaAlani`); a screen that is built registers its component in ANA_ALANLARI, a dialog in
// ANA_DIYALOGLARI. Until then the area or dialog says plainly that it is not built yet.
import { lazy, Suspense, type ComponentType, type ReactNode } from 'react';
import { InlineLoader } from '../ortak/kit/Yukleme';
import { Construction, X } from 'lucide-react';
import { Modal } from '../ortak/kit/Modal';
import { adliDisa, tembelBilesen } from '../ortak/kit/tembel';
import { ARSIV_KANALI, panelTuru, type Gorunum } from './anaDurumu';
import { useAnaEkran, type AnaDiyalog } from './baglam';
import { kanalVerisi } from './veri';
import { useDmListesi, useKanalOkunma } from './sohbet/izleyici';
import { useZil } from '../topluluk/Zil';

// The channel read state and the direct-message list come from the chat watchers, the bell
// from the notification centre.
kanalVerisi.useKanalOkunma = useKanalOkunma;
kanalVerisi.useDmListesi = useDmListesi;
kanalVerisi.useZil = useZil;

export type AnaAlan =
  | 'pano' // the dashboard: friends, requests, invitations, discover, create/join
  | 'kanal-sohbeti' // a community text channel
  | 'dm-sohbeti' // a direct or group conversation
  | 'kayit-arsivi'
  | 'mesajlar'
  | 'kulak'
  | 'projeler'
  | 'dosya-paylasimi'
  | 'ses-odasi' // the jam room of the connected voice channel
  | 'profil'; // profile and settings (the settings tab comes from useAnaEkran())

export function anaAlani(gorunum: Gorunum, secili: string, kanal: string): AnaAlan {
  switch (gorunum) {
    case 'mesajlar':
      return 'mesajlar';
    case 'kulak':
      return 'kulak';
    case 'projects':
      return 'projeler';
    case 'p2p-share':
      return 'dosya-paylasimi';
    case 'jam-room':
      return 'ses-odasi';
    case 'profile':
      return 'profil';
  }
  if (kanal === ARSIV_KANALI) return 'kayit-arsivi';
  const p = panelTuru(gorunum, secili, kanal);
  if (p === 'arkadaslar') return 'pano';
  return gorunum === 'dm' ? 'dm-sohbeti' : 'kanal-sohbeti';
}

export const ALAN_ADLARI: Record<AnaAlan, string> = {
  pano: 'Arkadaşlar',
  'kanal-sohbeti': 'Kanal sohbeti',
  'dm-sohbeti': 'Direkt mesajlar',
  'kayit-arsivi': 'Kayıt Arşivi',
  mesajlar: 'Mesajlar',
  kulak: 'Müzik Kulağı',
  projeler: 'Proje Bul',
  'dosya-paylasimi': 'Dosya Paylaşımı',
  'ses-odasi': 'Ses odası',
  profil: 'Profil ve ayarlar',
};

// Filled by the screens that are built; they read the main screen through useAnaEkran().
export const ANA_ALANLARI: Partial<Record<AnaAlan, ComponentType>> = {
  pano: lazy(() => import('../topluluk/AnaSayfa')),
  profil: tembelBilesen(adliDisa(() => import('../ayarlar/AyarlarAlani'), 'AyarlarAlani')),
  'kanal-sohbeti': lazy(() => import('./sohbet/KanalSohbeti')),
  'dm-sohbeti': lazy(() => import('./sohbet/DmSohbeti')),
  'ses-odasi': lazy(() => import('../oda/SesOdasiAlani')),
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
};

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

// The main screen's dialog frame: a card with a title and a close button.
export function DiyalogKutusu({ baslik, kapat, children, genislik = 420 }: { baslik: ReactNode; kapat(): void; children: ReactNode; genislik?: number }) {
  return (
    <Modal open onClose={kapat} aria-label={typeof baslik === 'string' ? baslik : undefined}>
      <div style={{ width: genislik }}
        className="max-w-[calc(100vw-32px)] rounded-xl border border-border bg-card p-5 text-card-foreground shadow-2xl shadow-black/50">
        <div className="mb-4 flex items-center gap-2">
          <h2 className="min-w-0 flex-1 truncate text-base font-semibold">{baslik}</h2>
          <button type="button" aria-label="Kapat" onClick={kapat} className="rounded-md p-1 text-muted-foreground hover:bg-foreground/10 hover:text-foreground">
            <X size={16} />
          </button>
        </div>
        {children}
      </div>
    </Modal>
  );
}
