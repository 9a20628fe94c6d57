// The swatch fill of a colour preset: one colour, or a conic gradient of all of the preset's.
import { ISIK_ONAYARLARI } from '../etkinlik';

const rgb = (c: readonly number[]) => `rgb(${c[0]},${c[1]},${c[2]})`;

export function renkDolgusu(onayar: number): string {
  const r = (ISIK_ONAYARLARI[onayar] ?? ISIK_ONAYARLARI[0]).renkler;
  return r.length === 1 ? rgb(r[0]) : `conic-gradient(${[...r, r[0]].map(rgb).join(',')})`;
}

export const onayarAdi = (onayar: number): string => (ISIK_ONAYARLARI[onayar] ?? ISIK_ONAYARLARI[0]).ad;
export const RENK_SAYISI = ISIK_ONAYARLARI.length;
export const rgbMetni = rgb;
