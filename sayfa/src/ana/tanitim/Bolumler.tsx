// The landing page's middle: the gallery, the explanation for newcomers, the trailer and the
// instruments strip.
import { useEffect, useRef, useState } from 'react';
import { MARKA_YOLU } from '../../ortak/kit/marka';
import { VstCizimi } from './cizimler';
import { bolumIlerlemesi, galeriKaymasi } from './ziyaretci';
import type { ZiyaretciDurumu } from './ziyaretciDurumu';

// Scroll progress of a section, updated at most once per frame.
export function useIlerleme<T extends HTMLElement>(): [React.RefObject<T | null>, number] {
  const ref = useRef<T>(null);
  const [s, setS] = useState(0);
  useEffect(() => {
    let kare = 0;
    const guncelle = () => {
      kare = 0;
      const r = ref.current?.getBoundingClientRect();
      if (r) setS(bolumIlerlemesi(r.top - innerHeight, r.height + innerHeight, innerHeight));
    };
    const iste = () => {
      if (!kare) kare = requestAnimationFrame(guncelle);
    };
    guncelle();
    addEventListener('scroll', iste, { passive: true });
    return () => {
      removeEventListener('scroll', iste);
      if (kare) cancelAnimationFrame(kare);
    };
  }, []);
  return [ref, s];
}

const KARTLAR: { sol: number; ust: number; en: string; hiz: number; resim?: string; konum?: string; tur?: 'logo' | 'vst' }[] = [
  { sol: 2, ust: 4, en: 'clamp(160px,22vw,320px)', hiz: 0.5, resim: '/tanitim/oda-1.webp' },
  { sol: 70, ust: 2, en: 'clamp(150px,20vw,300px)', hiz: 0.8, resim: '/tanitim/oda-2.webp', konum: 'center 30%' },
  { sol: 6, ust: 58, en: 'clamp(140px,18vw,260px)', hiz: 0.35, resim: '/tanitim/oda-3.webp' },
  { sol: 74, ust: 60, en: 'clamp(160px,21vw,300px)', hiz: 0.6, resim: '/tanitim/oda-4.webp', konum: 'left center' },
  { sol: 38, ust: 0, en: 'clamp(120px,14vw,200px)', hiz: 0.9, tur: 'logo' },
  { sol: 34, ust: 70, en: 'clamp(200px,28vw,400px)', hiz: 0.45, tur: 'vst' },
  { sol: 24, ust: 22, en: 'clamp(90px,10vw,150px)', hiz: 0.7, resim: '/tanitim/oda-2.webp', konum: 'right bottom' },
  { sol: 62, ust: 36, en: 'clamp(90px,11vw,160px)', hiz: 0.55, resim: '/tanitim/oda-1.webp', konum: 'center bottom' },
  { sol: 86, ust: 34, en: 'clamp(80px,9vw,140px)', hiz: 0.4, resim: '/tanitim/oda-3.webp', konum: 'left top' },
];

export function Galeri({ z }: { z: ZiyaretciDurumu }) {
  const [ref, s] = useIlerleme<HTMLElement>();
  const sabit = z.hafif || z.azHareket;
  return (
    <section id="features" ref={ref} className="relative h-[140vh] overflow-hidden bg-[#07060b]">
      {KARTLAR.map((k, i) => (
        <div
          key={i}
          className="absolute aspect-[4/3] overflow-hidden rounded-2xl border border-white/10 bg-[#15121f] shadow-2xl"
          style={{ left: `${k.sol}%`, top: `${k.ust}%`, width: k.en, transform: `translateY(${galeriKaymasi(s, k.hiz, sabit)}vh)` }}
        >
          {k.resim && <div className="h-full w-full bg-cover" style={{ backgroundImage: `url(${k.resim})`, backgroundPosition: k.konum ?? 'center' }} />}
          {k.tur === 'logo' && (
            <div className="relative flex h-full items-center justify-center text-primary">
              <div className="tn-dalga absolute inset-x-0 bottom-0 h-1/2" />
              <svg viewBox="21.4 21.4 396.3 396.3" className="relative w-1/2">
                <path d={MARKA_YOLU} fill="currentColor" />
              </svg>
            </div>
          )}
          {k.tur === 'vst' && <VstCizimi className="h-full w-full" />}
        </div>
      ))}
      <div className="absolute inset-0 flex flex-col items-center justify-center px-6 text-center">
        <h2 className="tn-baslik max-w-3xl text-[clamp(28px,4.6vw,60px)] font-black leading-tight text-white">Konuşma uygulaması değil, çalışma odası</h2>
        <p className="mt-5 max-w-xl text-base text-white/70">
          Ses kartına doğrudan bağlanan bir motor, DAW’a giren bir eklenti ve etrafında grubunun topluluğu.
        </p>
      </div>
    </section>
  );
}

const ADIMLAR = [
  ['Kur ve hesap aç', 'Uygulamayı indir, bir hesap aç ve ses kartını seç. Kulaklık takman yeterli.'],
  ['Birlikte çalacağın kişileri bul', 'Grubunu davet et ya da keşfet bölümünden türüne uygun bir topluluğa katıl.'],
  ['Ses kanalına gir ve çal', 'Bir ses kanalına gir; herkes aynı odada, kendi enstrümanıyla çalar.'],
];
const ISE_YARAR = ['Grup provası evden', 'Ders ve birebir çalışma', 'Jam ve doğaçlama', 'Şarkı yazımı ve demo kaydı', 'Topluluk ve konser'];
const ZORLANIR = [
  'Şehirler arası çok uzak mesafeler',
  'Zayıf mobil internet',
  'Kablosuz kulaklıklar',
  'Yankılı odada hoparlörden dinleme',
  'Dizüstünün dahili mikrofonu',
  'Aynı anda çok fazla görüntü',
];
const YOLLAR = [
  ['Sistem Sesi', 'Hızlı başlamak isteyenler için', 'Bilgisayarın kendi ses ayarlarıyla çalışır; kurulum gerektirmez.'],
  ['ASIO', 'Ses kartı olanlar için', 'Ses kartına doğrudan bağlanır; gecikme en aza iner.'],
  ['VST eklentisi', 'DAW kullananlar için', 'DAW’ın içindeki sesi olduğu gibi odaya taşır.'],
];
const SOZLUK = [
  ['Gecikme', 'Sesin senden çıkıp karşıya ulaşana kadar geçen süre.'],
  ['DAW', 'Kayıt ve düzenleme programı.'],
  ['VST', 'DAW’lara eklenen ses eklentisi biçimi.'],
  ['Ses kartı', 'Mikrofon ve enstrümanı bilgisayara bağlayan cihaz.'],
  ['ASIO', 'Ses kartıyla düşük gecikmeli konuşma yolu.'],
  ['Tampon', 'Sesin küçük parçalar halinde işlendiği ara bellek.'],
  ['Doğrudan dinleme', 'Kendi sesini gecikmesiz duymak.'],
  ['Eko iptali', 'Hoparlörden gelen sesin mikrofona geri dönmesini önler.'],
];
const REHBERLER = [
  ['/rehber/', 'Quvana Rehberi'],
  ['/rehber/nasil-kullanilir/', 'Adım adım kurulum'],
  ['/rehber/asio-nedir/', 'ASIO nedir'],
  ['/rehber/dusuk-gecikme/', 'Düşük gecikme'],
  ['/rehber/nasil-kullanilir/#vst', 'VST3 eklentisi'],
  ['/rehber/quvana-connect/', 'Quvana Connect'],
];

const KART = 'rounded-2xl border border-white/10 bg-white/[0.03] p-5';

// One card of the newcomers' section: a heading, an optional line above it (the step's number)
// or under it (who it is for), and its text.
function BilgiKarti({ baslik, ust, alt, metin, Kap = 'div', Baslik = 'h4', sinif = KART }: {
  baslik: string;
  ust?: string;
  alt?: string;
  metin: string;
  Kap?: 'div' | 'li';
  Baslik?: 'h3' | 'h4' | 'dt';
  sinif?: string;
}) {
  const Metin = Baslik === 'dt' ? 'dd' : 'p';
  return (
    <Kap className={sinif}>
      {ust && <span className="text-3xl font-black text-primary">{ust}</span>}
      <Baslik className={`${ust ? 'mt-2 ' : ''}font-bold text-white`}>{baslik}</Baslik>
      {alt && <p className="text-xs text-primary">{alt}</p>}
      <Metin className={`${ust ? 'mt-1 ' : alt ? 'mt-2 ' : ''}text-sm text-white/65`}>{metin}</Metin>
    </Kap>
  );
}

export function Nasil() {
  return (
    <section id="nasil" className="mx-auto max-w-5xl px-6 py-24 text-white/85">
      <p className="text-xs font-bold uppercase tracking-[0.25em] text-primary">Hiç duymadıysan buradan başla</p>
      <h2 className="tn-baslik mt-3 text-4xl font-black text-white">Quvana ne işe yarar?</h2>
      <p className="mt-5 max-w-3xl">
        Quvana, müzisyenlerin internet üzerinden aynı odadaymış gibi birlikte çalmasını sağlar. Sesin görüntülü konuşma
        uygulamalarındaki gibi sıkıştırılıp bekletilmez; ses kartından alınıp olabildiğince hızlı karşıya gönderilir.
      </p>
      <p className="mt-3 max-w-3xl">
        Etrafında grubunun topluluğu, mesajları, kayıt arşivi ve DAW’ın vardır; provadan kayda kadar her şey tek yerde kalır.
      </p>
      <ol className="mt-10 grid gap-4 md:grid-cols-3">
        {ADIMLAR.map(([b, m], i) => (
          <BilgiKarti key={b} Kap="li" Baslik="h3" ust={String(i + 1)} baslik={b} metin={m} />
        ))}
      </ol>
      <div className="mt-10 grid gap-4 md:grid-cols-2">
        {([['İşe yarar', ISE_YARAR], ['Zorlanır', ZORLANIR]] as const).map(([b, l]) => (
          <div key={b} className={KART}>
            <h3 className="font-bold text-white">{b}</h3>
            <ul className="mt-2 list-disc pl-5 text-sm text-white/70">
              {l.map((x) => (
                <li key={x}>{x}</li>
              ))}
            </ul>
          </div>
        ))}
      </div>
      <h3 className="mt-14 text-2xl font-black text-white">Sesin üç yolu</h3>
      <div className="mt-4 grid gap-4 md:grid-cols-3">
        {YOLLAR.map(([ad, kim, m]) => (
          <BilgiKarti key={ad} baslik={ad} alt={kim} metin={m} />
        ))}
      </div>
      <h3 className="mt-14 text-2xl font-black text-white">Birkaç kelime</h3>
      <dl className="mt-4 grid gap-3 md:grid-cols-2">
        {SOZLUK.map(([t, m]) => (
          <BilgiKarti key={t} Baslik="dt" sinif="rounded-xl bg-white/[0.03] px-4 py-3" baslik={t} metin={m} />
        ))}
      </dl>
      <h3 className="mt-14 text-2xl font-black text-white">Daha fazlası</h3>
      <div className="mt-4 flex flex-wrap gap-2">
        {REHBERLER.map(([yol, ad]) => (
          <a key={yol} href={yol} className="rounded-full border border-white/15 px-4 py-2 text-sm hover:border-primary">
            {ad}
          </a>
        ))}
      </div>
    </section>
  );
}

export function Fragman({ z }: { z: ZiyaretciDurumu }) {
  const video = useRef<HTMLVideoElement>(null);
  const [oynuyor, setOynuyor] = useState(false);
  const [sesli, setSesli] = useState(false);
  useEffect(() => {
    const v = video.current;
    if (!v || typeof IntersectionObserver !== 'function') return;
    const g = new IntersectionObserver(
      ([e]) => {
        if (e.intersectionRatio >= 0.35) {
          if (z.hafif || z.azHareket) return;
          v.preload = 'auto';
          void v.play().then(() => setOynuyor(true), () => undefined);
        } else if (!e.isIntersecting) {
          v.pause();
          setOynuyor(false);
        }
      },
      { threshold: [0, 0.35] },
    );
    g.observe(v);
    return () => g.disconnect();
  }, [z.hafif, z.azHareket]);
  const oynat = () => {
    const v = video.current;
    if (!v) return;
    if (v.paused) void v.play().then(() => setOynuyor(true), () => undefined);
    else {
      v.pause();
      setOynuyor(false);
    }
  };
  const sesDegistir = () => {
    const v = video.current;
    if (!v) return;
    v.muted = sesli;
    if (!sesli) {
      v.currentTime = 0;
      void v.play().then(() => setOynuyor(true), () => undefined);
    }
    setSesli(!sesli);
  };
  const dugme = 'rounded-full bg-white/10 px-4 py-2 text-sm font-semibold text-white hover:bg-white/20';
  return (
    <section className="mx-auto max-w-5xl px-6 py-20 text-center">
      <h2 className="tn-baslik text-4xl font-black text-white">Elli saniyede Quvana</h2>
      <video
        ref={video}
        className="mt-8 aspect-video w-full rounded-2xl border border-white/10 bg-black"
        src="/tanitim/fragman.mp4"
        poster="/tanitim/fragman-kapak.webp"
        muted
        loop
        playsInline
        preload="none"
      />
      <div className="mt-4 flex justify-center gap-3">
        <button type="button" className={dugme} onClick={oynat}>
          {oynuyor ? 'Durdur' : 'Oynat'}
        </button>
        <button type="button" className={dugme} onClick={sesDegistir}>
          {sesli ? 'Sesi Kapat' : 'Sesi Aç'}
        </button>
      </div>
    </section>
  );
}

const ENSTRUMANLAR: [string, string][] = [
  ['Gitar', '#f59e0b'],
  ['Davul', '#ef4444'],
  ['Bas', '#22c55e'],
  ['Vokal', '#ec4899'],
  ['Klavye', '#3b82f6'],
  ['Keman', '#a855f7'],
];

export function Enstrumanlar({ z }: { z: ZiyaretciDurumu }) {
  const satir = (ters: boolean, sure: number) => {
    const l = ters ? [...ENSTRUMANLAR].reverse() : ENSTRUMANLAR;
    const parca = [...l, ...l].map(([ad, renk], i) => (
      <span key={i} className="mx-6 text-[clamp(28px,5vw,64px)] font-black" style={{ color: renk }}>
        {ad}
      </span>
    ));
    return (
      <div className="overflow-hidden whitespace-nowrap">
        <div className="tn-kayan inline-block" style={{ animationDuration: `${sure}s`, animationDirection: ters ? 'reverse' : 'normal', animationPlayState: z.azHareket ? 'paused' : 'running' }}>
          {parca}
          {parca}
        </div>
      </div>
    );
  };
  return (
    <section className="py-16">
      {satir(false, 40)}
      {satir(true, 46)}
      <p className="mt-6 text-center text-white/70">Her enstrüman kendi kanalında, herkes aynı odada.</p>
    </section>
  );
}
