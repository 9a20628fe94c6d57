// The room's connection findings per peer for the views, read from the room's two-second tick.
import { useEffect, useRef, useState } from 'react';
import type { EsSonucu } from '../oda/teshis';

export { teshisGirdisi } from '../oda/odaTeshisTiki';

const TIK_MS = 2000;

export function useOdaTeshisi(oku: () => Record<string, EsSonucu>): Record<string, EsSonucu> {
  const [sonuc, setSonuc] = useState<Record<string, EsSonucu>>(oku);
  const g = useRef(oku);
  g.current = oku;
  useEffect(() => {
    const z = setInterval(() => setSonuc(g.current()), TIK_MS);
    return () => clearInterval(z);
  }, []);
  return sonuc;
}
