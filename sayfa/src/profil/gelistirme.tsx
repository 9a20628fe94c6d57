// Development screens of the profile area.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../uygulama';
import { ProfilIcerigi } from './ProfileSection';
import { IstekSikayetPenceresi } from './IstekSikayetPenceresi';
import { StudyoKurulumu } from './StudyoKurulumu';
import type { Hesap } from './profil';
import type { EkranKaydi } from '../gelistirme/ekranlar';
import { Toaster } from '../ortak/kit/Bildirimler';
import { kucukDugme } from '../ortak/kit/dugme';
import { ImageCropperModal } from '../ortak/kit/ImageCropperModal';
import { EfektHalkasi, HypeKarti, HypeOzeti, HypeRozeti } from './HypeBilesenleri';
import { seviyeBul } from './hype';
import { useHypeToplami } from './useHype';
import { AvatarResmi } from '../ortak/kit/AvatarResmi';
import { DEFAULT_AVATAR } from '../ortak/kit/marka';
import { SpamUyarisi } from '../ortak/kit/SpamUyarisi';
import { RozetListesi } from './RozetListesi';
import { SesKartviziti } from './SesKartviziti';
import { kartvizitOku } from '../ana/sesKartviziti';
import KarakterAtolyesi from './karakter/KarakterAtolyesi';

// A made-up picture: an opaque colour field, or a disc on a transparent ground.
function ornekResim(saydam: boolean): string {
  const t = document.createElement('canvas');
  t.width = 480;
  t.height = 360;
  const c = t.getContext('2d')!;
  const g = c.createLinearGradient(0, 0, 480, 360);
  g.addColorStop(0, '#f59e0b');
  g.addColorStop(1, '#7c3aed');
  c.fillStyle = g;
  if (saydam) {
    c.beginPath();
    c.arc(240, 180, 120, 0, Math.PI * 2);
    c.fill();
  } else c.fillRect(0, 0, 480, 360);
  return t.toDataURL('image/png');
}

function KirpiciDenemesi() {
  const [acik, setAcik] = useState<null | 'dolu' | 'saydam'>(null);
  const [cikti, setCikti] = useState('');
  return (
    <div className="flex min-h-screen flex-col items-center gap-4 bg-background p-8 text-foreground">
      <div className="flex gap-2">
        <button type="button" className={kucukDugme} onClick={() => setAcik('dolu')}>Profil fotoğrafı (daire, JPEG)</button>
        <button type="button" className={kucukDugme} onClick={() => setAcik('saydam')}>Topluluk resmi (saydam, PNG)</button>
      </div>
      {cikti && <img data-kirpici-cikti={cikti.slice(5, cikti.indexOf(';'))} src={cikti} alt="Kırpılmış görsel" className="rounded-lg border border-border" />}
      {acik === 'dolu' && (
        <ImageCropperModal imageSrc={ornekResim(false)} title="Profil Fotoğrafını Düzenle" onCancel={() => setAcik(null)}
          onApply={(d) => { setCikti(d); setAcik(null); }} />
      )}
      {acik === 'saydam' && (
        <ImageCropperModal imageSrc={ornekResim(true)} shape="squircle" saydamlik onCancel={() => setAcik(null)}
          onApply={(d) => { setCikti(d); setAcik(null); }} />
      )}
    </div>
  );
}

// The signed-in test user's profile tab, following the document; a first visit fills in a sample.
function ProfilDenemesi() {
  const { arka } = useUygulama();
  const k = arka.auth.currentUser;
  const [p, setP] = useState<Record<string, unknown> | null>(null);
  useEffect(() => {
    if (!k) return;
    const ref = arka.belgeler.doc(`users/${k.uid}`);
    return ref.onSnapshot((s) => {
      if (s.exists()) return setP(s.data() as Record<string, unknown>);
      void ref.set({
        username: `deneme${k.uid.slice(0, 4).toLowerCase()}`, fullName: 'Deneme Müzisyen', instrument: 'Bas Gitar, Kontrabas',
        daw: 'Ableton Live', soundCard: 'Focusrite Scarlett 2i2', headphones: 'Sennheiser HD 650', microphone: 'Varsayılan',
        specialties: ['Mix', 'Canlı Jam'], skills: ['Slap Bas', 'Doğaçlama'], bio: 'Caz ve funk; gece kayıtları.', isConfigured: true,
      });
    });
  }, [arka, k]);
  if (!k) return null;
  const user: Hesap = { uid: k.uid, displayName: k.displayName, email: k.email, photoURL: k.photoURL };
  return (
    <div className="min-h-screen bg-background p-8 text-foreground">
      <div className="mx-auto max-w-3xl">
        <div className="mb-3 flex justify-end">
          <IstekSikayetPenceresi user={user} userName={(p?.fullName as string) || ''} />
        </div>
        <ProfilIcerigi user={user} userProfile={p} />
      </div>
    </div>
  );
}

// Another person's hype card (?kisi=uid) with their photo in its effect ring, their badges and voice
// card as the person card shows them, and the own summary.
function HypeDenemesi() {
  const { arka } = useUygulama();
  const ben = arka.auth.currentUser?.uid ?? '';
  const kisi = new URLSearchParams(location.search).get('kisi') || ben;
  const [p, setP] = useState<Record<string, unknown> | null>(null);
  const toplam = useHypeToplami(kisi);
  useEffect(() => arka.belgeler.doc(`users/${kisi}`).onSnapshot((s) => setP((s.data() as Record<string, unknown>) ?? null)), [arka, kisi]);
  return (
    <div className="min-h-screen bg-background p-8 text-foreground">
      <div className="mx-auto flex max-w-md flex-col gap-5">
        <div className="flex items-center gap-4">
          <EfektHalkasi efekt={p?.profilEfekti} seviye={seviyeBul(toplam).seviye}>
            <div className="h-16 w-16 overflow-hidden rounded-full bg-muted">
              <AvatarResmi src={(p?.avatar as string) || DEFAULT_AVATAR} alt="" className="h-full w-full object-cover" />
            </div>
          </EfektHalkasi>
          <span className="font-semibold">{(p?.fullName as string) || kisi}</span>
          <HypeRozeti toplam={toplam} kucuk />
        </div>
        <HypeKarti userId={kisi} />
        <RozetListesi uid={kisi} kucuk />
        <SesKartviziti kartvizit={kartvizitOku(p?.sesKartviziti)} />
        {ben && <HypeOzeti uid={ben} />}
      </div>
    </div>
  );
}

function SpamUyarisiDenemesi() {
  const [acik, setAcik] = useState(false);
  const [bitti, setBitti] = useState(0);
  return (
    <div className="min-h-screen bg-background p-8 text-foreground">
      <button type="button" className={kucukDugme} onClick={() => {
        setAcik(true);
        setTimeout(() => setAcik(false), 4_000);
      }}>Spam uyarısını göster</button>
      <p data-spam-bitti={bitti} className="mt-2 text-sm text-muted-foreground">Bitti: {bitti}</p>
      <SpamUyarisi isVisible={acik} onComplete={() => setBitti((n) => n + 1)} />
    </div>
  );
}

export const PROFIL_EKRANLARI: Record<string, EkranKaydi> = {
  kirpici: {
    baslik: 'Profil: görsel kırpıcı',
    ciz: () => (
      <>
        <KirpiciDenemesi />
        <Toaster theme="dark" />
      </>
    ),
  },
  profil: {
    baslik: 'Profil: profil sekmesi, düzenleme ve hesap silme',
    oturum: true,
    ciz: () => (
      <>
        <ProfilDenemesi />
        <Toaster theme="dark" />
      </>
    ),
  },
  hype: {
    baslik: 'Profil: hype kartı, efekt halkası ve özet',
    oturum: true,
    ciz: () => <HypeDenemesi />,
  },
  atolye: {
    baslik: 'Karakter atölyesi',
    ciz: () => <KarakterAtolyesi />,
  },
  'spam-uyarisi': {
    baslik: 'Spam uyarısı',
    ciz: () => <SpamUyarisiDenemesi />,
  },
  'studyo-kurulumu': {
    baslik: 'Profil: stüdyo kurulumu',
    ciz: () => (
      <>
        <StudyoKurulumu onSave={(a) => void toast.success(`Kaydedildi: ${a.instrument}`)} />
        <Toaster theme="dark" />
      </>
    ),
  },
};
