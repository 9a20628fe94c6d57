// The profile tab: the settings screen opened on "profil" with the profile's own content,
// the request button above it.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { AlertTriangle, Loader2, LogOut, Pencil, Trash2 } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { SettingsSection, type SettingsSectionProps } from '../ayarlar/AyarlarEkrani';
import { cikisYap } from '../giris/OturumKapisi';
import { AvatarResmi } from '../ortak/kit/AvatarResmi';
import { DEFAULT_AVATAR } from '../ortak/kit/marka';
import { Modal } from '../ortak/kit/Modal';
import { ProfilDuzenleme } from './ProfilDuzenleme';
import { IstekSikayetPenceresi } from './IstekSikayetPenceresi';
import { altBaslik, ekipmanSatirlari, profilAdi, type Hesap } from './profil';
import { SILINMEYENLER, SilmeEngeli, hesabiSil, silmeSonucu } from './hesapSilme';
import { EfektHalkasi } from './HypeBilesenleri';
import { confirmDialog } from '../ortak/kit/onay';
import { KucukOynatici } from '../ortak/kit/KucukOynatici';
import { fikirleriTazeOku, fikirleriYaz, sozlesmeDefteriOku } from '../giris/defter';
import { fikirleriSirala, fikriCikar } from './fikirler';
import { deleteField } from '../arka';
import { SesKartviziti } from './SesKartviziti';
import { ParcaListesi } from './ParcaListesi';
import { RozetListesi } from './RozetListesi';
import { kartvizitOku, parcaCikar, parcaEkle, parcalariOku, type Kartvizit, type Parca } from '../ana/sesKartviziti';
import type { ProfilBelgesi } from '../ana/profil';

type Belge = ProfilBelgesi | null;
const metinler = (v: unknown) => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);

export interface ProfileSectionProps extends Omit<SettingsSectionProps, 'profilIcerigi' | 'acilisSekmesi' | 'hideHeader'> {
  user: Hesap;
  userProfile: Belge;
  defaultSubTab?: 'profile' | 'settings';
}

export function ProfileSection({ user, userProfile, defaultSubTab = 'profile', ...ses }: ProfileSectionProps) {
  return (
    <div className="flex h-full flex-col">
      <div className="flex justify-end px-6 pt-3">
        <IstekSikayetPenceresi user={user} userName={(userProfile?.fullName as string) || user.displayName || ''} />
      </div>
      <div className="min-h-0 flex-1">
        <SettingsSection hideHeader acilisSekmesi={defaultSubTab} profilIcerigi={<ProfilIcerigi user={user} userProfile={userProfile} />} {...ses} />
      </div>
    </div>
  );
}

const KART = 'rounded-xl border border-border bg-card/70 p-5';
const KART_BASLIK = 'mb-3 text-sm font-semibold';

// The own ideas, read once per account; a delete writes back the stored list without it.
function Fikirlerim({ uid }: { uid: string }) {
  const u = useUygulama();
  const [ham, setHam] = useState<unknown[]>([]);
  useEffect(() => {
    let gecerli = true;
    setHam([]);
    sozlesmeDefteriOku(u.arka, uid)
      .then((r) => gecerli && setHam(r.fikirler))
      .catch((e) => console.warn('>>> [fikir] fikirler okunamadi:', e));
    return () => {
      gecerli = false;
    };
  }, [u.arka, uid]);
  const fikirler = fikirleriSirala(ham);
  if (!fikirler.length) return null;

  const sil = async (id: string, baslik: string) => {
    const evet = await confirmDialog({ baslik: 'Fikri Sil', metin: `"${baslik}" fikri silinsin mi?`, onayMetni: 'Sil', tehlikeli: true });
    if (!evet) return;
    try {
      // Read again first: an idea saved from another device since this list loaded stays.
      const kalan = fikriCikar(await fikirleriTazeOku(u.arka, uid), id);
      await fikirleriYaz(u.arka, uid, kalan);
      setHam(kalan);
    } catch (e) {
      console.warn('>>> [fikir] fikir kaldirilamadi:', e);
      toast.error('Fikir kaldırılamadı.');
    }
  };

  return (
    <div data-fikirlerim="" className={KART}>
      <h3 className={KART_BASLIK}>Fikirlerim <span className="ml-1 text-xs font-normal text-muted-foreground">yalnızca sen görüyorsun</span></h3>
      <div className="divide-y divide-border/50">
        {fikirler.map((f) => (
          <div key={f.id} data-fikir={f.id} className="flex items-center gap-3 py-2.5">
            <div className="w-44 min-w-0 shrink-0">
              <p className="truncate text-sm font-medium">{f.baslik}</p>
              {f.etiket && <p className="truncate text-xs text-muted-foreground">{f.etiket}</p>}
            </div>
            <div className="min-w-0 flex-1"><KucukOynatici url={f.url} sureMetni={f.sure} kucuk /></div>
            <button type="button" title="Fikri sil" aria-label={`${f.baslik} fikrini sil`} onClick={() => void sil(f.id, f.baslik)}
              className="rounded-md p-1.5 text-muted-foreground hover:bg-destructive/15 hover:text-destructive">
              <Trash2 size={14} />
            </button>
          </div>
        ))}
      </div>
    </div>
  );
}

// The voice card and the tracks, read once per account; writes go to the profile document.
function SesKartiVeParcalar({ uid }: { uid: string }) {
  const { arka } = useUygulama();
  const [okunuyor, setOkunuyor] = useState(true);
  const [kartvizit, setKartvizit] = useState<Kartvizit | null>(null);
  const [parcalar, setParcalar] = useState<Parca[]>([]);
  const belge = arka.belgeler.doc(`users/${uid}`);
  useEffect(() => {
    let gecerli = true;
    setOkunuyor(true);
    arka.belgeler
      .doc(`users/${uid}`)
      .get()
      .then((s) => {
        if (!gecerli) return;
        const v = s.exists() ? (s.data() as ProfilBelgesi) : {};
        setKartvizit(kartvizitOku(v.sesKartviziti));
        setParcalar(parcalariOku(v.drafts));
      })
      .catch((e) => console.warn('>>> [taslak] okunamadi:', e))
      .finally(() => gecerli && setOkunuyor(false));
    return () => {
      gecerli = false;
    };
  }, [arka, uid]);

  const kartviziKaydet = async (k: Kartvizit) => {
    await belge.update({ sesKartviziti: k });
    setKartvizit(k);
  };
  const kartviziSil = async () => {
    try {
      await belge.update({ sesKartviziti: deleteField() });
      setKartvizit(null);
      toast.success('Ses kartvizitin kaldırıldı.');
    } catch (e) {
      console.warn('>>> [kartvizit] kaldirilamadi:', e);
      toast.error('Kartvizit kaldırılamadı.');
    }
  };
  const parcaKaydet = async (p: Parca) => {
    const s = await belge.get();
    const liste = parcaEkle(s.exists() ? (s.data() as { drafts?: unknown }).drafts : [], p);
    await belge.update({ drafts: liste });
    setParcalar(parcalariOku(liste));
  };
  const parcaSil = async (id: string) => {
    try {
      const s = await belge.get();
      const liste = parcaCikar(s.exists() ? (s.data() as { drafts?: unknown }).drafts : [], id);
      await belge.update({ drafts: liste });
      setParcalar(parcalariOku(liste));
    } catch (e) {
      console.warn('>>> [taslak] kaldirilamadi:', e);
      toast.error('Parça kaldırılamadı.');
    }
  };

  return (
    <>
      <div className={KART}>
        <h3 className={KART_BASLIK}>Ses Kartvizitim</h3>
        {!okunuyor && <SesKartviziti kartvizit={kartvizit} duzenlenebilir onKaydet={kartviziKaydet} onSil={() => void kartviziSil()} />}
      </div>
      <div className={KART}>
        <h3 className={KART_BASLIK}>Rozetler</h3>
        <RozetListesi uid={uid} kendi bosMetin="Henüz rozetin yok. Konserlerin sonunda düzenleyenler dağıtıyor." />
      </div>
      <div className={KART}>
        <h3 className={KART_BASLIK}>Projelerim</h3>
        <ParcaListesi drafts={parcalar} listeYukleniyor={okunuyor} onAdd={parcaKaydet} onRemove={(id) => void parcaSil(id)} />
      </div>
    </>
  );
}

export function ProfilIcerigi({ user, userProfile: p }: { user: Hesap; userProfile: Belge }) {
  const u = useUygulama();
  const [duzenle, setDuzenle] = useState(false);
  const [silOnay, setSilOnay] = useState(false);
  const [siliniyor, setSiliniyor] = useState(false);
  const ad = profilAdi(p, user);
  const avatar = (typeof p?.avatar === 'string' && p.avatar) || user.photoURL || DEFAULT_AVATAR;
  const uzmanlik = metinler(p?.specialties);
  const yetenek = metinler(p?.skills);
  const bio = typeof p?.bio === 'string' ? p.bio.trim() : '';

  const sil = async () => {
    setSiliniyor(true);
    const t = toast.loading('Hesabınız siliniyor…');
    try {
      const hatalar = await hesabiSil(u.arka, user.uid, (m) => toast.loading(m, { id: t }));
      let hesapSilindi = true;
      try {
        await u.arka.auth.deleteUser();
      } catch (e) {
        hesapSilindi = false;
        console.warn('>>> [hesap-sil] hesap silinemedi, oturum kapatiliyor:', e);
        await cikisYap(u);
      }
      const sonuc = silmeSonucu(hatalar, hesapSilindi);
      if (sonuc.basarili) toast.success(sonuc.metin, { id: t });
      else toast.warning(sonuc.metin, { id: t, duration: 12_000 });
      setSilOnay(false);
    } catch (e) {
      if (e instanceof SilmeEngeli) toast.error(e.message, { id: t, duration: 15_000 });
      else toast.error('Hesap silinirken bir hata oluştu: ' + (e instanceof Error ? e.message : String(e)), { id: t });
    } finally {
      setSiliniyor(false);
    }
  };

  return (
    <div data-profil-sekmesi="" className="space-y-4">
      <div className={`${KART} flex flex-wrap items-center gap-5`}>
        {/* the header knows no hype level: only effects open at level 0 draw here */}
        <EfektHalkasi efekt={p?.profilEfekti} className="shrink-0">
          <div className="h-20 w-20 overflow-hidden rounded-full border-2 border-primary/60 bg-muted">
            <AvatarResmi src={avatar} alt={ad} className="h-full w-full object-cover" />
          </div>
        </EfektHalkasi>
        <div className="min-w-0 flex-1">
          <div className="flex flex-wrap items-center gap-2">
            <h2 data-profil-adi="" className="truncate text-xl font-bold">{ad}</h2>
            {typeof p?.username === 'string' && p.username && (
              <span className="rounded-full border border-border bg-muted/60 px-2 py-0.5 text-xs text-muted-foreground">@{p.username}</span>
            )}
          </div>
          <p className="mt-1 text-sm text-muted-foreground">{altBaslik(p)}</p>
        </div>
        <div className="flex gap-2">
          <button type="button" data-karakter-hedef="profil-duzenle" onClick={() => setDuzenle(true)}
            className="inline-flex items-center gap-2 rounded-md bg-primary px-4 py-2 text-sm font-medium text-primary-foreground hover:opacity-90">
            <Pencil size={14} />Profili Düzenle
          </button>
          <button type="button" onClick={() => void cikisYap(u).then(() => toast.success('Oturum kapatıldı.'))}
            className="inline-flex items-center gap-2 rounded-md border border-border px-4 py-2 text-sm hover:bg-muted">
            <LogOut size={14} />Oturumu Kapat
          </button>
        </div>
      </div>

      <div className={KART}>
        <h3 className={KART_BASLIK}>Hakkımda</h3>
        <p className="whitespace-pre-line text-sm text-foreground/90">{bio || 'Müzisyen hakkında henüz bilgi girilmemiş.'}</p>
        <hr className="my-4 border-border/60" />
        <h4 className="mb-2 text-xs font-semibold uppercase tracking-wide text-muted-foreground">Uzmanlık & Yetenekler</h4>
        {uzmanlik.length || yetenek.length ? (
          <div className="flex flex-wrap gap-1.5">
            {uzmanlik.map((x) => <span key={'u' + x} className="rounded-full border border-primary/30 bg-primary/10 px-2.5 py-0.5 text-xs text-primary">{x}</span>)}
            {yetenek.map((x) => <span key={'y' + x} className="rounded-full border border-pink-500/30 bg-pink-500/10 px-2.5 py-0.5 text-xs text-pink-400">{x}</span>)}
          </div>
        ) : (
          <p className="text-sm text-muted-foreground">Uzmanlık veya yetenek seçilmemiş.</p>
        )}
      </div>

      <div className={KART}>
        <h3 className={KART_BASLIK}>Ekipman Rafı (My Gear)</h3>
        <div className="divide-y divide-border/50">
          {ekipmanSatirlari(p).map((r) => (
            <div key={r.kategori} data-ekipman={r.kategori} className="flex items-center gap-4 py-2.5 text-sm">
              <span className="w-32 shrink-0 text-xs font-semibold uppercase tracking-wide text-muted-foreground">{r.kategori}</span>
              <span className="min-w-0 flex-1 truncate font-medium">{r.deger}</span>
              <span className="hidden text-xs text-muted-foreground sm:block">{r.aciklama}</span>
            </div>
          ))}
        </div>
      </div>

      <Fikirlerim uid={user.uid} />

      <SesKartiVeParcalar uid={user.uid} />

      <div className="rounded-xl border border-destructive/40 bg-destructive/5 p-5">
        <h3 className="mb-1 text-sm font-semibold text-destructive">Hesabı sil</h3>
        <p className="mb-3 text-sm text-muted-foreground">Profilin, ekipman envanterin ve taslakların kalıcı olarak silinir. Bu işlem geri alınamaz.</p>
        <button type="button" onClick={() => setSilOnay(true)}
          className="inline-flex items-center gap-2 rounded-md border border-destructive/50 bg-destructive/15 px-4 py-2 text-sm font-medium text-destructive hover:bg-destructive/25">
          <Trash2 size={14} />Hesabı Kalıcı Olarak Sil
        </button>
      </div>

      {duzenle && (
        <ProfilDuzenleme user={user} originalTheme={(p?.theme as string) || undefined} onClose={() => setDuzenle(false)} />
      )}
      <Modal open={silOnay} onClose={() => !siliniyor && setSilOnay(false)} aria-label="Hesabı sil">
        <div data-hesap-silme="" className="w-[460px] max-w-[calc(100vw-32px)] rounded-xl border border-border bg-card p-6 text-card-foreground shadow-2xl shadow-black/50">
          <div className="mb-3 flex h-11 w-11 items-center justify-center rounded-full bg-destructive/15 text-destructive">
            <AlertTriangle size={22} />
          </div>
          <h2 className="text-lg font-semibold">Hesabınızı Silmek İstiyor musunuz?</h2>
          <p className="mt-2 text-sm text-muted-foreground">
            Profiliniz, arkadaş listeleriniz, istek ve davetleriniz, topluluk ve grup üyelikleriniz ile bildirimleriniz kalıcı olarak silinecek.
          </p>
          <div className="mt-4 rounded-lg border border-border bg-muted/40 p-3 text-xs">
            <p className="mb-1 font-semibold">Silinmeyenler</p>
            {SILINMEYENLER.map((s) => <p key={s}>• {s}</p>)}
            <p className="mt-2 text-muted-foreground">Bunlar başkalarının da gördüğü ortak kayıtlar. Silinmelerini istiyorsanız gizlilik başvurusu yapabilirsiniz.</p>
          </div>
          <div className="mt-5 flex justify-end gap-2 text-sm">
            <button type="button" disabled={siliniyor} onClick={() => setSilOnay(false)} className="rounded-md px-4 py-2 text-muted-foreground hover:bg-foreground/10">İptal Et</button>
            <button type="button" disabled={siliniyor} onClick={() => void sil()}
              className="inline-flex min-w-[180px] items-center justify-center rounded-md bg-destructive px-4 py-2 font-medium text-destructive-foreground hover:opacity-90 disabled:opacity-60">
              {siliniyor ? <Loader2 size={16} className="animate-spin" aria-label="Siliniyor" /> : 'Evet, Kalıcı Olarak Sil'}
            </button>
          </div>
        </div>
      </Modal>
    </div>
  );
}

