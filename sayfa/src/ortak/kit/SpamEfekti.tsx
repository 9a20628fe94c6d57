// The spam effect: the chat goes to static for a moment ("Cızz, ı ııı...") while the composer
// is locked. It plays while `isVisible` is on; when that goes off it fades out and then calls
// `onComplete`, which is when the caller lifts the lock.
import { useEffect, useRef, useState } from 'react';
import { Tv } from 'lucide-react';

export const SPAM_CIKIS_MS = 450;
const KARE_MS = 60; // the noise changes ~16 times a second; more only costs the CPU

type Faz = 'kapali' | 'acik' | 'cikis';

function gurultuCiz(c: HTMLCanvasElement): void {
  const g = c.getContext('2d');
  if (!g) return;
  const r = g.createImageData(c.width, c.height);
  const d = r.data;
  for (let i = 0; i < d.length; i += 4) {
    const v = (Math.random() * 255) | 0;
    d[i] = v;
    d[i + 1] = v;
    d[i + 2] = v;
    d[i + 3] = 255;
  }
  g.putImageData(r, 0, 0);
}

/** Shown while `isVisible`; switched off, an exit of `cikisMs` plays, then `onComplete`. */
export function useSpamFazi(isVisible: boolean, cikisMs: number, onComplete: () => void): Faz {
  const [faz, setFaz] = useState<Faz>(isVisible ? 'acik' : 'kapali');
  const bitince = useRef(onComplete);
  bitince.current = onComplete;

  useEffect(() => {
    if (isVisible) setFaz('acik');
    else setFaz((f) => (f === 'acik' ? 'cikis' : f));
  }, [isVisible]);

  useEffect(() => {
    if (faz !== 'cikis') return;
    const t = setTimeout(() => {
      setFaz('kapali');
      bitince.current();
    }, cikisMs);
    return () => clearTimeout(t);
  }, [faz, cikisMs]);
  return faz;
}

export function SpamEfekti({ isVisible, onComplete }: { isVisible: boolean; onComplete(): void }) {
  const faz = useSpamFazi(isVisible, SPAM_CIKIS_MS, onComplete);
  const tuval = useRef<HTMLCanvasElement>(null);

  // Fresh noise every few frames; a single still frame when motion is turned down.
  useEffect(() => {
    const c = tuval.current;
    if (faz === 'kapali' || !c) return;
    gurultuCiz(c);
    const sakin = document.documentElement.classList.contains('hafif-mod') || window.matchMedia?.('(prefers-reduced-motion: reduce)').matches;
    if (sakin) return;
    let son = 0;
    let kare = requestAnimationFrame(function ciz(t) {
      if (t - son >= KARE_MS) {
        son = t;
        gurultuCiz(c);
      }
      kare = requestAnimationFrame(ciz);
    });
    return () => cancelAnimationFrame(kare);
  }, [faz]);

  if (faz === 'kapali') return null;
  return (
    <div data-spam-efekti={faz} aria-hidden="true" className={`spam-efekti ${faz === 'cikis' ? 'spam-efekti-cikis' : ''}`}>
      <canvas ref={tuval} width={160} height={90} className="spam-efekti-gurultu" />
      <div className="spam-efekti-seritler" />
      <div className="spam-efekti-yazi">
        <Tv size={40} strokeWidth={1.5} />
        <span>Cızz, ı ııı...</span>
      </div>
    </div>
  );
}
