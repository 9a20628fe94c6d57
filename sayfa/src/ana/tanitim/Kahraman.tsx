// The hero: a tunnel of four walls with endlessly running words, pulled towards the viewer
// as the page scrolls, until the logo at its far end shows.
import { useEffect, useRef, useState } from 'react';
import { MARKA_YOLU } from '../../ortak/kit/marka';
import { bolumIlerlemesi, kahramanKaresi, tunelGeometrisi } from './ziyaretci';
import type { ZiyaretciDurumu } from './ziyaretciDurumu';

type Satir = [metin: string, sure: number];
const DUVARLAR: Record<'ust' | 'alt' | 'sol' | 'sag', Satir[]> = {
  ust: [['AYNI ODADA', 46], ['AYNI ANDA', 38], ['AYNI ODADA', 52]],
  alt: [['BİRLİKTE ÇAL', 44], ['BİRLİKTE KAYDET', 36], ['BİRLİKTE ÇAL', 50]],
  sol: [['SENİN SESİN', 30], ['SENİN SESİN', 36]],
  sag: [['SENİN EKİBİN', 32], ['SENİN EKİBİN', 28]],
};

function Duvar({ satirlar, sabit }: { satirlar: Satir[]; sabit: boolean }) {
  return (
    <div className="flex h-full w-full flex-col justify-around overflow-hidden">
      {satirlar.map(([metin, sure], i) => {
        const parca = Array.from({ length: 4 }, () => `${metin} ·`).join(' ');
        return (
          <div key={i} className="tn-satir whitespace-nowrap text-[clamp(28px,6vh,64px)] font-black tracking-tight text-white/10">
            <span
              className="tn-kayan inline-block"
              style={{ animationDuration: `${sure}s`, animationDirection: i % 2 ? 'reverse' : 'normal', animationPlayState: sabit ? 'paused' : 'running' }}
            >
              {parca} {parca}
            </span>
          </div>
        );
      })}
    </div>
  );
}

export function Kahraman({ z, dugmeler }: { z: ZiyaretciDurumu; dugmeler: React.ReactNode }) {
  const kutu = useRef<HTMLElement>(null);
  const [olcu, setOlcu] = useState({ w: 1280, h: 720 });
  const [s, setS] = useState(0);
  useEffect(() => {
    let kare = 0;
    const guncelle = () => {
      kare = 0;
      const el = kutu.current;
      if (!el) return;
      const r = el.getBoundingClientRect();
      setOlcu({ w: innerWidth, h: innerHeight });
      setS(bolumIlerlemesi(r.top, r.height, innerHeight));
    };
    // at most once per animation frame
    const iste = () => {
      if (!kare) kare = requestAnimationFrame(guncelle);
    };
    guncelle();
    addEventListener('scroll', iste, { passive: true });
    addEventListener('resize', iste);
    return () => {
      removeEventListener('scroll', iste);
      removeEventListener('resize', iste);
      if (kare) cancelAnimationFrame(kare);
    };
  }, []);
  const g = tunelGeometrisi(olcu.w, olcu.h);
  const k = kahramanKaresi(g, s, z.hafif, z.azHareket);
  const duvar = 'absolute overflow-hidden border border-white/5 bg-[#0d0b16]';
  return (
    <section id="hero" ref={kutu} className="relative h-[220vh] bg-[#07060b]">
      <div className="sticky top-0 h-screen overflow-hidden" style={{ perspective: z.hafif ? undefined : `${g.p}px` }}>
        <div
          className="absolute inset-0"
          style={{ transformStyle: 'preserve-3d', transform: z.hafif ? undefined : `translateZ(${k.yaklasma}px)`, opacity: k.perde }}
          aria-hidden
        >
          <div className={duvar} style={{ left: 0, right: 0, top: 0, height: g.yanYukseklik, transformOrigin: 'top', transform: 'rotateX(-90deg) translateY(0)' }}>
            <Duvar satirlar={DUVARLAR.ust} sabit={z.azHareket} />
          </div>
          <div className={duvar} style={{ left: 0, right: 0, top: 0, height: '50%' }}>
            <Duvar satirlar={DUVARLAR.ust} sabit={z.azHareket} />
          </div>
          <div className={duvar} style={{ left: 0, right: 0, bottom: 0, height: '50%' }}>
            <Duvar satirlar={DUVARLAR.alt} sabit={z.azHareket} />
          </div>
          <div className={duvar} style={{ left: 0, top: '18%', bottom: '18%', width: '22%' }}>
            <Duvar satirlar={DUVARLAR.sol} sabit={z.azHareket} />
          </div>
          <div className={duvar} style={{ right: 0, top: '18%', bottom: '18%', width: '22%' }}>
            <Duvar satirlar={DUVARLAR.sag} sabit={z.azHareket} />
          </div>
          <div
            className="absolute left-1/2 top-1/2 flex items-center justify-center rounded-lg bg-[#050409] shadow-[0_0_80px_rgba(140,90,255,0.25)]"
            style={{ width: g.arkaEn, height: g.arkaBoy, transform: 'translate(-50%,-50%)' }}
          >
            <svg viewBox="21.4 21.4 396.3 396.3" width={Math.min(g.arkaEn, g.arkaBoy) * 0.4} style={{ opacity: k.logo }} className="text-primary">
              <path d={MARKA_YOLU} fill="currentColor" />
            </svg>
          </div>
        </div>
        <div
          className="absolute inset-0 flex flex-col items-center justify-center px-6 text-center"
          style={{ opacity: k.yaziOpakligi, transform: `scale(${k.olcek})`, pointerEvents: k.yaziOpakligi > 0.2 ? 'auto' : 'none' }}
        >
          <h1 className="tn-baslik text-[clamp(34px,7vw,92px)] font-black leading-[0.95] text-white">
            Müzisyenler için
            <br />
            <span className="text-primary">birlikte çalışma odası</span>
          </h1>
          <div className="mt-8 flex flex-wrap justify-center gap-3">{dugmeler}</div>
          <p className="mt-10 text-xs uppercase tracking-[0.3em] text-white/50">↓ içeri gir</p>
        </div>
      </div>
    </section>
  );
}
