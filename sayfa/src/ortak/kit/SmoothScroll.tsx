// Smooth wheel scrolling for the page and for every scroll container the wheel meets,
// all advanced by one shared animation-frame loop. Off while light mode is on.
import Lenis from 'lenis';
import { useEffect, useState, type ReactNode } from 'react';

const HAFIF_MOD_OLAYI = 'quvana-hafif-mod';
const HARIC = 'data-no-smooth-scroll';

export const yumusakAyarlar = {
  duration: 1.2,
  easing: (t: number) => Math.min(1, 1.001 - Math.pow(2, -10 * t)),
  orientation: 'vertical' as const,
  smoothWheel: true,
  autoRaf: false,
  prevent: (node: HTMLElement) => node.hasAttribute?.(HARIC) ?? false,
};

// Touchpads send small fractional pixel deltas: those stay native.
export function dokunmatikTekerlek(e: Pick<WheelEvent, 'deltaMode' | 'deltaY'>): boolean {
  return e.deltaMode === 0 && Math.abs(e.deltaY) < 50 && !Number.isInteger(e.deltaY);
}

const KAYAN = /^(auto|scroll|overlay)$/;

export function kaydirmaKabi(hedef: Element | null): HTMLElement | null {
  for (let el = hedef; el && el !== document.documentElement; el = el.parentElement) {
    if (!(el instanceof HTMLElement)) continue;
    if (el.dataset.slot === 'scroll-area-viewport') return el;
    const s = getComputedStyle(el);
    if (KAYAN.test(s.overflowY) && el.scrollHeight > el.clientHeight) return el;
    if (KAYAN.test(s.overflowX) && el.scrollWidth > el.clientWidth) return el;
  }
  return null;
}

function hafifModAcik(): boolean {
  return document.documentElement.classList.contains('hafif-mod');
}

interface Ornek {
  lenis: Lenis;
  g: number;
  y: number;
}

class YumusakKaydirma {
  private sayfa: Lenis;
  private kaplar = new Map<HTMLElement, Ornek>();
  private kare = 0;

  constructor() {
    this.sayfa = this.yeni();
    window.addEventListener('wheel', this.tekerlek, { capture: true, passive: true });
  }

  private yeni(wrapper?: HTMLElement, content?: Element): Lenis {
    const l = new Lenis({ ...yumusakAyarlar, wrapper, content });
    l.on('scroll', this.baslat);
    return l;
  }

  private tekerlek = (e: WheelEvent) => {
    if (e.ctrlKey || dokunmatikTekerlek(e)) return;
    const hedef = e.target instanceof Element ? e.target : null;
    if (hedef?.closest(`[${HARIC}]`)) return;
    for (const [kap, o] of this.kaplar) {
      if (!kap.isConnected) {
        o.lenis.destroy();
        this.kaplar.delete(kap);
      }
    }
    const kap = kaydirmaKabi(hedef);
    if (kap) {
      const var_ = this.kaplar.get(kap);
      if (var_) {
        if (var_.g !== kap.scrollWidth || var_.y !== kap.scrollHeight) {
          var_.lenis.resize();
          var_.g = kap.scrollWidth;
          var_.y = kap.scrollHeight;
        }
      } else if (kap.firstElementChild) {
        this.kaplar.set(kap, {
          lenis: this.yeni(kap, kap.firstElementChild),
          g: kap.scrollWidth,
          y: kap.scrollHeight,
        });
      }
    }
    this.baslat();
  };

  private baslat = () => {
    if (!this.kare) this.kare = requestAnimationFrame(this.adim);
  };

  private adim = (zaman: number) => {
    this.kare = 0;
    let suruyor = false;
    for (const l of [this.sayfa, ...[...this.kaplar.values()].map((o) => o.lenis)]) {
      l.raf(zaman);
      if (l.isScrolling) suruyor = true;
    }
    if (suruyor) this.baslat();
  };

  yokEt() {
    if (this.kare) cancelAnimationFrame(this.kare);
    this.kare = 0;
    window.removeEventListener('wheel', this.tekerlek, { capture: true });
    this.sayfa.destroy();
    for (const o of this.kaplar.values()) o.lenis.destroy();
    this.kaplar.clear();
  }
}

export function SmoothScroll({ children }: { children?: ReactNode }) {
  const [hafif, setHafif] = useState(hafifModAcik);
  useEffect(() => {
    const dinle = (e: Event) => setHafif(Boolean((e as CustomEvent<boolean>).detail));
    window.addEventListener(HAFIF_MOD_OLAYI, dinle);
    return () => window.removeEventListener(HAFIF_MOD_OLAYI, dinle);
  }, []);
  useEffect(() => {
    if (hafif) return;
    const k = new YumusakKaydirma();
    return () => k.yokEt();
  }, [hafif]);
  return <>{children}</>;
}
