// Layout hooks: fill the remaining height of a scroll container; keep a chat at its bottom.
// Timers that end with the component.
import { useCallback, useEffect, useLayoutEffect, useRef, type RefObject } from 'react';

const KAYAN = /^(auto|scroll|overlay)$/;

export function kayanAta(el: HTMLElement): HTMLElement {
  for (let p = el.parentElement; p; p = p.parentElement) {
    if (KAYAN.test(getComputedStyle(p).overflowY)) return p;
  }
  return (document.scrollingElement as HTMLElement | null) ?? document.documentElement;
}

export interface FillHeightSecenekleri {
  bottomSelector?: string;
  bottomGap?: number;
  minimum?: number;
  enabled?: boolean;
}

// Height for the element: what is visible of the container below the element's top, less a footer.
export function doldurmaYuksekligi(o: {
  kapGorunur: number;
  ogeUst: number; // element top inside the container's content
  altYukseklik: number;
  altBosluk: number;
  minimum: number;
}): number {
  return Math.max(o.minimum, Math.floor(o.kapGorunur - o.ogeUst - (o.altYukseklik + o.altBosluk)));
}

export function useFillHeight(
  oge: RefObject<HTMLElement | null>,
  { bottomSelector, bottomGap = 0, minimum = 420, enabled = true }: FillHeightSecenekleri = {},
): void {
  const son = useRef<number | null>(null);
  useLayoutEffect(() => {
    const el = oge.current;
    if (!el) return;
    if (!enabled) {
      el.style.removeProperty('height');
      son.current = null;
      return;
    }
    const kap = kayanAta(el);
    const hesapla = () => {
      const kapR = kap.getBoundingClientRect();
      const elR = el.getBoundingClientRect();
      const alt = bottomSelector ? document.querySelector<HTMLElement>(bottomSelector) : null;
      const kokMu = kap === document.scrollingElement || kap === document.documentElement;
      const y = doldurmaYuksekligi({
        kapGorunur: kokMu ? window.innerHeight : kap.clientHeight,
        ogeUst: kokMu ? elR.top : elR.top - kapR.top,
        altYukseklik: alt?.getBoundingClientRect().height ?? 0,
        altBosluk: bottomGap,
        minimum,
      });
      if (son.current == null || Math.abs(y - son.current) >= 2) {
        son.current = y;
        el.style.height = `${y}px`;
      }
    };
    hesapla();
    const gozcu = new ResizeObserver(hesapla);
    gozcu.observe(kap);
    if (kap.firstElementChild) gozcu.observe(kap.firstElementChild);
    window.addEventListener('resize', hesapla);
    return () => {
      gozcu.disconnect();
      window.removeEventListener('resize', hesapla);
      el.style.removeProperty('height');
      son.current = null;
    };
  }, [oge, bottomSelector, bottomGap, minimum, enabled]);
}

export const ALTTA_ESIGI = 80;

export interface ChatScrollSecenekleri {
  messageCount: number;
  chatPath: string;
  lastIsMine: boolean;
}

export function useChatScroll({ messageCount, chatPath, lastIsMine }: ChatScrollSecenekleri) {
  const kok = useRef<HTMLDivElement | null>(null);
  const altta = useRef(true);
  const sonYukseklik = useRef(0);
  const sonSayi = useRef(messageCount);

  const gorunum = () => kok.current?.querySelector<HTMLElement>('[data-slot="scroll-area-viewport"]') ?? null;

  const scrollToBottom = useCallback(() => {
    const git = () => {
      const v = gorunum();
      if (v) v.scrollTop = v.scrollHeight;
    };
    git();
    requestAnimationFrame(() => {
      git();
      requestAnimationFrame(git);
    });
  }, []);

  // Track whether the view is at its bottom, and follow growth while it is.
  useEffect(() => {
    const v = gorunum();
    if (!v) return;
    const kaydir = () => {
      altta.current = v.scrollHeight - v.scrollTop - v.clientHeight <= ALTTA_ESIGI;
    };
    v.addEventListener('scroll', kaydir, { passive: true });
    sonYukseklik.current = v.scrollHeight;
    const gozcu = new ResizeObserver(() => {
      if (v.scrollHeight > sonYukseklik.current && altta.current) v.scrollTop = v.scrollHeight;
      sonYukseklik.current = v.scrollHeight;
    });
    if (v.firstElementChild) gozcu.observe(v.firstElementChild);
    return () => {
      v.removeEventListener('scroll', kaydir);
      gozcu.disconnect();
    };
  }, [chatPath]);

  useEffect(() => {
    scrollToBottom();
  }, [chatPath, scrollToBottom]);

  useLayoutEffect(() => {
    if (messageCount === sonSayi.current) return;
    sonSayi.current = messageCount;
    const v = gorunum();
    if (!v) return;
    const buyume = v.scrollHeight - sonYukseklik.current;
    const uzaklik = v.scrollHeight - v.scrollTop - v.clientHeight - buyume;
    sonYukseklik.current = v.scrollHeight;
    if (lastIsMine || uzaklik <= ALTTA_ESIGI) scrollToBottom();
  }, [messageCount, lastIsMine, scrollToBottom]);

  return { rootRef: kok, scrollToBottom };
}

/** While `acik`, a pointer press outside `kok` or Escape calls `kapat` (menus, small popovers). */
export function useDisaridaKapat(acik: boolean, kok: RefObject<HTMLElement | null>, kapat: () => void) {
  const son = useRef(kapat);
  son.current = kapat;
  useEffect(() => {
    if (!acik) return;
    const disari = (e: PointerEvent) => {
      if (!kok.current?.contains(e.target as Node)) son.current();
    };
    const kacis = (e: KeyboardEvent) => {
      if (e.key === 'Escape') son.current();
    };
    document.addEventListener('pointerdown', disari, true);
    document.addEventListener('keydown', kacis);
    return () => {
      document.removeEventListener('pointerdown', disari, true);
      document.removeEventListener('keydown', kacis);
    };
  }, [acik, kok]);
}

// `sonra(fn, ms)`: runs `fn` after `ms` unless the component has gone by then
// (also when it is asked for after an await that outlived the component).
export function useSonra(): (fn: () => void, ms: number) => void {
  const durum = useRef({ sayaclar: new Set<ReturnType<typeof setTimeout>>(), gitti: false });
  useEffect(() => {
    const d = durum.current;
    d.gitti = false;
    return () => {
      d.gitti = true;
      for (const t of d.sayaclar) clearTimeout(t);
      d.sayaclar.clear();
    };
  }, []);
  return useCallback((fn: () => void, ms: number) => {
    const d = durum.current;
    if (d.gitti) return;
    const t = setTimeout(() => {
      d.sayaclar.delete(t);
      fn();
    }, ms);
    d.sayaclar.add(t);
  }, []);
}
