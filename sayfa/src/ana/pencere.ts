// The desktop window kept in step with the page: its size against the work area, its
// background colour, and the theme on the root element.
import { useEffect, useRef } from 'react';
import { uygulamaSimgesiniGuncelle } from '../ortak/kit/simge';
import { zeminKaydet, zeminUygula, type ZeminFotografi } from '../ortak/kit/tema';
import type { KabukKoprusu as Kopru } from '../platform/kopru';

type Boyut = { width: number; height: number };

// True when a maximised window is more than 2 px smaller than the work area either way.
export function yenidenBuyutulmeli(ic: Boyut, alan: Boyut): boolean {
  return alan.width - ic.width > 2 || alan.height - ic.height > 2;
}

// "rgb(1, 2, 3)" / "rgba(1, 2, 3, 0.5)" as a quadruple; null when unreadable.
export function rgbaDortlu(css: string): [number, number, number, number] | null {
  const m = /^rgba?\(\s*([\d.]+)[,\s]+([\d.]+)[,\s]+([\d.]+)(?:[,\s/]+([\d.]+%?))?\s*\)$/.exec(css.trim());
  if (!m) return null;
  const a = m[4] === undefined ? 1 : m[4].endsWith('%') ? parseFloat(m[4]) / 100 : parseFloat(m[4]);
  return [Math.round(+m[1]), Math.round(+m[2]), Math.round(+m[3]), Math.round(a * 255)];
}

// The first fully opaque background from the element at the bottom centre up to the body.
export function sayfaArkaPlani(): [number, number, number, number] | null {
  let el: Element | null = document.elementFromPoint(innerWidth / 2, innerHeight - 1);
  while (el && el !== document.documentElement) {
    const d = rgbaDortlu(getComputedStyle(el).backgroundColor);
    if (d && d[3] === 255) return d;
    if (el === document.body) break;
    el = el.parentElement;
  }
  const yedek = document.createElement('div');
  yedek.style.background = 'hsl(var(--background))';
  document.body.appendChild(yedek);
  const d = rgbaDortlu(getComputedStyle(yedek).backgroundColor);
  yedek.remove();
  return d;
}

const uyar = (e: unknown) => console.error('[pencere] pencere izni eksik olabilir:', e);

// Once, 600 ms after mount: a maximised window smaller than its work area is re-maximised.
export function usePencereOlcumu(kopru: Kopru | null | undefined, acik: boolean) {
  useEffect(() => {
    if (!acik || !kopru) return;
    let bitti = false;
    const z = setTimeout(async () => {
      try {
        const ekran = (await kopru.invoke('plugin:window|current_monitor', {})) as { workArea?: { size?: Boyut } } | null;
        const buyuk = await kopru.invoke('plugin:window|is_maximized', {});
        const alan = ekran?.workArea?.size;
        if (!buyuk || !alan) return;
        const ic = (await kopru.invoke('plugin:window|inner_size', {})) as Boyut;
        console.log(`>>> [pencere] olcum: ic ${ic.width}x${ic.height}, alan ${alan.width}x${alan.height}`);
        if (!yenidenBuyutulmeli(ic, alan)) return;
        console.warn('>>> [pencere] icerik calisma alanindan kucuk, yeniden buyutuluyor:', alan.width - ic.width, alan.height - ic.height);
        await kopru.invoke('plugin:window|unmaximize', {});
        await new Promise((r) => setTimeout(r, 120));
        if (!bitti) await kopru.invoke('plugin:window|maximize', {});
      } catch (e) {
        uyar(e);
      }
    }, 600);
    return () => {
      bitti = true;
      clearTimeout(z);
    };
  }, [kopru, acik]);
}

// The window's own background follows the page, so a resize never flashes another colour.
export function useArkaPlanEsitleme(kopru: Kopru | null | undefined, acik: boolean) {
  useEffect(() => {
    if (!acik || !kopru) return;
    let son = '';
    const esitle = () => {
      const d = sayfaArkaPlani();
      if (!d || d.join(',') === son) return;
      const metin = d.join(',');
      son = metin;
      kopru.invoke('plugin:window|set_background_color', { color: d }).catch((e: unknown) => {
        son = ''; // the next change tries again
        uyar(e);
      });
    };
    esitle();
    const g = new MutationObserver(esitle);
    g.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme', 'style'] });
    return () => g.disconnect();
  }, [kopru, acik]);
}

export const TEMA_GECISI = 'tema-gecisi';

// The profile's theme on the root element; later changes fade over 700 ms.
export function useTema(tema: string | undefined) {
  const ilk = useRef(true);
  useEffect(() => {
    if (!tema) return;
    const kok = document.documentElement;
    if (ilk.current) {
      ilk.current = false;
      kok.dataset.theme = tema;
      uygulamaSimgesiniGuncelle(tema);
      return;
    }
    if (kok.dataset.theme === tema) return;
    uygulamaSimgesiniGuncelle(tema);
    kok.classList.add(TEMA_GECISI);
    kok.dataset.theme = tema;
    const z = setTimeout(() => kok.classList.remove(TEMA_GECISI), 700);
    return () => clearTimeout(z);
  }, [tema]);
}

// The profile's background on the root element and in storage for the next start, whenever
// the profile's choice changes.
export function useZemin(zemin: string | undefined, foto: ZeminFotografi | null | undefined) {
  const fotoMetni = foto ? JSON.stringify(foto) : '';
  useEffect(() => {
    if (zemin === undefined) return;
    const f = fotoMetni ? (JSON.parse(fotoMetni) as ZeminFotografi) : null;
    zeminUygula(zemin, f);
    zeminKaydet(zemin, f);
  }, [zemin, fotoMetni]);
}
