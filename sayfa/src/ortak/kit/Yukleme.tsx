// The two loading visuals: the start-up splash and the inline loader.
import { useEffect, useRef, useState } from 'react';
import { MARKA_YOLU } from '../kit/marka';

function ParcaliLogo({ bitiyor }: { bitiyor: boolean }) {
  return (
    <svg viewBox="21.4 21.4 396.3 396.3" width={72} height={72} aria-hidden="true" className={bitiyor ? 'scale-110 transition-transform' : ''}>
      <clipPath id="ust-yari">
        <rect x="0" y="0" width="440" height="200" />
      </clipPath>
      <clipPath id="alt-yari">
        <rect x="0" y="240" width="440" height="200" />
      </clipPath>
      <g className="yukleme-ust" clipPath="url(#ust-yari)">
        <path d={MARKA_YOLU} fill="currentColor" />
      </g>
      <path d="M120 219.5c20-30 40-30 60 0s40 30 60 0 40-30 60 0" fill="none" stroke="currentColor" strokeWidth={18} />
      <g className="yukleme-alt" clipPath="url(#alt-yari)">
        <path d={MARKA_YOLU} fill="currentColor" />
      </g>
    </svg>
  );
}

export const SPLASH_BITIS_MS = 680;

export function Splash({ ready, onDone, label }: { ready: boolean; onDone?: () => void; label?: string }) {
  const [bitiyor, setBitiyor] = useState(false);
  const cagrildi = useRef(false);
  useEffect(() => {
    if (!ready || cagrildi.current) return;
    cagrildi.current = true;
    setBitiyor(true);
    const z = setTimeout(() => onDone?.(), SPLASH_BITIS_MS);
    return () => clearTimeout(z);
  }, [ready, onDone]);
  return (
    // below the window's title bar when one is shown
    <div data-acilis-ekrani="" className="fixed inset-x-0 bottom-0 z-[9000] flex flex-col items-center justify-center gap-3 bg-background text-primary" style={{ top: 'var(--titlebar-h, 0px)' }}>
      <ParcaliLogo bitiyor={bitiyor} />
      <div className="flex items-center gap-2 text-foreground">
        <span className="text-lg font-semibold">Quvana Studio</span>
        <span className="rounded bg-primary/20 px-1.5 text-[10px] font-bold uppercase text-primary">beta</span>
      </div>
      <span className={`text-sm text-muted-foreground transition-opacity ${bitiyor ? 'opacity-0' : 'opacity-100'}`}>
        {label ?? 'Ses köprüsü yükleniyor…'}
      </span>
    </div>
  );
}

export function InlineLoader({ label = 'Yükleniyor…', minHeight = 180 }: { label?: string; minHeight?: number }) {
  return (
    <div role="status" aria-live="polite" className="flex flex-col items-center justify-center gap-2 text-primary" style={{ minHeight }}>
      <svg viewBox="21.4 21.4 396.3 396.3" width={40} height={40} aria-hidden="true">
        <path d={MARKA_YOLU} fill="currentColor" />
      </svg>
      <span className="text-sm text-muted-foreground">{label}</span>
    </div>
  );
}
