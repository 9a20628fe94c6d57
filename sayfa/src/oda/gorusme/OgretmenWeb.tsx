// The teacher's way in on the call page: the personal link belongs to the account, so a
// signed-out visitor signs in first; signed in, the teacher's flow under the profile's name.
import { useEffect, useMemo, useState } from 'react';
import { Video } from 'lucide-react';
import type { Kullanici } from '../../arka';
import { AuthForm } from '../../giris/AuthForm';
import { uygulamaOlustur, UygulamaSaglayici, type Uygulama } from '../../uygulama';
import { adTemizle } from './gorusmeCekirdek';
import { OgretmenAkisi, varsayilanGorusmeOrtami, type GorusmeOrtami } from './GorusmeEkranlari';
import { Yukleniyor } from './gorusmeParcalari';

// The profile's full name, else the account's display name or the e-mail's local part.
export function ogretmenAdi(tamAd: unknown, k: { displayName: string | null; email: string | null }): string {
  return (
    (typeof tamAd === 'string' && adTemizle(tamAd)) ||
    adTemizle(k.displayName ?? '') ||
    adTemizle((k.email ?? '').split('@')[0]) ||
    'Öğretmen'
  );
}

async function profilAdi(u: Uygulama, k: Kullanici): Promise<string> {
  let tamAd: unknown;
  try {
    const b = await u.arka.belgeler.doc(`users/${k.uid}`).get();
    tamAd = b.exists() ? b.data()?.fullName : undefined;
  } catch (e) {
    console.log('>>> [gorusme] profil okunamadi, hesap adi kullaniliyor:', e);
  }
  return ogretmenAdi(tamAd, k);
}

function Oturumlu({ k, ad }: { k: Kullanici; ad: string }) {
  const ortam = useMemo<GorusmeOrtami>(
    () => ({ ...varsayilanGorusmeOrtami, kapi: { ...varsayilanGorusmeOrtami.kapi, jeton: () => k.getIdToken() } }),
    [k],
  );
  return <OgretmenAkisi ad={ad} ortam={ortam} />;
}

export function OgretmenWeb({ uygulama }: { uygulama?: Uygulama }) {
  const u = useMemo(() => uygulama ?? uygulamaOlustur(), [uygulama]);
  // undefined: not known yet; null: signed out.
  const [k, setK] = useState<Kullanici | null | undefined>(undefined);
  const [ad, setAd] = useState<{ uid: string; ad: string } | null>(null);

  useEffect(() => u.arka.auth.onAuthStateChanged(setK), [u]);
  useEffect(() => {
    if (!k) return;
    let iptal = false;
    void profilAdi(u, k).then((a) => !iptal && setAd({ uid: k.uid, ad: a }));
    return () => {
      iptal = true;
    };
  }, [u, k]);

  let icerik;
  if (k === undefined || (k && ad?.uid !== k.uid)) icerik = <Yukleniyor metin="Yükleniyor…" />;
  else if (!k)
    icerik = (
      <AuthForm
        isOpen
        initialMode="login"
        showCloseButton={false}
        onClose={() => undefined}
        ust={
          <div className="mb-5 flex gap-3 rounded-xl border border-primary/25 bg-primary/10 p-3" data-gorusme-girisi>
            <Video size={20} className="mt-0.5 shrink-0 text-primary" />
            <div>
              <h1 className="text-sm font-semibold">Görüşme Başlat</h1>
              <p className="mt-1 text-xs leading-relaxed text-muted-foreground">
                Kişisel görüşme bağlantın Quvana hesabına bağlı. Devam etmek için giriş yap.
              </p>
            </div>
          </div>
        }
      />
    );
  else icerik = <Oturumlu k={k} ad={ad!.ad} />;
  return <UygulamaSaglayici deger={u}>{icerik}</UygulamaSaglayici>;
}
