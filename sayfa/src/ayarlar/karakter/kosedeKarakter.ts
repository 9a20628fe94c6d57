// The companion in its corner: when its place is the corner an animator runs on the stage,
// wearing the worn set, and the place is written again every 10 s and on page hide.
import { useEffect, useRef, useState, type RefObject } from 'react';
import { karakterCanlandir, type Canlandirici, type Kiyafet } from '../../copadam';
import { devirAl, devirBirak } from '../../copadam/devir';
import { YER_ANAHTARI, YER_OLAYI, yerOku, yerYaz } from '../../copadam/karakterAyarlari';

const YER_YAZ_MS = 10_000;

export function useKosedeKarakter(sahne: RefObject<HTMLDivElement | null>, kiyafet: Kiyafet): boolean {
  const [yer, setYer] = useState(() => yerOku());
  const api = useRef<Canlandirici | null>(null);
  useEffect(() => {
    const oku = () => setYer(yerOku());
    const depo = (e: StorageEvent) => e.key === YER_ANAHTARI && oku();
    window.addEventListener(YER_OLAYI, oku);
    window.addEventListener('storage', depo);
    return () => {
      window.removeEventListener(YER_OLAYI, oku);
      window.removeEventListener('storage', depo);
    };
  }, []);
  const burada = yer?.tur === 'kose';
  const tohum = yer?.tohum;

  useEffect(() => {
    const kap = sahne.current;
    if (!burada || !kap) return;
    const d = devirAl();
    const a = karakterCanlandir({
      kap, boy: 128, kaynama: true, imlecTakip: true, tutulabilir: true, renk: 'currentColor', kiyafet, tohum, calgiIstegi: 2.4,
      baslangic: d ? { ruh: d.ruh, calgi: d.calgi } : undefined,
    });
    api.current = a;
    const yaz = () => {
      const y = yerOku();
      if (y?.tur === 'kose') yerYaz({ ...y, t: Date.now() });
    };
    const gizlen = () => document.visibilityState === 'hidden' && yaz();
    const t = setInterval(yaz, YER_YAZ_MS);
    document.addEventListener('visibilitychange', gizlen);
    window.addEventListener('pagehide', yaz);
    return () => {
      clearInterval(t);
      document.removeEventListener('visibilitychange', gizlen);
      window.removeEventListener('pagehide', yaz);
      devirBirak({ ruh: a.ruh(), calgi: null });
      api.current = null;
      a.dur();
    };
    // the worn set is passed on below without re-creating it
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [burada, tohum]);
  useEffect(() => api.current?.ayarla({ kiyafet }), [kiyafet]);
  return burada;
}
