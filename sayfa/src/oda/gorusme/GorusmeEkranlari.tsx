// The lesson call's screens: the teacher's personal link and start, the student's name
// form and waiting card, the call itself with the waiting room, and the overlay that
// hosts either inside the application.
import { useEffect, useReducer, useRef, useState } from 'react';
import { Copy, Check, RefreshCw, Video, X } from 'lucide-react';
import { adresler } from '../../arka/adresler';
import { confirmDialog } from '../../ortak/kit/onay';
import { varsayilanKapiOrtami, type KapiOrtami } from '../kapiOrtami';
import {
  adTemizle,
  derinBaglanti,
  gorusmeKapisi,
  HATA_METNI,
  kisaBaglanti,
  kisiselBaglanti,
  ogrenciGecis,
  ogretmenGecis,
  ogretmenKapisi,
  sureSozle,
  VARSAYILAN_ISLEME,
  type BitisNedeni,
  type Bilet,
  type OgrenciEvresi,
  type OgretmenEvresi,
} from './gorusmeCekirdek';
import { GorusmeOdasi, gorusmeKutuphanesiYok, type GKutuphaneYukleyici } from './gorusmeOdasi';
import { birincil, ikincil, Kart, Hata, Yukleniyor } from './gorusmeParcalari';
import { GorusmeIcinde, useAnlik } from './GorusmeIcinde';

const SUNUCUYA_BAGLANAMADI = 'Görüşme sunucusuna bağlanılamadı. Biraz sonra tekrar dene.';
const AD_ANAHTARI = 'quvana_gorusme_ad';

export interface GorusmeOrtami {
  kapi: KapiOrtami;
  kutuphane: GKutuphaneYukleyici;
  site: string;
  simdi(): number;
}

export const varsayilanGorusmeOrtami: GorusmeOrtami = {
  kapi: varsayilanKapiOrtami,
  kutuphane: gorusmeKutuphanesiYok,
  site: adresler.site,
  simdi: () => Date.now(),
};

// Closing the screen or leaving the page leaves the call.
function useOdadanCikis(oda: GorusmeOdasi | null): void {
  const odaRef = useRef(oda);
  odaRef.current = oda;
  useEffect(() => {
    const cik = () => void odaRef.current?.ayril();
    window.addEventListener('pagehide', cik);
    return () => {
      window.removeEventListener('pagehide', cik);
      cik();
    };
  }, []);
}

// --- teacher --------------------------------------------------------------------

type Sure = { bas: number; bit: number; neden: BitisNedeni | null };

// Where a flow starts other than at its beginning: the designers' preview shows each screen so.
export interface OgretmenBaslangici {
  evre: OgretmenEvresi;
  kod?: string;
  oda?: GorusmeOdasi;
  sure?: Sure;
}

export function OgretmenAkisi({
  ad = 'Öğretmen',
  kapat,
  ortam = varsayilanGorusmeOrtami,
  baslangic,
}: {
  ad?: string;
  kapat?: () => void;
  ortam?: GorusmeOrtami;
  baslangic?: OgretmenBaslangici;
}) {
  const [evre, gecis] = useReducer(ogretmenGecis, baslangic?.evre ?? 'hazirlaniyor');
  const [kod, setKod] = useState(baslangic?.kod ?? '');
  const [hata, setHata] = useState<string | null>(null);
  const [kopyalandi, setKopyalandi] = useState(false);
  const [oda, setOda] = useState<GorusmeOdasi | null>(baslangic?.oda ?? null);
  const [sure, setSure] = useState<Sure | null>(baslangic?.sure ?? null);
  const a = useAnlik(oda);
  useOdadanCikis(oda);

  useEffect(() => {
    if (evre !== 'hazirlaniyor') return;
    let iptal = false;
    void ogretmenKapisi<{ kod: string }>(ortam.kapi, '/gorusme/benim', { ad }, ['kod']).then((c) => {
      if (iptal) return;
      if (c.tamam) {
        setKod(c.deger.kod);
        gecis('kod-geldi');
      } else {
        setHata(HATA_METNI[c.hata]);
        gecis('kod-alinamadi');
      }
    });
    return () => {
      iptal = true;
    };
  }, [evre, ad, ortam]);

  useEffect(() => {
    if (!hata || evre !== 'baslat') return;
    const z = setTimeout(() => setHata(null), 5000);
    return () => clearTimeout(z);
  }, [hata, evre]);

  useEffect(() => {
    if (evre === 'gorusmede' && a?.evre === 'kapandi') {
      setSure((s) => (s ? { ...s, bit: ortam.simdi(), neden: a.bitis } : s));
      gecis('bitti');
    }
  }, [a, evre, ortam]);

  const baslat = async () => {
    gecis('baslat');
    setHata(null);
    const c = await ogretmenKapisi<Bilet>(ortam.kapi, '/gorusme/sahip-bilet', {}, ['adres', 'bilet', 'kimlik', 'oda']);
    if (!c.tamam) {
      setHata(HATA_METNI[c.hata]);
      return gecis('baslatilamadi');
    }
    const yeni = new GorusmeOdasi(ad, ortam.kutuphane);
    try {
      await yeni.baglan(c.deger.adres, c.deger.bilet);
    } catch (e) {
      ortam.kapi.gunluk('>>> [gorusme] ogretmen baglanamadi:', e);
      setHata(SUNUCUYA_BAGLANAMADI);
      return gecis('baslatilamadi');
    }
    void yeni.yayinla(null, null, true, VARSAYILAN_ISLEME);
    setOda(yeni);
    setSure({ bas: ortam.simdi(), bit: 0, neden: null });
    gecis('baglandi');
  };

  const yenile = async () => {
    const evet = await confirmDialog({
      baslik: 'Bağlantı Yenilensin mi?',
      metin: 'Eski bağlantı hemen çalışmaz olur. Öğrencilerine yeni bağlantıyı yeniden göndermen gerekir.',
      onayMetni: 'Bağlantıyı yenile',
      tehlikeli: true,
    });
    if (!evet) return;
    const c = await ogretmenKapisi<{ kod: string }>(ortam.kapi, '/gorusme/yenile', {}, ['kod']);
    if (c.tamam) setKod(c.deger.kod);
    else setHata(HATA_METNI[c.hata]);
  };

  const bitir = async () => {
    const evet = await confirmDialog({
      baslik: 'Görüşme Bitirilsin mi?',
      metin: 'Görüşme herkes için biter. Bağlantın aynı kalır.',
      onayMetni: 'Görüşmeyi bitir',
      tehlikeli: true,
    });
    if (!evet) return;
    const c = await ogretmenKapisi(ortam.kapi, '/gorusme/bitir', {});
    if (!c.tamam) return setHata(`Görüşme bitirilemedi. ${HATA_METNI[c.hata]}`);
    await oda?.ayril();
  };

  if (evre === 'hazirlaniyor') return <Yukleniyor metin="Bağlantın hazırlanıyor…" />;
  if (evre === 'hata')
    return (
      <Kart baslik="Bağlantın Alınamadı" metin={hata}>
        <button className={birincil} onClick={() => gecis('tekrar')}>
          Tekrar dene
        </button>
      </Kart>
    );
  if (evre === 'gorusmede' && oda && a) return <GorusmeIcinde oda={oda} a={a} ogretmen ortam={ortam} baslik="Görüşme" bitir={() => void bitir()} />;
  if (evre === 'bitti') {
    const neden = sure?.neden;
    const [b, m] =
      neden === 'baska-pencere'
        ? ['Görüşme Başka Bir Pencerede Açıldı', 'Görüşmeyi başka bir sekmede ya da Quvana uygulamasında başlattın; burası kapandı. Görüşme orada sürüyor.']
        : neden === 'koptu'
          ? ['Bağlantı Koptu', 'Görüşme sunucusuyla bağlantı kesildi. Yeniden başlatırsan öğrencilerin aynı bağlantıyla geri gelebilir.']
          : ['Görüşme Bitti', `Görüşme ${sureSozle((sure?.bit ?? 0) - (sure?.bas ?? 0))} sürdü. Bağlantın aynı kalıyor, öğrencilerin bir dahaki derste de onu kullanır.`];
    return (
      <Kart baslik={b} metin={m}>
        <div className="flex gap-2">
          <button className={birincil} onClick={() => (setOda(null), gecis('yeni'))}>
            Yeni görüşme
          </button>
          {kapat && (
            <button className={ikincil} onClick={kapat}>
              Kapat
            </button>
          )}
        </div>
      </Kart>
    );
  }
  const baglanti = kisiselBaglanti(ortam.site, kod);
  return (
    <Kart
      baslik="Kişisel Görüşme Bağlantın"
      metin="Öğrencilerin bu bağlantıyla hesap açmadan, yalnız adını yazarak katılır."
      ust={
        <span className="flex h-11 w-11 items-center justify-center rounded-xl bg-primary/15 text-primary">
          <Video size={22} />
        </span>
      }
    >
      <div className="flex items-center gap-2 rounded-xl border border-white/10 bg-black/30 p-2 pl-3">
        <span className="min-w-0 flex-1 truncate font-mono text-sm" title={baglanti} data-baglanti={baglanti}>
          {kisaBaglanti(ortam.site, kod)}
        </span>
        <button
          className={ikincil}
          aria-label={kopyalandi ? 'Kopyalandı' : 'Bağlantıyı kopyala'}
          onClick={() =>
            void navigator.clipboard
              ?.writeText(baglanti)
              .then(() => {
                setKopyalandi(true);
                setTimeout(() => setKopyalandi(false), 2000);
              })
              .catch(() => undefined)
          }
        >
          {kopyalandi ? <Check size={15} /> : <Copy size={15} />}
          {kopyalandi ? 'Kopyalandı' : 'Bağlantıyı kopyala'}
        </button>
      </div>
      <p className="text-xs text-muted-foreground">
        Görüşme kodu: <span className="font-mono text-foreground" data-kod>{kod}</span>
      </p>
      <button className={`${ikincil} self-start`} onClick={() => void yenile()}>
        <RefreshCw size={14} /> Bağlantıyı yenile
      </button>
      <Hata metin={hata} />
      <button className={birincil} disabled={evre === 'baslatiliyor'} onClick={() => void baslat()}>
        {evre === 'baslatiliyor' ? 'Başlatılıyor…' : 'Görüşmeyi başlat'}
      </button>
    </Kart>
  );
}

// --- student --------------------------------------------------------------------

const BITIS_KARTI: Partial<Record<OgrenciEvresi, (ogretmen: string) => [string, string, string?]>> = {
  reddedildi: (o) => ['Öğretmen Seni Almadı', `${o} bu sefer seni içeri almadı. İstersen yeniden katılmak isteyebilirsin.`, 'Tekrar iste'],
  cikarildi: (o) => ['Bu Görüşmeye Katılamazsın', `${o} seni bu görüşmeden çıkardı. Yeniden katılmak istersen ondan iste.`],
  'baska-pencere': () => [
    'Görüşme Başka Bir Pencerede Açıldı',
    'Aynı görüşmeye başka bir sekmeden ya da Quvana uygulamasından katıldın. Görüşme orada sürüyor.',
  ],
  koptu: () => ['Bağlantı Koptu', 'İnternet bağlantın kesilmiş olabilir. Tekrar katılabilirsin; öğretmenin seni yeniden içeri alır.', 'Tekrar katıl'],
  gecersiz: () => ['Bu Bağlantı Çalışmıyor', 'Öğretmenin bağlantıyı yenilemiş olabilir. Ondan yeni bağlantıyı iste.'],
};

export interface OgrenciBaslangici {
  evre: OgrenciEvresi;
  ogretmen?: string;
  oda?: GorusmeOdasi;
  hata?: string;
  ayrildi?: boolean;
}

// `uygulamayiDene`: outside the application, whether the desktop application took the link
// (asked once the code is known to be good).
export function OgrenciAkisi({
  kod,
  ad: hazirAd,
  kapat,
  ortam = varsayilanGorusmeOrtami,
  uygulamayiDene,
  baslangic,
}: {
  kod: string;
  ad?: string;
  kapat?: () => void;
  ortam?: GorusmeOrtami;
  uygulamayiDene?: () => Promise<boolean>;
  baslangic?: OgrenciBaslangici;
}) {
  const [evre, gecis] = useReducer(ogrenciGecis, baslangic?.evre ?? 'dogrulaniyor');
  const [ogretmen, setOgretmen] = useState(baslangic?.ogretmen ?? 'Öğretmen');
  const [acilmadi, setAcilmadi] = useState<string | null>(null);
  const [ad, setAd] = useState(() => hazirAd ?? yerelOku(AD_ANAHTARI) ?? '');
  const [hata, setHata] = useState<string | null>(baslangic?.hata ?? null);
  const [oda, setOda] = useState<GorusmeOdasi | null>(baslangic?.oda ?? null);
  const [ayrildi, setAyrildi] = useState(baslangic?.ayrildi ?? false);
  const a = useAnlik(oda);
  useOdadanCikis(oda);

  useEffect(() => {
    if (evre !== 'dogrulaniyor') return;
    let iptal = false;
    setAcilmadi(null);
    const uygulama = uygulamayiDene?.() ?? Promise.resolve(false);
    void gorusmeKapisi<{ ad: string }>(ortam.kapi, '/gorusme/bilgi', { kod }, ['ad']).then(async (c) => {
      if (iptal) return;
      if (c.tamam) {
        setOgretmen(adTemizle(c.deger.ad) || 'Öğretmen');
        gecis('kod-gecerli');
        if (await uygulama) gecis('uygulamada-acildi');
      } else if (c.hata === 'yok') gecis('kod-gecersiz');
      else setAcilmadi(HATA_METNI[c.hata]);
    });
    return () => {
      iptal = true;
    };
  }, [evre, kod, ortam, uygulamayiDene]);

  // The room's permission and end drive the flow.
  useEffect(() => {
    if (!a) return;
    if (a.evre === 'kapandi' && a.bitis) {
      setAyrildi(a.bitis === 'ayrildi');
      gecis({ tur: 'baglanti-bitti', neden: a.bitis });
      setOda(null);
    } else if (a.izinli && (evre === 'bekliyor' || evre === 'katiliyor')) gecis('iceri-alindi');
  }, [a, evre]);

  const katil = async () => {
    const temiz = adTemizle(ad);
    if (!temiz) return setHata('Öğretmenin seni tanısın diye adını yaz.');
    yerelYaz(AD_ANAHTARI, temiz);
    setHata(null);
    gecis('katil');
    const c = await gorusmeKapisi<Bilet>(ortam.kapi, '/gorusme/bilet', { kod, ad: temiz }, ['adres', 'bilet', 'kimlik', 'oda']);
    if (!c.tamam) {
      if (c.hata === 'yok') return gecis('kod-gecersiz');
      if (c.hata === 'cikarildi') return gecis({ tur: 'baglanti-bitti', neden: 'cikarildi' });
      setHata(HATA_METNI[c.hata]);
      return gecis('katilamadi');
    }
    const yeni = new GorusmeOdasi(temiz, ortam.kutuphane);
    try {
      await yeni.baglan(c.deger.adres, c.deger.bilet);
    } catch {
      setHata(SUNUCUYA_BAGLANAMADI);
      return gecis('katilamadi');
    }
    void yeni.yayinla(null, null, true, VARSAYILAN_ISLEME);
    setOda(yeni);
    gecis('baglandi');
  };

  const kapatDugmesi = kapat && (
    <button className={ikincil} onClick={kapat}>
      Kapat
    </button>
  );

  if (evre === 'dogrulaniyor')
    return acilmadi ? (
      <Kart baslik="Görüşme Açılamadı" metin={acilmadi}>
        <button className={birincil} onClick={() => gecis('tekrar')}>
          Tekrar dene
        </button>
      </Kart>
    ) : (
      <Yukleniyor metin="Görüşme hazırlanıyor…" />
    );
  if (evre === 'uygulamada')
    return (
      <Kart
        baslik="Quvana Uygulamasında Açıldı"
        metin="Görüşme bilgisayarındaki Quvana uygulamasında açıldı. Pencereyi göremiyorsan görev çubuğuna bak."
      >
        <div className="flex flex-wrap gap-2">
          <button className={birincil} onClick={() => gecis('tarayicida-devam')}>
            Tarayıcıda devam et
          </button>
          <button className={ikincil} onClick={() => location.assign(derinBaglanti(kod))}>
            Uygulamada tekrar aç
          </button>
        </div>
      </Kart>
    );
  if (evre === 'gorusmede' && oda && a)
    return <GorusmeIcinde oda={oda} a={a} ogretmen={false} ortam={ortam} baslik={`${ogretmen} ile Görüşme`} bitir={() => void oda.ayril()} />;
  if (evre === 'bekliyor' && a) {
    const reddedildi = a.benimRolum === 'reddedildi';
    const [b, m] = reddedildi
      ? ['Öğretmen Seni Şimdilik İçeri Almadı', 'Burada bekleyebilirsin; öğretmen fikrini değiştirirse otomatik katılırsın.']
      : a.ogretmenVar
        ? ['Öğretmen seni içeri alacak', `${ogretmen} geldiğini gördü. İçeri aldığında görüşme kendiliğinden başlayacak.`]
        : ['Öğretmen henüz gelmedi', `${ogretmen} gelince görüşme kendiliğinden başlayacak. Bu sayfayı açık bırak.`];
    return (
      <Kart baslik={b} metin={m}>
        <p className="text-sm">{adTemizle(ad)} adıyla bekliyorsun</p>
        <button
          className={ikincil}
          onClick={() => {
            void oda?.ayril();
          }}
        >
          {reddedildi ? 'Ayrıl' : 'Vazgeç'}
        </button>
      </Kart>
    );
  }
  if (evre === 'bitti')
    return (
      <Kart
        baslik="Görüşme Bitti"
        metin={ayrildi ? 'Görüşmeden ayrıldın. Bu pencereyi kapatabilirsin.' : `${ogretmen} görüşmeyi bitirdi. Bu pencereyi kapatabilirsin.`}
      >
        {kapatDugmesi}
      </Kart>
    );
  const bitis = BITIS_KARTI[evre];
  if (bitis) {
    const [b, m, tekrar] = bitis(ogretmen);
    return (
      <Kart baslik={b} metin={m}>
        <div className="flex gap-2">
          {tekrar && (
            <button className={birincil} onClick={() => gecis('tekrar')}>
              {tekrar}
            </button>
          )}
          {kapatDugmesi}
        </div>
      </Kart>
    );
  }
  // "giris" and "katiliyor": the name form.
  return (
    <Kart
      baslik={`${ogretmen} seni görüşmeye çağırıyor`}
      metin="Kendini görüyor ve sesin çubukta oynuyorsa hazırsın."
      ust={
        <span className="flex h-11 w-11 items-center justify-center rounded-xl bg-primary/15 text-primary">
          <Video size={22} />
        </span>
      }
    >
      <label className="flex flex-col gap-1.5 text-sm font-medium">
        Adın
        <input
          className="h-11 rounded-xl border border-white/10 bg-black/30 px-3 text-sm font-normal"
          placeholder="Adını yaz"
          value={ad}
          maxLength={80}
          disabled={evre === 'katiliyor'}
          onChange={(e) => setAd(e.target.value)}
          onKeyDown={(e) => e.key === 'Enter' && void katil()}
        />
      </label>
      <Hata metin={hata} />
      <button className={birincil} disabled={evre === 'katiliyor'} onClick={() => void katil()}>
        {evre === 'katiliyor' ? 'Katılıyor…' : 'Katıl'}
      </button>
    </Kart>
  );
}

// --- inside the application ------------------------------------------------------

import type { GorusmeIstegi } from './gorusmeGecisi';
import { yerelOku, yerelYaz } from '../../ortak/depo';
export type { GorusmeIstegi };

export function GorusmeKatmani({
  istek,
  ad,
  ust = 0,
  kapat,
  ortam,
}: {
  istek: GorusmeIstegi;
  ad?: string;
  ust?: number;
  kapat(): void;
  ortam?: GorusmeOrtami;
}) {
  return (
    <div className="fixed inset-x-0 bottom-0 flex flex-col bg-background/95 backdrop-blur" style={{ top: ust, zIndex: 4500 }} data-gorusme-katmani>
      <button className={`${ikincil} absolute right-4 top-4 z-10`} aria-label="Görüşme ekranını kapat" onClick={kapat}>
        <X size={15} /> Kapat
      </button>
      <div className="min-h-0 flex-1 overflow-auto">
        {'kod' in istek ? (
          <OgrenciAkisi kod={istek.kod} ad={ad} kapat={kapat} ortam={ortam} />
        ) : (
          <OgretmenAkisi ad={ad || 'Öğretmen'} kapat={kapat} ortam={ortam} />
        )}
      </div>
    </div>
  );
}
