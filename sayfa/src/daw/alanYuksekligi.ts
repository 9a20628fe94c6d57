// The DAW area fills the height down to the bottom bar, keeping a gap, never under 420 px.
import { useLayoutEffect, useState } from 'react';

export const DAW_EN_AZ = 420;
export const DAW_ALT_BOSLUK = 40;

export function useAlanYuksekligi(ref: React.RefObject<HTMLElement | null>, altCubuk: number): number {
  const [h, setH] = useState(DAW_EN_AZ);
  useLayoutEffect(() => {
    const olc = () => {
      const ust = ref.current?.getBoundingClientRect().top ?? 0;
      setH(Math.max(DAW_EN_AZ, window.innerHeight - altCubuk - DAW_ALT_BOSLUK - ust));
    };
    olc();
    window.addEventListener('resize', olc);
    return () => window.removeEventListener('resize', olc);
  }, [ref, altCubuk]);
  return h;
}
