// The frame loop every game runs while open, and the stored records they keep.
import { useEffect, useRef } from 'react';

/** Calls `kare` with the seconds since the last frame (at most 0.1 s) on every animation frame. */
export function useKareDongusu(kare: (saniye: number, simdi: number) => void): void {
  const ref = useRef(kare);
  ref.current = kare;
  useEffect(() => {
    let once = performance.now();
    let istek = 0;
    const dongu = (simdi: number) => {
      ref.current(Math.min(0.1, Math.max(0, (simdi - once) / 1000)), simdi);
      once = simdi;
      istek = requestAnimationFrame(dongu);
    };
    istek = requestAnimationFrame(dongu);
    return () => cancelAnimationFrame(istek);
  }, []);
}

export function rekorOku(anahtar: string): number | null {
  const v = Number(localStorage.getItem(anahtar) ?? NaN);
  return Number.isFinite(v) ? v : null;
}

export function rekorYaz(anahtar: string, v: number): void {
  localStorage.setItem(anahtar, String(v));
}
