// Shown in place of the main layout while the profile has no username.
import { useState, type FormEvent } from 'react';
import { toast } from 'sonner';
import { AtSign, Loader2 } from 'lucide-react';
import type { Arka } from '../arka';
import { ProductMark } from '../ortak/kit/marka';
import { ALINMIS, KULLANICI_ADI_IPUCU, kullaniciAdiKontrolu, kullaniciAdiSuzgeci, kurulumKaydi } from './profil';

const ALAN =
  'h-11 w-full rounded-lg border border-border bg-input/40 px-3 text-sm text-foreground outline-none transition-colors placeholder:text-muted-foreground/60 focus:border-primary/70 focus:ring-2 focus:ring-primary/20';

export function KullaniciAdiKurulumu({ arka, onKaydedildi }: { arka: Arka; onKaydedildi(alanlar: Record<string, unknown>): void }) {
  const [ad, setAd] = useState('');
  const [tamAd, setTamAd] = useState('');
  const [hata, setHata] = useState<string | null>(null);
  const [kaydediliyor, setKaydediliyor] = useState(false);

  async function kaydet(e: FormEvent) {
    e.preventDefault();
    const k = arka.auth.currentUser;
    if (!k || kaydediliyor) return;
    const kontrol = kullaniciAdiKontrolu(ad);
    if (kontrol.hata) {
      setHata(kontrol.hata);
      return;
    }
    setHata(null);
    setKaydediliyor(true);
    try {
      const ayni = await arka.belgeler.collection('users').where('username', '==', kontrol.ad).get();
      if (ayni.docs.some((d) => d.id !== k.uid)) {
        setHata(ALINMIS);
        return;
      }
      const alanlar = kurulumKaydi({ username: kontrol.ad, fullName: tamAd, displayName: k.displayName, photoURL: k.photoURL });
      await arka.belgeler.doc(`users/${k.uid}`).set(alanlar, { merge: true });
      onKaydedildi(alanlar);
      toast.success('Profiliniz başarıyla oluşturuldu!');
    } catch (err) {
      toast.error('Sunucu hatası: ' + (err instanceof Error ? err.message : String(err)));
    } finally {
      setKaydediliyor(false);
    }
  }

  return (
    <div data-kullanici-adi-kurulumu className="flex min-h-0 flex-1 items-center justify-center overflow-auto p-6">
      <form onSubmit={kaydet} noValidate
        className="w-[420px] max-w-full rounded-2xl border border-border bg-card p-8 text-card-foreground shadow-2xl shadow-black/40">
        <ProductMark className="mx-auto mb-5 h-10 w-10" />
        <h1 className="text-center text-xl font-semibold">Kullanıcı Adı Belirleyin</h1>
        <p className="mt-2 text-center text-sm leading-relaxed text-muted-foreground">
          Stüdyoyu kullanmaya başlamadan önce kendinize özgün bir kullanıcı adı seçmeniz gerekiyor.
        </p>
        <label className="mt-6 block text-xs font-medium text-muted-foreground" htmlFor="kurulum-kullanici-adi">Kullanıcı Adı</label>
        <div className="relative mt-1.5">
          <AtSign size={15} className="pointer-events-none absolute left-3 top-1/2 -translate-y-1/2 text-muted-foreground" />
          <input id="kurulum-kullanici-adi" name="username" autoFocus autoComplete="off" spellCheck={false} value={ad}
            onChange={(e) => setAd(kullaniciAdiSuzgeci(e.target.value))} placeholder="kullanici.adi" className={ALAN + ' pl-8'} />
        </div>
        <p className="mt-1.5 text-[11px] text-muted-foreground">{KULLANICI_ADI_IPUCU}</p>
        <label className="mt-4 block text-xs font-medium text-muted-foreground" htmlFor="kurulum-tam-ad">Ad Soyad</label>
        <input id="kurulum-tam-ad" name="fullName" autoComplete="name" value={tamAd} onChange={(e) => setTamAd(e.target.value)}
          placeholder="Adın ve soyadın" className={ALAN + ' mt-1.5'} />
        {hata && <p role="alert" className="mt-4 rounded-lg border border-destructive/40 bg-destructive/10 px-3 py-2 text-sm text-destructive">{hata}</p>}
        <button type="submit" disabled={kaydediliyor}
          className="mt-6 flex h-11 w-full items-center justify-center gap-2 rounded-lg bg-primary text-sm font-semibold text-primary-foreground transition-opacity hover:opacity-90 disabled:opacity-60">
          {kaydediliyor && <Loader2 size={16} className="animate-spin" />}
          {kaydediliyor ? 'Kaydediliyor...' : 'Kaydet ve Giriş Yap'}
        </button>
      </form>
    </div>
  );
}
