// The user's personal idea recordings as the profile lists them.
export interface Fikir {
  id: string;
  baslik: string;
  url: string;
  sure: string;
  etiket: string;
  at: number;
}

const metin = (v: unknown) => (typeof v === 'string' ? v : '');

// Entries with an id, an address and a time, newest first; the rest are not shown.
export function fikirleriSirala(ham: unknown[]): Fikir[] {
  const liste: Fikir[] = [];
  for (const f of ham) {
    if (!f || typeof f !== 'object') continue;
    const o = f as Record<string, unknown>;
    if (typeof o.id !== 'string' || !o.id || typeof o.url !== 'string' || !o.url) continue;
    if (typeof o.at !== 'number' || !Number.isFinite(o.at)) continue;
    liste.push({ id: o.id, baslik: metin(o.baslik), url: o.url, sure: metin(o.sure), etiket: metin(o.etiket), at: o.at });
  }
  return liste.sort((x, y) => y.at - x.at);
}

// The stored list without the idea; entries the profile does not show stay as they were.
export function fikriCikar(ham: unknown[], id: string): unknown[] {
  return ham.filter((f) => (f as { id?: unknown } | null)?.id !== id);
}
