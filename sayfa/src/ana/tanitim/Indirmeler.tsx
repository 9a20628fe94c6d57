// The landing page's end: the feature rows, the downloads with every edition's version, and
// the closing call to action.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { adresler } from '../../arka';
import { KulakCizimi, VstCizimi } from './cizimler';
import { INDIRMELER, siteAdresi, surumleriOku, type Surum } from './indirmeListesi';
import type { ZiyaretciPlatformu } from './ziyaretci';

interface Satir {
  baslik: string;
  metin: string;
  kelime: string;
  resim?: string;
  cizim?: ReactNode;
  baglanti?: { adres: string; metin: string };
}

const vstAdresi = INDIRMELER.find((s) => s.id === 'vst')!.url;
const SATIRLAR: Satir[] = [
  { baslik: 'Aynı odada çal', kelime: 'Canlı', resim: '/tanitim/oda-1.webp', metin: 'Ses kartından gelen ses doğrudan arkadaşlarına gider; herkes aynı anda, aynı tempoda çalar.' },
  { baslik: 'DAW odanın içinde', kelime: 'Kayıt', resim: '/tanitim/oda-2.webp', metin: 'Provayı kaydet, kanal kanal düzenle ve herkesle aynı projede çalış.' },
  { baslik: 'Herkesin sesi senin elinde', kelime: 'Miks', resim: '/tanitim/oda-3.webp', metin: 'Her müzisyenin sesini ayrı ayarla; kendi kulaklığındaki miks sana ait.' },
  { baslik: 'Grubunun evi', kelime: 'Ekip', resim: '/tanitim/oda-4.webp', metin: 'Kanallar, mesajlar, kayıt arşivi ve duyurular: grubun tek yerde.' },
  { baslik: 'DAW’ından bağlan', kelime: 'VST3', cizim: <VstCizimi className="w-full" />, baglanti: { adres: vstAdresi, metin: 'Eklentiyi İndir' }, metin: 'Eklenti DAW’ındaki sesi olduğu gibi odaya taşır; gelen sesi de DAW’a geri verir.' },
  { baslik: 'Bütün sesler tek mikserde', kelime: 'Mikser', resim: '/tanitim/oda-3.webp', baglanti: { adres: '/connect/', metin: 'Quvana Connect’i Tanı' }, metin: 'Quvana Connect mikrofonunu, ses kartını, DAW’ını ve programların sesini toplar, Quvana’ya kanal kanal bağlar.' },
  { baslik: 'Tek başına çalışırken de bir kulak', kelime: 'Kulak', cizim: <KulakCizimi className="w-full" />, metin: 'Aralık, akor ve ritim çalışmaları; her turun sonunda nerede zorlandığını gösteren bir rapor.' },
];

function Belirme({ children }: { children: ReactNode }) {
  const ref = useRef<HTMLDivElement>(null);
  const [gorundu, setGorundu] = useState(false);
  useEffect(() => {
    const el = ref.current;
    if (!el || typeof IntersectionObserver !== 'function') return setGorundu(true);
    // once, when the row enters the window above its bottom 12 %
    const g = new IntersectionObserver(([e]) => e.isIntersecting && (setGorundu(true), g.disconnect()), { rootMargin: '0px 0px -12% 0px' });
    g.observe(el);
    return () => g.disconnect();
  }, []);
  return (
    <div ref={ref} className={`tn-belir ${gorundu ? 'tn-belirdi' : ''}`}>
      {children}
    </div>
  );
}

const DUGME = 'inline-flex items-center justify-center rounded-full px-5 py-2.5 text-sm font-bold transition';
export const DOLU = `${DUGME} bg-primary text-primary-foreground hover:brightness-110`;
export const BOS = `${DUGME} border border-white/20 text-white hover:border-primary`;

export function Ozellikler() {
  return (
    <section className="mx-auto max-w-6xl space-y-24 px-6 py-20">
      {SATIRLAR.map((s, i) => (
        <Belirme key={s.baslik}>
          <div className={`flex flex-col items-center gap-10 md:flex-row ${i % 2 ? 'md:flex-row-reverse' : ''}`}>
            <div className="flex-1">
              <span className="tn-baslik text-6xl font-black text-white/10">{s.kelime}</span>
              <h3 className="mt-1 text-3xl font-black text-white">{s.baslik}</h3>
              <p className="mt-3 text-white/70">{s.metin}</p>
              <a className={`${BOS} mt-5`} href={s.baglanti?.adres ?? '#downloads'}>
                {s.baglanti?.metin ?? 'İndir'}
              </a>
            </div>
            <div className="aspect-[3/2] w-full flex-1 overflow-hidden rounded-2xl border border-white/10 bg-[#15121f]">
              {s.cizim ?? <div className="h-full w-full bg-cover bg-center" style={{ backgroundImage: `url(${s.resim})` }} />}
            </div>
          </div>
        </Belirme>
      ))}
    </section>
  );
}

const SU_AN_YOK = [
  'Android uygulaması beta; telefonda bazı özellikler masaüstündeki kadar rahat değil.',
  'Mac ve Linux sürümleri beta. Mac’te Apple imzası henüz yok, ilk açılışta izin vermen gerekiyor; Linux’ta görüntü ve ekran paylaşımı henüz yok.',
  'iPhone uygulaması yok; telefonda tarayıcıdan kullanılabiliyor.',
  'Siteden indirilen kurulum dosyası imzasız olduğu için Windows ilk açılışta uyarı gösterebilir; Microsoft Store’dan kurarsan bu uyarı çıkmaz.',
];

const ACIKLAMA: Record<ZiyaretciPlatformu, string> = {
  android: 'Telefonundan katılmak için Android uygulamasını indir; masaüstü sürümleri aşağıda.',
  ios: 'iPhone uygulaması henüz yok; tarayıcıdan hesap açıp başlayabilirsin. Masaüstü sürümleri aşağıda.',
  masaustu: 'Bilgisayarına uygun sürümü seç. Microsoft Store’dan kurmak en kolayı.',
};

export const adresCoz = (yol: string) =>
  siteAdresi(yol, typeof location !== 'undefined' ? location.href : null, adresler.site);

function Surumu({ s, surum, dolu }: { s: Surum; surum?: string; dolu: boolean }) {
  return (
    <li data-indirme={s.id} className="flex flex-col gap-3 rounded-2xl border border-white/10 bg-white/[0.03] p-5 md:flex-row md:items-center">
      <div className="flex-1">
        <h3 className="font-bold text-white">
          {s.name} {surum && <span data-surum className="ml-1 rounded bg-primary/20 px-1.5 text-xs text-primary">{surum}</span>}
        </h3>
        <p className="text-sm text-white/65">
          {s.short}
          {s.id === 'connect' && (
            <>
              {' '}
              <a className="underline" href="/connect/">Ne işe yarar?</a>
            </>
          )}
        </p>
      </div>
      <div className="flex flex-col items-end gap-1">
        <a className={dolu ? DOLU : BOS} href={adresCoz(s.url)}>
          {s.buttonText}
        </a>
        {s.ek && (
          <a className="text-xs text-white/60 underline" href={adresCoz(s.ek.url)}>
            {s.ek.metin}
          </a>
        )}
      </div>
    </li>
  );
}

export function Indirmeler({ platform }: { platform: ZiyaretciPlatformu }) {
  const [surumler, setSurumler] = useState<Record<string, string>>({});
  useEffect(() => {
    let canli = true;
    void surumleriOku(INDIRMELER, adresCoz).then((s) => canli && setSurumler(s));
    return () => {
      canli = false;
    };
  }, []);
  const android = platform === 'android';
  const liste = android ? [...INDIRMELER].sort((a, b) => Number(b.id === 'android') - Number(a.id === 'android')) : INDIRMELER;
  const magaza = (
    <li key="magaza" data-indirme="magaza" className="flex flex-col gap-3 rounded-2xl border border-primary/40 bg-primary/10 p-5 md:flex-row md:items-center">
      <div className="flex-1">
        <h3 className="font-bold text-white">Microsoft Store</h3>
        <p className="text-sm text-white/70">Önerilen. Windows uyarı göstermeden kurulur, güncellemeler kendiliğinden gelir.</p>
      </div>
      <a className={DOLU} href={adresler.magaza || 'https://apps.microsoft.com/'} target="_blank" rel="noreferrer">
        Microsoft Store’dan Ücretsiz İndir
      </a>
    </li>
  );
  return (
    <section id="downloads" className="mx-auto max-w-4xl px-6 py-24">
      <h2 className="tn-baslik text-4xl font-black text-white">İndir</h2>
      <p className="mt-2 text-white/70">{ACIKLAMA[platform]}</p>
      <ul className="mt-8 space-y-3">
        {platform === 'masaustu' && magaza}
        {liste.map((s) => (
          <Surumu key={s.id} s={s} surum={surumler[s.id]} dolu={android && s.id === 'android'} />
        ))}
        {platform !== 'masaustu' && magaza}
      </ul>
      <h3 className="mt-12 text-xl font-bold text-white">Şu an yok</h3>
      <ul className="mt-3 list-disc space-y-1 pl-5 text-sm text-white/65">
        {SU_AN_YOK.map((x) => (
          <li key={x}>{x}</li>
        ))}
      </ul>
    </section>
  );
}

export function Kapanis({ dugmeler }: { dugmeler: ReactNode }) {
  return (
    <section className="relative overflow-hidden py-28 text-center">
      <div className="tn-dalga absolute inset-x-0 bottom-0 h-40 opacity-60" aria-hidden />
      <h2 className="tn-baslik relative text-[clamp(40px,8vw,110px)] font-black text-white">Birlikte çal.</h2>
      <div className="relative mt-8 flex flex-wrap justify-center gap-3">{dugmeler}</div>
    </section>
  );
}
