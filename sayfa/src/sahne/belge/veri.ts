// The data record as the document takes it from the host: lists of objects with text ids; the
// host has already clamped every field.
import type { Veri } from '../mod/veriKaydi';

export const LISTELER = ['odalar', 'topluluklar', 'parcalar', 'arkadaslar', 'kesfet'] as const;
export type Liste = (typeof LISTELER)[number];
export const BOS: Veri = { odalar: [], topluluklar: [], parcalar: [], arkadaslar: [], kesfet: [] };

const nesneler = <T>(x: unknown): T[] =>
  Array.isArray(x) ? (x.filter((o) => !!o && typeof o === 'object' && typeof (o as { id?: unknown }).id === 'string') as T[]) : [];

export function veriOku(v: unknown): Veri | null {
  if (!v || typeof v !== 'object') return null;
  const x = v as Record<Liste, unknown>;
  return { odalar: nesneler(x.odalar), topluluklar: nesneler(x.topluluklar), parcalar: nesneler(x.parcalar), arkadaslar: nesneler(x.arkadaslar), kesfet: nesneler(x.kesfet) };
}

export const RENK_VARSAYILAN: [string, string] = ['#f5a524', '#7a2e12'];
export const renkGecerli = (x: unknown): [string, string] =>
  Array.isArray(x) && x.length === 2 && x.every((c) => typeof c === 'string' && /^#[0-9a-f]{6}$/i.test(c)) ? [x[0], x[1]] : RENK_VARSAYILAN;
