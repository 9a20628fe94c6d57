// The public card's editor inside the profile edit dialog: name, theme, links; publish and remove.
import { useEffect, useState } from 'react';
import { Copy, ExternalLink, Loader2 } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { cn } from '../ortak/kit/cn';
import { confirmDialog } from '../ortak/kit/onay';
import { panoyaKopyala } from '../ana/kanallar';
import { openExternalUrl } from '../platform/yardimcilar';
import {
  BAGLANTI_SIRASI,
  BAGLANTI_TURLERI,
  KART_TEMALARI,
  baglantiDenetle,
  kartAdiDenetle,
  kartAdiDuzelt,
  kartAdresi,
  kartKaydiKur,
  type BaglantiTuru,
} from '../ortak/uzak/kart';
import { kartAdiBosMu, kartiKaldir, kartiOku, kartiYayinla } from './profilKartiDeposu';

export interface KartProfili {
  fullName: string;
  avatar: string;
  bio: string;
  instrument: string;
  profilEfekti: string;
}

const GIRDI = 'h-9 w-full rounded-md border border-border bg-background/60 px-3 text-sm outline-none focus:border-primary';

export function WebKartiDuzenleyici({ uid, kullaniciAdi, profil }: { uid: string; kullaniciAdi: string; profil: KartProfili }) {
  const { arka } = useUygulama();
  const [hazir, setHazir] = useState(false);
  const [yayinda, setYayinda] = useState<string | null>(null);
  const [ad, setAd] = useState('');
  const [tema, setTema] = useState(KART_TEMALARI[0].id);
  const [baglantilar, setBaglantilar] = useState<Partial<Record<BaglantiTuru, string>>>({});
  const [mesgul, setMesgul] = useState(false);
  const [hata, setHata] = useState<string | null>(null);

  useEffect(() => {
    let iptal = false;
    (async () => {
      let kayitli: string | null = null;
      try {
        const s = await arka.belgeler.doc(`users/${uid}`).get();
        const v = s.exists() ? (s.data() as { kartAdi?: unknown }).kartAdi : undefined;
        if (typeof v === 'string') kayitli = v;
        const k = kayitli ? await kartiOku(arka, kayitli) : null;
        if (k && !iptal) {
          setTema(k.tema);
          setBaglantilar(k.baglantilar);
        }
      } catch (e) {
        console.warn('>>> [profil karti] okunamadi:', e);
      }
      if (iptal) return;
      setYayinda(kayitli);
      setAd(kayitli ?? kartAdiDuzelt(kullaniciAdi));
      setHazir(true);
    })();
    return () => {
      iptal = true;
    };
    // the name is read once per account; later edits of the user name do not rename the card
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [arka, uid]);

  if (!hazir) return null;
  const adHatasi = ad ? kartAdiDenetle(ad) : null;
  const gecersiz = (t: BaglantiTuru) => !!baglantilar[t]?.trim() && !baglantiDenetle(t, baglantilar[t]);

  const yayinla = async () => {
    setHata(null);
    const h = kartAdiDenetle(ad);
    if (h) return setHata(h);
    const kotu = BAGLANTI_SIRASI.find(gecersiz);
    if (kotu) return setHata(`${BAGLANTI_TURLERI[kotu].ad} bağlantısı geçerli değil (${BAGLANTI_TURLERI[kotu].ornek}).`);
    setMesgul(true);
    try {
      if ((await kartAdiBosMu(arka, ad, uid)) === false) {
        setHata('Bu kart adı alınmış, başka bir ad dene.');
        return;
      }
      const kart = kartKaydiKur({
        uid, ad: profil.fullName, avatar: profil.avatar, bio: profil.bio, enstrumanlar: profil.instrument,
        efekt: profil.profilEfekti, tema, baglantilar,
      });
      await kartiYayinla(arka, uid, yayinda, ad, kart);
      setYayinda(ad);
      await panoyaKopyala(kartAdresi(ad), 'Kartın yayında, bağlantı kopyalandı');
    } catch {
      setHata('Kart yayınlanamadı. Ad alınmış olabilir ya da bağlantı koptu.');
    } finally {
      setMesgul(false);
    }
  };

  const kaldir = async () => {
    if (!yayinda) return;
    const evet = await confirmDialog({
      baslik: 'Web Kartını Kaldır', metin: 'Kartın ve bağlantısı kalkar; adı başkası alabilir.', onayMetni: 'Kaldır', tehlikeli: true,
    });
    if (!evet) return;
    setMesgul(true);
    try {
      await kartiKaldir(arka, uid, yayinda);
      setYayinda(null);
    } catch (e) {
      console.warn('>>> [profil karti] kaldirilamadi:', e);
      setHata('Kart kaldırılamadı.');
    } finally {
      setMesgul(false);
    }
  };

  return (
    <div data-web-karti="" className="space-y-3 rounded-lg border border-border bg-muted/20 p-3">
      <div>
        <h3 className="text-sm font-semibold">Web Profil Kartı</h3>
        <p className="text-xs text-muted-foreground">
          Hesabı olmayanların da açabildiği, paylaşılabilir bir sayfa: adın, fotoğrafın, Hype'ın, enstrümanların ve bağlantıların.
        </p>
      </div>
      {yayinda && (
        <div className="flex items-center gap-1.5 rounded-md bg-background/60 px-2 py-1 text-xs">
          <span data-kart-adresi="" className="min-w-0 flex-1 truncate">{kartAdresi(yayinda).replace(/^https:\/\//, '')}</span>
          <button type="button" title="Kopyala" onClick={() => void panoyaKopyala(kartAdresi(yayinda), 'Kart bağlantısı kopyalandı')}
            className="rounded p-1 text-muted-foreground hover:bg-foreground/10 hover:text-foreground"><Copy size={13} /></button>
          <button type="button" title="Aç" onClick={() => void openExternalUrl(kartAdresi(yayinda))}
            className="rounded p-1 text-muted-foreground hover:bg-foreground/10 hover:text-foreground"><ExternalLink size={13} /></button>
        </div>
      )}
      <div>
        <label className="mb-1 block text-xs font-semibold text-muted-foreground" htmlFor="kart-adi">Kart Adı</label>
        <div className="flex items-center gap-1">
          <span className="shrink-0 whitespace-nowrap text-xs text-muted-foreground">?kart=</span>
          <input id="kart-adi" value={ad} maxLength={24} placeholder="adin" className={GIRDI} onChange={(e) => setAd(kartAdiDuzelt(e.target.value))} />
        </div>
        {adHatasi && <p className="mt-1 text-xs text-red-400">{adHatasi}</p>}
      </div>
      <div>
        <span className="mb-1 block text-xs font-semibold text-muted-foreground">Tema</span>
        <div className="flex flex-wrap gap-1.5">
          {KART_TEMALARI.map((t) => (
            <button key={t.id} type="button" aria-pressed={t.id === tema} onClick={() => setTema(t.id)}
              className={cn('inline-flex items-center gap-1.5 rounded-full border px-2.5 py-1 text-xs', t.id === tema ? 'border-primary ring-2 ring-primary/60' : 'border-border')}>
              <span className="h-3.5 w-3.5 rounded-full" style={{ background: t.arka }} />
              {t.ad}
            </button>
          ))}
        </div>
      </div>
      <div className="space-y-1.5">
        <span className="block text-xs font-semibold text-muted-foreground">Bağlantılar</span>
        {BAGLANTI_SIRASI.map((t) => (
          <label key={t} className="flex items-center gap-2 text-xs">
            <span className="w-24 shrink-0">{BAGLANTI_TURLERI[t].ad}</span>
            <input data-kart-baglanti={t} value={baglantilar[t] ?? ''} maxLength={200} placeholder={BAGLANTI_TURLERI[t].ornek}
              className={cn(GIRDI, gecersiz(t) && 'border-red-500')}
              onChange={(e) => setBaglantilar((b) => ({ ...b, [t]: e.target.value }))} />
          </label>
        ))}
      </div>
      {profil.avatar.startsWith('data:') && (
        <p className="text-xs text-amber-400">Yeni fotoğrafın karta, profilini kaydettikten sonra gelir.</p>
      )}
      {hata && <p role="alert" className="text-xs text-red-400">{hata}</p>}
      <div className="flex gap-2">
        <button type="button" disabled={mesgul || !!adHatasi || !ad} onClick={() => void yayinla()}
          className="inline-flex items-center gap-1.5 rounded-md bg-primary px-3 py-1.5 text-xs font-medium text-primary-foreground disabled:opacity-50">
          {mesgul && <Loader2 size={12} className="animate-spin" />}
          {yayinda ? 'Kartı Güncelle' : 'Kartı Yayınla'}
        </button>
        {yayinda && (
          <button type="button" disabled={mesgul} onClick={() => void kaldir()}
            className="rounded-md border border-destructive/50 px-3 py-1.5 text-xs text-destructive hover:bg-destructive/10 disabled:opacity-50">
            Kaldır
          </button>
        )}
      </div>
    </div>
  );
}
