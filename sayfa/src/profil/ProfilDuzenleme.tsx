// The profile edit dialog: picture, names, instruments and showcase, gear, about.
import { useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { Camera, Loader2, X } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { YETKI_YOK } from '../arka';
import { Modal } from '../ortak/kit/Modal';
import { AvatarResmi } from '../ortak/kit/AvatarResmi';
import { cn } from '../ortak/kit/cn';
import { uploadDataUrlOrKeep } from '../ortak/uzak/dosya';
import { KULLANICI_ADI_KUMESI, kullaniciAdiHatasi, kullaniciAdiYazarken } from '../giris/kullaniciAdi';
import { uygulamaSimgesiniGuncelle } from '../ortak/kit/simge';
import { DAW_SECENEKLERI, ENSTRUMANLAR, KULAKLIKLAR, MIKROFONLAR, SES_KARTLARI, listeParcalari } from '../ortak/model/katalog';
import { CokluSecici, TekliSecici } from './SecenekSecici';
import { ImageCropperModal } from '../ortak/kit/ImageCropperModal';
import { EfektHalkasi, EfektSecici, HypeOzeti } from './HypeBilesenleri';
import { seviyeBul } from './hype';
import { WebKartiDuzenleyici } from './WebKartiDuzenleyici';
import { SehirSecici } from '../topluluk/SehirKesfi';
import { useHypeToplami } from './useHype';
import { VARSAYILAN_TEMA, duzenlemeBasla, duzenlemeKaydi, type Duzenleme, type Hesap } from './profil';
import type { ProfilBelgesi } from '../ana/profil';

export const GIRDI = 'h-10 w-full rounded-md border border-border bg-background/60 px-3 text-sm outline-none focus:border-primary';
export const ETIKET = 'mb-1.5 block text-xs font-semibold text-muted-foreground';

// A taken user name is refused by the server's rules as a permission error.
const ALINMIS = 'Bu kullanıcı adı başka birine ait.';

export function ProfilDuzenleme({ user, originalTheme = VARSAYILAN_TEMA, onClose }: { user: Hesap; originalTheme?: string; onClose(): void }) {
  const { arka } = useUygulama();
  const [d, setD] = useState<Duzenleme | null>(null);
  const [adHatasi, setAdHatasi] = useState<string | null>(null);
  const [kaydediliyor, setKaydediliyor] = useState(false);
  const [uygulaniyor, setUygulaniyor] = useState(false);
  const [kirpilacak, setKirpilacak] = useState<string | null>(null);
  const dosya = useRef<HTMLInputElement>(null);
  const seviye = seviyeBul(useHypeToplami(user.uid)).seviye;

  useEffect(() => {
    let iptal = false;
    arka.belgeler
      .doc(`users/${user.uid}`)
      .get()
      .then((s) => !iptal && setD(duzenlemeBasla(s.exists() ? (s.data() as ProfilBelgesi) : null, user)))
      .catch((e) => {
        console.error('>>> [profil] okunamadi:', e);
        if (!iptal) setD(duzenlemeBasla({}, user));
      });
    return () => {
      iptal = true;
    };
  }, [arka, user]);

  const kapat = () => {
    document.documentElement.dataset.theme = originalTheme;
    uygulamaSimgesiniGuncelle(originalTheme);
    onClose();
  };
  const degis = (p: Partial<Duzenleme>) => setD((o) => (o ? { ...o, ...p } : o));

  const kaydet = async () => {
    if (!d) return;
    const ad = d.username.trim();
    const h = kullaniciAdiHatasi(ad);
    if (h) return setAdHatasi(h);
    setKaydediliyor(true);
    try {
      const avatar = await uploadDataUrlOrKeep(d.avatar, 'avatar');
      await arka.auth.updateProfile({
        displayName: d.fullName.trim() || ad,
        photoURL: avatar && !avatar.startsWith('data:') ? avatar : (arka.auth.currentUser?.photoURL ?? null),
      });
      await arka.belgeler.doc(`users/${user.uid}`).set(duzenlemeKaydi(d, avatar), { merge: true });
      toast.success('Profil güncellendi!');
      onClose();
    } catch (e) {
      console.error('>>> [profil] kaydedilemedi:', e);
      if ((e as { code?: string }).code === YETKI_YOK) setAdHatasi(ALINMIS);
      toast.error('Profil güncellenemedi.');
    } finally {
      setKaydediliyor(false);
    }
  };

  const secilenler = d ? listeParcalari(d.instrument) : [];
  const vitrinde = d ? d.vitrin.filter((v) => secilenler.includes(v)) : [];
  const karakterHatasi = adHatasi === KULLANICI_ADI_KUMESI;

  return (
    <Modal open onClose={kapat} aria-label="Profili Düzenle">
      <div data-profil-duzenleme="" className="w-[560px] max-w-[calc(100vw-32px)] rounded-xl border border-border bg-card p-6 text-card-foreground shadow-2xl shadow-black/50">
        <div className="mb-5 flex items-center">
          <h2 className="flex-1 text-lg font-semibold">Profili Düzenle</h2>
          <button type="button" aria-label="Kapat" onClick={kapat} className="rounded-md p-1 text-muted-foreground hover:bg-foreground/10 hover:text-foreground">
            <X size={18} />
          </button>
        </div>
        {!d ? (
          <div className="flex justify-center py-16">
            <Loader2 className="animate-spin text-muted-foreground" />
          </div>
        ) : (
          <div className="space-y-4">
            <div className="flex items-center gap-4">
              <div className="relative h-16 w-16 shrink-0">
                <EfektHalkasi efekt={d.profilEfekti} seviye={seviye}>
                  <div className="h-16 w-16 overflow-hidden rounded-full border-2 border-primary/50 bg-muted">
                    <AvatarResmi src={d.avatar} alt="Profil fotoğrafı" className="h-full w-full object-cover" />
                  </div>
                </EfektHalkasi>
                <button type="button" aria-label="Fotoğraf seç" onClick={() => dosya.current?.click()}
                  className="absolute -bottom-1 -right-1 rounded-full border border-border bg-card p-1.5 text-foreground shadow hover:bg-muted">
                  <Camera size={13} />
                </button>
                <input ref={dosya} type="file" accept="image/*" hidden data-profil-dosya=""
                  onChange={(e) => {
                    const f = e.target.files?.[0];
                    e.target.value = '';
                    if (f) setKirpilacak(URL.createObjectURL(f));
                  }} />
              </div>
              <p className="text-xs text-muted-foreground">Fotoğrafını değiştirmek için kamera simgesine bas.</p>
            </div>

            <div>
              <label className={ETIKET} htmlFor="profil-kullanici-adi">Kullanıcı Adı</label>
              <input id="profil-kullanici-adi" value={d.username} placeholder="kullaniciadi" className={cn(GIRDI, adHatasi && 'border-destructive')}
                onChange={(e) => {
                  const v = kullaniciAdiYazarken(e.target.value);
                  degis({ username: v });
                  setAdHatasi(v && !/^[a-z0-9._-]+$/.test(v) ? KULLANICI_ADI_KUMESI : null);
                }} />
              {adHatasi && <p role="alert" className="mt-1 text-xs text-destructive">{adHatasi}</p>}
            </div>
            <div>
              <label className={ETIKET} htmlFor="profil-gorunen-isim">Görünen İsim</label>
              <input id="profil-gorunen-isim" value={d.fullName} placeholder="Sahne adın veya adın" className={GIRDI}
                onChange={(e) => degis({ fullName: e.target.value })} />
              <p className="mt-1 text-xs text-muted-foreground">Herkesin göreceği isim. Gerçek adını yazmak zorunda değilsin.</p>
            </div>
            <CokluSecici label="Enstrümanlar" value={d.instrument} options={ENSTRUMANLAR} onChange={(v) => degis({ instrument: v })} />
            {secilenler.length > 0 && (
              <div>
                <span className={ETIKET}>Vitrin ({vitrinde.length}/3)</span>
                <p className="mb-2 text-xs text-muted-foreground">Listelerde isminin yanında görünecek en fazla 3 enstrüman. Seçmezsen ilk 3 tanesi gösteriliyor.</p>
                <div className="flex flex-wrap gap-1.5">
                  {secilenler.map((e) => {
                    const secili = vitrinde.includes(e);
                    return (
                      <button key={e} type="button" aria-pressed={secili} disabled={!secili && vitrinde.length >= 3}
                        onClick={() => degis({ vitrin: secili ? vitrinde.filter((x) => x !== e) : [...vitrinde, e] })}
                        className={cn('rounded-full border px-3 py-1 text-xs disabled:opacity-40', secili ? 'border-primary bg-primary/15 text-primary' : 'border-border text-muted-foreground hover:text-foreground')}>
                        {e}
                      </button>
                    );
                  })}
                </div>
              </div>
            )}
            <div>
              <span className={ETIKET}>Şehir (isteğe bağlı)</span>
              <SehirSecici deger={d.sehir} onDegis={(sehir) => degis({ sehir })} />
            </div>
            <CokluSecici label="DAW" value={d.daw} options={DAW_SECENEKLERI} denetimAlani="daw" onChange={(v) => degis({ daw: v })} />
            <div className="grid gap-4 sm:grid-cols-3">
              <TekliSecici label="Ses Kartı" value={d.soundCard} options={SES_KARTLARI} denetimAlani="ses_karti" onChange={(v) => degis({ soundCard: v })} />
              <TekliSecici label="Kulaklık" value={d.headphones} options={KULAKLIKLAR} denetimAlani="kulaklik" onChange={(v) => degis({ headphones: v })} />
              <TekliSecici label="Mikrofon" value={d.microphone} options={MIKROFONLAR} denetimAlani="mikrofon" onChange={(v) => degis({ microphone: v })} />
            </div>
            <div>
              <span className={ETIKET}>Profil efekti</span>
              <EfektSecici secili={d.profilEfekti} seviye={seviye} onSec={(id) => degis({ profilEfekti: id })} />
            </div>
            <div>
              <span className={ETIKET}>Hype</span>
              <HypeOzeti uid={user.uid} />
            </div>
            <WebKartiDuzenleyici uid={user.uid} kullaniciAdi={d.username}
              profil={{ fullName: d.fullName, avatar: d.avatar, bio: d.bio, instrument: d.instrument, profilEfekti: d.profilEfekti }} />
            <div>
              <label className={ETIKET} htmlFor="profil-hakkimda">Hakkımda</label>
              <textarea id="profil-hakkimda" rows={2} value={d.bio} placeholder="Kendinizden bahsedin..."
                className="w-full resize-none rounded-md border border-border bg-background/60 px-3 py-2 text-sm outline-none focus:border-primary"
                onChange={(e) => degis({ bio: e.target.value })} />
            </div>
            <div className="flex justify-end gap-2 pt-1 text-sm">
              <button type="button" onClick={kapat} className="rounded-md px-4 py-2 text-muted-foreground hover:bg-foreground/10">İptal</button>
              <button type="button" onClick={() => void kaydet()}
                disabled={kaydediliyor || uygulaniyor || !d.username.trim() || karakterHatasi}
                className="inline-flex items-center gap-2 rounded-md bg-primary px-5 py-2 font-medium text-primary-foreground hover:opacity-90 disabled:opacity-50">
                {kaydediliyor && <Loader2 size={14} className="animate-spin" />}Kaydet
              </button>
            </div>
          </div>
        )}
      </div>
      {kirpilacak && (
        <ImageCropperModal imageSrc={kirpilacak} title="Profil Fotoğrafını Düzenle" shape="circle" outputSize={256}
          onCancel={() => {
            URL.revokeObjectURL(kirpilacak);
            setKirpilacak(null);
          }}
          onApply={(veri) => {
            setUygulaniyor(true);
            const t = toast.loading('Profil resmi kaydediliyor...');
            degis({ avatar: veri });
            URL.revokeObjectURL(kirpilacak);
            setKirpilacak(null);
            setUygulaniyor(false);
            toast.success('Profil resmi hazır! Değişiklikleri kaydetmeyi unutmayın.', { id: t });
          }} />
      )}
    </Modal>
  );
}
