// Where an anchored popover sits, as a pure function of the anchor and the viewport.

export const KENAR_PAYI = 8;

export type PopoverYonu = 'bottom' | 'top' | 'right';
export type PopoverHizasi = 'start' | 'end';

export interface Dikdortgen {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface PopoverKonumu {
  left: number;
  top?: number;
  bottom?: number;
  maxHeight: number;
}

export interface KonumGirdisi {
  capa: Dikdortgen;
  genislik: number; // popover width
  bosluk: number; // gap to the anchor
  yon: PopoverYonu;
  hiza: PopoverHizasi;
  ekranG: number;
  ekranY: number;
  icerikY?: number; // measured content height, once known
}

export function popoverKonumu(g: KonumGirdisi): PopoverKonumu {
  const m = KENAR_PAYI;
  const { capa, genislik, bosluk, ekranG, ekranY } = g;

  if (g.yon === 'right') {
    let left = capa.right + bosluk;
    if (left + genislik > ekranG - m) left = capa.left - genislik - bosluk;
    left = Math.max(m, left);
    let top = Math.min(capa.top, ekranY - m);
    if (g.icerikY != null && top + g.icerikY > ekranY - m) top = Math.max(m, ekranY - m - g.icerikY);
    return { left, top, maxHeight: ekranY - 2 * m };
  }

  let left = g.hiza === 'end' ? capa.right - genislik : capa.left;
  left = Math.min(Math.max(left, m), ekranG - genislik - m);
  left = Math.max(m, left); // a popover wider than the viewport still starts at the margin

  const ustte = (): PopoverKonumu => {
    const bottom = ekranY - capa.top + bosluk;
    return { left, bottom, maxHeight: ekranY - (bottom + m) };
  };
  if (g.yon === 'top') return ustte();

  const top = capa.bottom + bosluk;
  if (g.icerikY != null && top + g.icerikY > ekranY - m && capa.top > ekranY - capa.bottom) return ustte();
  return { left, top, maxHeight: ekranY - (top + m) };
}
