// The timeline's view: the zoom (kept above the fitting floor, by Ctrl+wheel or over the ruler
// about the pointer), the visible width and scroll, and screen positions to times and tracks.
import { useEffect, useLayoutEffect, useRef, useState, type MutableRefObject } from 'react';
import { BASLANGIC_ZOOMU, EN_BUYUK_ZOOM, IZ_BASLIGI, SERIT, tekerlekZoomu, zamanCizgisiUzunlugu, zoomTabani } from './duzenleyici';
import { sinirla, type Proje } from './model';
import { projeSonu } from './klipler';

export function useDawGorunumu(proje: Proje, projeRef: MutableRefObject<Proje>) {
  const [zoom, setZoom] = useState(BASLANGIC_ZOOMU);
  const [genislik, setGenislik] = useState(0);
  const [kaydirma, setKaydirma] = useState(0);
  const kap = useRef<HTMLDivElement>(null);
  const cetvelRef = useRef<HTMLDivElement>(null);
  const seritlerRef = useRef<HTMLDivElement>(null);
  const hedefKaydirma = useRef<number | null>(null);
  const son = projeSonu(proje);
  const uzunluk = zamanCizgisiUzunlugu(son);
  const taban = zoomTabani(son, genislik);
  useLayoutEffect(() => {
    const el = kap.current;
    if (!el) return;
    const olc = () => setGenislik(Math.max(0, el.clientWidth - IZ_BASLIGI));
    olc();
    const g = new ResizeObserver(olc);
    g.observe(el);
    return () => g.disconnect();
  }, []);
  useEffect(() => setZoom((z) => sinirla(z, taban, EN_BUYUK_ZOOM)), [taban]);
  useLayoutEffect(() => {
    if (hedefKaydirma.current !== null && kap.current) {
      kap.current.scrollLeft = hedefKaydirma.current;
      hedefKaydirma.current = null;
    }
  }, [zoom]);
  useEffect(() => {
    const el = kap.current;
    if (!el) return;
    const tekerlek = (e: WheelEvent) => {
      const cetvelde = !!cetvelRef.current?.contains(e.target as Node);
      if (!(e.ctrlKey || e.metaKey) && !cetvelde) return;
      e.preventDefault();
      const x = e.clientX - el.getBoundingClientRect().left - IZ_BASLIGI;
      setZoom((z) => {
        const r = tekerlekZoomu(z, e.deltaY, zoomTabani(projeSonu(projeRef.current), el.clientWidth - IZ_BASLIGI), x, el.scrollLeft);
        hedefKaydirma.current = r.kaydirma;
        return r.zoom;
      });
    };
    el.addEventListener('wheel', tekerlek, { passive: false });
    return () => el.removeEventListener('wheel', tekerlek);
  }, []);

  const zamanAl = (clientX: number) => {
    const r = seritlerRef.current?.getBoundingClientRect();
    return r ? Math.max(0, (clientX - r.left) / zoom) : 0;
  };
  const izAl = (clientY: number) => {
    const r = seritlerRef.current?.getBoundingClientRect();
    if (!r) return undefined;
    const i = Math.floor((clientY - r.top) / SERIT);
    return projeRef.current.izler[sinirla(i, 0, projeRef.current.izler.length - 1)]?.id;
  };
  return { zoom, setZoom, genislik, kaydirma, setKaydirma, kap, cetvelRef, seritlerRef, son, uzunluk, taban, zamanAl, izAl };
}
