// The full-screen frame both desks share: title, help line, close button, the board area
// measured for the whole-number enlargement, and the footer. Escape closes the desk.
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { hafifModAcik } from '../../ortak/kit/hafifMod';
import { kareZamani, type Boyut } from './olcek';

export interface MasaCercevesiOzellikleri {
  baslik: string;
  yardim: ReactNode;
  alt: string;
  /** Escape or the close button; the desk lets go of what it holds first. */
  kapat(): void;
  veri: string;
  children(alan: Boyut): ReactNode;
}

export function MasaCercevesi(p: MasaCercevesiOzellikleri) {
  const kok = useRef<HTMLDivElement>(null);
  const [alan, setAlan] = useState<Boyut>({ w: 0, h: 0 });
  const kapat = useRef(p.kapat);
  kapat.current = p.kapat;

  useLayoutEffect(() => {
    const el = kok.current;
    if (!el) return;
    const olc = () => setAlan({ w: el.clientWidth, h: el.clientHeight });
    olc();
    if (typeof ResizeObserver === 'undefined') {
      window.addEventListener('resize', olc);
      return () => window.removeEventListener('resize', olc);
    }
    const g = new ResizeObserver(olc);
    g.observe(el);
    return () => g.disconnect();
  }, []);

  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.preventDefault();
      kapat.current();
    };
    window.addEventListener('keydown', tus);
    return () => window.removeEventListener('keydown', tus);
  }, []);

  return (
    <div ref={kok} role="dialog" aria-label={p.baslik} {...{ [`data-${p.veri}`]: '' }}
      className="fixed inset-0 z-50 flex flex-col items-center bg-[#101015]/95 px-3 py-2 text-[#e8e8f0]">
      <div className="flex w-full items-start gap-3">
        <div className="min-w-0 flex-1">
          <h2 className="font-mono text-base font-bold tracking-wide">{p.baslik}</h2>
          <div className="text-xs text-[#9a9aa6]">{p.yardim}</div>
        </div>
        <button type="button" title="Kapat (Esc)" aria-label="Kapat (Esc)" onClick={() => kapat.current()}
          className="rounded border border-white/15 px-2 py-0.5 font-mono text-sm hover:bg-white/10">✕</button>
      </div>
      <div className="flex min-h-0 w-full flex-1 items-center justify-center">{p.children(alan)}</div>
      <p className="text-center text-[11px] text-[#9a9aa6]">{p.alt}</p>
    </div>
  );
}

/** Calls `ciz` with the time on every display frame (at most `hafifFps` a second in light mode). */
export function useKareDongusu(ciz: (zaman: number) => void, hafifFps: number): void {
  const f = useRef(ciz);
  f.current = ciz;
  useEffect(() => {
    let son = -Infinity;
    let istek = 0;
    const kare = (t: number) => {
      if (kareZamani(t, son, hafifModAcik(), hafifFps)) {
        son = t;
        f.current(t);
      }
      istek = requestAnimationFrame(kare);
    };
    f.current(performance.now());
    istek = requestAnimationFrame(kare);
    return () => cancelAnimationFrame(istek);
  }, [hafifFps]);
}
