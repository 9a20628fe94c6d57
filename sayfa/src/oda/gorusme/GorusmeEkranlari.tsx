// The lesson call's screens: the teacher's personal link and start, the student's name
// form and waiting card, the call itself with the waiting room, and the overlay that
// hosts either inside the application.
import { useEffect, useReducer, useRef, useState, type ReactNode } from 'react';
import { Copy, Check, RefreshCw, Video, X, PhoneOff, LogOut, Send } from 'lucide-react';
import { adresler } from '../../arka/adresler';
import { confirmDialog } from '../../ortak/kit/onay';
import { varsayilanKapiOrtami, type KapiOrtami } from '../kapiOrtami';
import {
  adTemizle,
  basHarfler,
  bekleyenSatiri,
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
} from './gorusmeCekirdek';
import { GorusmeOdasi, gorusmeKutuphanesiYok, type Anlik, type GKutuphaneYukleyici } from './gorusmeOdasi';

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

const birincil =
  'inline-flex h-11 items-center justify-center gap-2 rounded-xl bg-primary px-5 text-sm font-semibold text-primary-foreground shadow transition hover:brightness-110 disabled:pointer-events-none disabled:opacity-50';
const ikincil =
  'inline-flex h-10 items-center justify-center gap-2 rounded-xl border border-white/10 bg-white/5 px-4 text-sm font-medium text-foreground transition hover:bg-white/10 disabled:opacity-50';

function Kart({ baslik, metin, children, ust }: { baslik: string; metin?: ReactNode; children?: ReactNode; ust?: ReactNode }) {
  return (
    <div className="flex min-h-full w-full items-center justify-center p-6">
      <section
        className="flex w-full max-w-md flex-col gap-4 rounded-2xl border border-white/10 bg-card/80 p-7 text-foreground shadow-2xl backdrop-blur"
        data-gorusme-kart
      >
        {ust}
        <h1 className="text-xl font-semibold tracking-tight">{baslik}</h1>
        {metin && <p className="text-sm leading-relaxed text-muted-foreground">{metin}</p>}
        {children}
      </section>
    </div>
  );
}

const Hata = ({ metin }: { metin: string | null }) =>
  metin ? (
    <p role="alert" className="rounded-lg border border-destructive/40 bg-destructive/10 px-3 py-2 text-sm text-destructive">
      {metin}
    </p>
  ) : null;

function Yukleniyor({ metin }: { metin: string }) {
  return (
    <Kart baslik={metin}>
      <div className="h-1 w-full overflow-hidden rounded bg-white/10">
        <div className="h-full w-1/3 animate-pulse rounded bg-primary" />
      </div>
    </Kart>
  );
}

// --- in the call --------------------------------------------------------------

function Kutucuk({ ad, ben, konusuyor }: { ad: string; ben: boolean; konusuyor: boolean }) {
  return (
    <div
      className={`relative flex aspect-video items-center justify-center rounded-2xl border bg-black/40 ${
        konusuyor ? 'border-primary shadow-[0_0_0_2px_hsl(var(--primary))]' : 'border-white/10'
      }`}
    >
      <span className="flex h-16 w-16 items-center justify-center rounded-full bg-primary/20 text-xl font-semibold text-primary">
        {basHarfler(ad)}
      </span>
      <span className="absolute bottom-2 left-2 rounded-md bg-black/60 px-2 py-0.5 text-xs">
        {ad}
        {ben ? ' (sen)' : ''}
      </span>
    </div>
  );
}

function GorusmeIcinde({
  oda,
  a,
  ogretmen,
  ortam,
  baslik,
  bitir,
}: {
  oda: GorusmeOdasi;
  a: Anlik;
  ogretmen: boolean;
  ortam: GorusmeOrtami;
  baslik: string;
  bitir(): void;
}) {
  const [metin, setMetin] = useState('');
  const [not, setNot] = useState<string | null>(null);
  const [cikarilanlar, setCikarilanlar] = useState<{ kimlik: string; ad: string }[]>([]);
  const islem = async (yol: string, kimlik: string) => {
    const c = await ogretmenKapisi(ortam.kapi, `/gorusme/${yol}`, { kimlik });
    if (!c.tamam) setNot(yol === 'al' && c.hata === 'dolu' ? 'Görüşme dolu. Birini çıkarmadan yeni kişi alınamaz.' : HATA_METNI[c.hata]);
    return c.tamam;
  };
  const gonder = async () => {
    const s = await oda.mesajGonder(metin);
    if (s === 'tamam') setMetin('');
    setNot(s === 'sik' ? 'Biraz yavaş: saniyede en fazla üç mesaj.' : s === 'baglanti-yok' ? 'Bağlantı yok, mesaj gönderilemedi.' : null);
  };
  return (
    <div className="flex h-full w-full flex-col gap-3 p-4 text-foreground">
      <header className="flex items-center justify-between">
        <h1 className="text-lg font-semibold">{baslik}</h1>
        <button className={ikincil} onClick={bitir} aria-label={ogretmen ? 'Görüşmeyi bitir' : 'Ayrıl'}>
          {ogretmen ? <PhoneOff size={16} /> : <LogOut size={16} />}
          {ogretmen ? 'Bitir' : 'Ayrıl'}
        </button>
      </header>
      {a.evre === 'yeniden' && <Hata metin="Bağlantı koptu, yeniden bağlanıyor…" />}
      {!a.ogretmenVar && <Hata metin="Öğretmen bağlantısı koptu, bekleniyor…" />}
      <div className="flex min-h-0 flex-1 gap-3">
        <div className="grid flex-1 auto-rows-min grid-cols-2 gap-3">
          {a.kisiler.map((k) => (
            <Kutucuk key={k.kimlik} ad={k.ad} ben={k.ben} konusuyor={k.konusuyor} />
          ))}
        </div>
        <aside className="flex w-72 flex-col gap-3">
          {ogretmen && (
            <section className="rounded-xl border border-white/10 bg-white/5 p-3" aria-label="Bekleme Odası">
              <h2 className="mb-2 text-sm font-semibold">Bekleme Odası</h2>
              {a.bekleyenler.map((k) => (
                <div key={k.kimlik} className="flex items-center justify-between gap-2 py-1 text-sm">
                  <span>{bekleyenSatiri([k.ad])}</span>
                  <span className="flex gap-1">
                    <button className={ikincil} onClick={() => void islem('reddet', k.kimlik)}>
                      Reddet
                    </button>
                    <button className={birincil} onClick={() => void islem('al', k.kimlik)}>
                      İçeri al
                    </button>
                  </span>
                </div>
              ))}
              {a.reddedilenler.length > 0 && <p className="mt-2 text-xs font-semibold">Reddedilenler ({a.reddedilenler.length})</p>}
              {cikarilanlar.length > 0 && (
                <>
                  <p className="mt-2 text-xs font-semibold">Çıkarılanlar ({cikarilanlar.length})</p>
                  {cikarilanlar.map((k) => (
                    <div key={k.kimlik} className="flex items-center justify-between text-sm">
                      <span>{k.ad}</span>
                      <button
                        className={ikincil}
                        onClick={async () => {
                          if (!(await islem('affet', k.kimlik))) return;
                          setCikarilanlar((l) => l.filter((x) => x.kimlik !== k.kimlik));
                          setNot(k.ad ? `${k.ad} için engel kalktı. Bağlantıyla yeniden katılmak isteyebilir.` : 'Engel kalktı.');
                        }}
                      >
                        Engeli kaldır
                      </button>
                    </div>
                  ))}
                </>
              )}
              {a.kisiler
                .filter((k) => !k.ben && k.rol === 'konuk')
                .map((k) => (
                  <button
                    key={k.kimlik}
                    className={`${ikincil} mt-2 w-full`}
                    onClick={async () => {
                      const evet = await confirmDialog({
                        baslik: `${k.ad} Çıkarılsın mı?`,
                        metin:
                          'Görüşmeden çıkar ve bu bağlantıyla 10 dakika yeniden katılamaz. Fikrini değiştirirsen “Çıkarılanlar” listesinden engeli kaldırabilirsin.',
                        onayMetni: 'Çıkar',
                        tehlikeli: true,
                      });
                      if (evet && (await islem('cikar', k.kimlik))) setCikarilanlar((l) => [...l, { kimlik: k.kimlik, ad: k.ad }]);
                    }}
                  >
                    {k.ad} — Çıkar
                  </button>
                ))}
            </section>
          )}
          <section className="flex min-h-0 flex-1 flex-col rounded-xl border border-white/10 bg-white/5 p-3" aria-label="Sohbet">
            <div className="flex-1 space-y-1 overflow-y-auto text-sm">
              {a.mesajlar.map((m) => (
                <p key={m.id}>
                  <b>{m.ad}:</b> {m.metin}
                </p>
              ))}
            </div>
            <p className="text-[11px] text-muted-foreground">Mesajlar kaydedilmez; görüşme bitince silinir.</p>
            <div className="mt-2 flex gap-2">
              <input
                className="h-9 flex-1 rounded-lg border border-white/10 bg-black/30 px-2 text-sm"
                placeholder="Mesaj yaz"
                value={metin}
                onChange={(e) => setMetin(e.target.value)}
                onKeyDown={(e) => e.key === 'Enter' && void gonder()}
              />
              <button className={ikincil} aria-label="Gönder" onClick={() => void gonder()}>
                <Send size={14} />
              </button>
            </div>
          </section>
          <Hata metin={not} />
        </aside>
      </div>
    </div>
  );
}

function useAnlik(oda: GorusmeOdasi | null): Anlik | null {
  const [a, setA] = useState<Anlik | null>(oda?.anlik() ?? null);
  useEffect(() => {
    if (!oda) return setA(null);
    setA(oda.anlik());
    return oda.abone(setA);
  }, [oda]);
  return a;
}

// --- teacher --------------------------------------------------------------------

export function OgretmenAkisi({
  ad = 'Öğretmen',
  kapat,
  ortam = varsayilanGorusmeOrtami,
}: {
  ad?: string;
  kapat?: () => void;
  ortam?: GorusmeOrtami;
}) {
  const [evre, gecis] = useReducer(ogretmenGecis, 'hazirlaniyor');
  const [kod, setKod] = useState('');
  const [hata, setHata] = useState<string | null>(null);
  const [kopyalandi, setKopyalandi] = useState(false);
  const [oda, setOda] = useState<GorusmeOdasi | null>(null);
  const [sure, setSure] = useState<{ bas: number; bit: number; neden: BitisNedeni | null } | null>(null);
  const a = useAnlik(oda);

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

export function OgrenciAkisi({
  kod,
  ad: hazirAd,
  kapat,
  ortam = varsayilanGorusmeOrtami,
}: {
  kod: string;
  ad?: string;
  kapat?: () => void;
  ortam?: GorusmeOrtami;
}) {
  const [evre, gecis] = useReducer(ogrenciGecis, 'dogrulaniyor');
  const [ogretmen, setOgretmen] = useState('Öğretmen');
  const [acilmadi, setAcilmadi] = useState<string | null>(null);
  const [ad, setAd] = useState(() => hazirAd ?? yerelOku(AD_ANAHTARI) ?? '');
  const [hata, setHata] = useState<string | null>(null);
  const [oda, setOda] = useState<GorusmeOdasi | null>(null);
  const [ayrildi, setAyrildi] = useState(false);
  const a = useAnlik(oda);
  const odaRef = useRef<GorusmeOdasi | null>(null);
  odaRef.current = oda;

  useEffect(() => () => void odaRef.current?.ayril(), []);

  useEffect(() => {
    if (evre !== 'dogrulaniyor') return;
    let iptal = false;
    setAcilmadi(null);
    void gorusmeKapisi<{ ad: string }>(ortam.kapi, '/gorusme/bilgi', { kod }, ['ad']).then((c) => {
      if (iptal) return;
      if (c.tamam) {
        setOgretmen(adTemizle(c.deger.ad) || 'Öğretmen');
        gecis('kod-gecerli');
      } else if (c.hata === 'yok') gecis('kod-gecersiz');
      else setAcilmadi(HATA_METNI[c.hata]);
    });
    return () => {
      iptal = true;
    };
  }, [evre, kod, ortam]);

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
