// The public card page (`?kart=<name>`): readable signed out, a copy taken at publishing.
import { useEffect, useRef, useState, type CSSProperties, type PointerEvent } from 'react';
import { Camera, Cloud, Disc3, Flame, Globe, Loader2, Music2, Play, type LucideIcon } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { adresler } from '../arka';
import { DEFAULT_AVATAR } from '../ortak/kit/marka';
import { ILETISIM_EPOSTASI } from '../giris/sozlesmeMetinleri';
import { BAGLANTI_SIRASI, BAGLANTI_TURLERI, kartTemasi, type BaglantiTuru, type KartKaydi } from '../ortak/uzak/kart';
import { EfektHalkasi } from './HypeBilesenleri';
import { seviyeBul, sonrakiSeviye } from './hype';
import { hypeToplami, kartiOku } from './profilKartiDeposu';
import '../stiller/profilKarti.css';

const SIMGELER: Record<BaglantiTuru, LucideIcon> = { spotify: Disc3, youtube: Play, instagram: Camera, soundcloud: Cloud, tiktok: Music2, site: Globe };

const azHareket = () =>
  document.documentElement.classList.contains('hafif-mod') || !!window.matchMedia?.('(prefers-reduced-motion: reduce)').matches;

/** The tilt for a pointer at (x, y) across the card, each from −0.5 to 0.5. */
export const egimDonusumu = (x: number, y: number) =>
  `perspective(900px) rotateX(${(-y * 7).toFixed(2)}deg) rotateY(${(x * 9).toFixed(2)}deg)`;

function YazilanMetin({ metin, sakin }: { metin: string; sakin: boolean }) {
  const [n, setN] = useState(sakin ? metin.length : 0);
  useEffect(() => {
    if (sakin) return setN(metin.length);
    setN(0);
    const z = setInterval(() => setN((i) => (i >= metin.length ? (clearInterval(z), i) : i + 1)), 28);
    return () => clearInterval(z);
  }, [metin, sakin]);
  const yaziyor = n < metin.length;
  return (
    <p data-kart-bio="" className="whitespace-pre-line text-sm leading-relaxed text-white/85">
      {metin.slice(0, n)}
      {yaziyor && <span className="pk-imlec" aria-hidden />}
    </p>
  );
}

export default function ProfilKartiSayfasi({ ad }: { ad: string }) {
  const { arka } = useUygulama();
  const [durum, setDurum] = useState<'okunuyor' | 'yok' | KartKaydi>('okunuyor');
  const [toplam, setToplam] = useState<number | null>(null);
  const [sakin] = useState(azHareket);
  const kart = useRef<HTMLDivElement>(null);

  useEffect(() => {
    let iptal = false;
    kartiOku(arka, ad)
      .then((k) => {
        if (iptal) return;
        if (!k) {
          document.title = 'Kart Bulunamadı · Quvana';
          return setDurum('yok');
        }
        document.title = `${k.ad} · Quvana`;
        setDurum(k);
        void hypeToplami(k.uid).then((t) => !iptal && setToplam(t));
      })
      .catch(() => !iptal && setDurum('yok'));
    return () => {
      iptal = true;
    };
  }, [arka, ad]);

  const tema = kartTemasi(typeof durum === 'object' ? durum.tema : '');
  const zemin: CSSProperties = { position: 'fixed', inset: 0, overflow: 'auto', background: tema.arka, color: 'white' };

  if (durum === 'okunuyor')
    return (
      <div style={zemin} className="flex items-center justify-center">
        <Loader2 aria-label="Yükleniyor" className="animate-spin text-white/60" size={32} />
      </div>
    );
  if (durum === 'yok')
    return (
      <div style={zemin} data-kart-yok="" className="flex flex-col items-center justify-center gap-3 p-6 text-center">
        <h1 className="text-2xl font-bold">Bu kart bulunamadı</h1>
        <p className="text-sm text-white/70">Kart kaldırılmış ya da adres yanlış yazılmış olabilir.</p>
        <a href={adresler.site} className="mt-2 rounded-full px-5 py-2 text-sm font-semibold text-black" style={{ background: tema.vurgu }}>
          Quvana'da Kendi Kartını Oluştur
        </a>
      </div>
    );

  const k = durum;
  const seviye = toplam === null ? seviyeBul(0) : seviyeBul(toplam);
  const sonraki = toplam === null ? null : sonrakiSeviye(toplam);
  const egil = (e: PointerEvent) => {
    const el = kart.current;
    if (sakin || e.pointerType !== 'mouse' || !el) return;
    const r = el.getBoundingClientRect();
    const x = Math.max(-0.5, Math.min(0.5, (e.clientX - r.left) / r.width - 0.5));
    const y = Math.max(-0.5, Math.min(0.5, (e.clientY - r.top) / r.height - 0.5));
    el.style.transform = egimDonusumu(x, y);
  };
  const birak = () => kart.current && (kart.current.style.transform = '');

  return (
    <div style={zemin} data-kart-sayfasi={ad} onPointerMove={egil} onPointerLeave={birak}
      className={`flex flex-col items-center justify-center gap-5 px-4 py-10 ${sakin ? 'pk-sakin' : ''}`}>
      <div className="pk-damla pk-damla-1" style={{ background: tema.vurgu + '33' }} />
      <div className="pk-damla pk-damla-2" style={{ background: tema.vurgu + '22' }} />
      <div ref={kart} data-kart="" className="relative w-full max-w-sm rounded-3xl border border-white/10 bg-black/40 p-7 text-center shadow-2xl backdrop-blur-md transition-transform duration-150">
        <div className="mb-4 flex justify-center">
          <EfektHalkasi efekt={k.efekt} seviye={seviye.seviye}>
            <img src={k.avatar || DEFAULT_AVATAR} alt={k.ad} referrerPolicy="no-referrer" className="h-28 w-28 rounded-full object-cover" />
          </EfektHalkasi>
        </div>
        <h1 className="text-2xl font-bold" style={{ textShadow: `0 0 24px ${tema.vurgu}66` }}>{k.ad}</h1>
        <p className="text-sm text-white/60">@{ad}</p>
        <div data-kart-hype="" className="mx-auto mt-4 inline-flex items-center gap-2 rounded-full border border-white/10 bg-white/5 px-4 py-1.5 text-sm">
          <Flame size={16} style={{ color: tema.vurgu }} />
          <span className="font-bold">{toplam ?? '–'}</span>
          <span className="text-white/70">Hype{seviye.seviye > 0 ? ` · ${seviye.ad}` : ''}</span>
        </div>
        {sonraki && <p className="mt-1 text-xs text-white/50">{sonraki.seviye.ad} seviyesine {sonraki.kalan} Hype</p>}
        {k.enstrumanlar.length > 0 && (
          <div className="mt-4 flex flex-wrap justify-center gap-1.5">
            {k.enstrumanlar.map((e) => (
              <span key={e} className="rounded-full border border-white/15 bg-white/5 px-2.5 py-0.5 text-xs">{e}</span>
            ))}
          </div>
        )}
        {k.bio && <div className="mt-4 text-left"><YazilanMetin metin={k.bio} sakin={sakin} /></div>}
        <div className="mt-5 space-y-2">
          {BAGLANTI_SIRASI.filter((t) => k.baglantilar[t]).map((t) => {
            const S = SIMGELER[t];
            return (
              <a key={t} data-kart-link={t} href={k.baglantilar[t]} target="_blank" rel="noopener noreferrer nofollow"
                className="flex w-full items-center gap-3 rounded-xl border border-white/10 bg-white/5 px-4 py-2.5 text-sm hover:bg-white/10">
                <S size={16} style={{ color: tema.vurgu }} />
                <span className="flex-1 text-left">{BAGLANTI_TURLERI[t].ad}</span>
                <span aria-hidden>→</span>
              </a>
            );
          })}
        </div>
      </div>
      <a href={adresler.site} className="relative text-xs text-white/60 hover:text-white">
        <span className="font-bold tracking-[0.4em]">QUVANA</span> · Müzisyenlerle birlikte çal
      </a>
      <a className="relative text-[11px] text-white/40 hover:text-white/70"
        href={`mailto:${ILETISIM_EPOSTASI}?subject=${encodeURIComponent(`İçerik Bildirimi: ${adresler.site}/?kart=${ad}`)}`}>
        Bu Kartı Bildir
      </a>
    </div>
  );
}
