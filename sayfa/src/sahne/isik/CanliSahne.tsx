// The console's live view: the renderer's stage capture in a 2:1 box and the eight fixture lamps,
// both redrawn every frame (at most 30 a second in light mode) from the current light state.
import { useEffect, useRef, type RefObject } from 'react';
import { canliEkranGoruntusu } from '../../mekan';
import { hafifModAcik } from '../../ortak/kit/hafifMod';
import type { IsikDurumu } from '../etkinlik';
import { lamba } from './fikstur';

const HAFIF_KARE_MS = 1000 / 30;

export function useCanliSahne(isik: RefObject<IsikDurumu>) {
  const tuval = useRef<HTMLCanvasElement>(null);
  const lambalar = useRef<(HTMLDivElement | null)[]>([]);
  useEffect(() => {
    let istek = 0;
    let son = -Infinity;
    const kare = (simdi: number) => {
      istek = requestAnimationFrame(kare);
      if (hafifModAcik() && simdi - son < HAFIF_KARE_MS) return;
      son = simdi;
      const d = isik.current;
      lambalar.current.forEach((el, k) => {
        if (!el || !d) return;
        const l = lamba(d, k, simdi);
        const [r, g, b] = l.renk;
        el.dataset.yanik = l.yanik ? '1' : '0';
        el.style.background = l.yanik ? `rgba(${r},${g},${b},${l.parlaklik.toFixed(3)})` : '#111';
        el.style.boxShadow = l.parilti ? `0 0 ${Math.round(6 + 14 * l.parlaklik)}px rgba(${r},${g},${b},${l.parlaklik.toFixed(3)})` : 'none';
      });
      const c = tuval.current;
      const g = canliEkranGoruntusu();
      const ctx = c?.getContext('2d');
      if (!c || !ctx) return;
      if (!g) {
        ctx.fillStyle = '#000';
        ctx.fillRect(0, 0, c.width, c.height);
        return;
      }
      ctx.drawImage(g.tuval, 0, 0, g.w, g.h, 0, 0, c.width, c.height);
    };
    istek = requestAnimationFrame(kare);
    return () => cancelAnimationFrame(istek);
  }, [isik]);
  return { tuval, lambalar };
}
