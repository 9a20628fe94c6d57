// Comparing stored values as the rules do: equality, the ids a list or map holds, which ids
// changed, and whether a list, map or number only grew (as quvana-sunucu's kurallar.cpp).
const nesne = (v: unknown): v is Record<string, unknown> => v !== null && typeof v === 'object' && !Array.isArray(v);

export function esit(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (Array.isArray(a) || Array.isArray(b)) {
    return Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((x, i) => esit(x, b[i]));
  }
  if (!nesne(a) || !nesne(b)) return false;
  const ka = Object.keys(a), kb = Object.keys(b);
  return ka.length === kb.length && ka.every((k) => k in b && esit(a[k], b[k]));
}
// The ids of a list (its text items) or a map (its keys, with their values).
export function kimlikler(v: unknown): Map<string, unknown> {
  const c = new Map<string, unknown>();
  if (Array.isArray(v)) for (const x of v) if (typeof x === 'string') c.set(x, true);
  if (nesne(v)) for (const [k, x] of Object.entries(v)) c.set(k, x);
  return c;
}
const tur = (v: unknown) => (v === null ? 'yok' : Array.isArray(v) ? 'liste' : typeof v);
export function degisenler(a: unknown, b: unknown): Set<string> {
  const x = kimlikler(a), y = kimlikler(b);
  const c = new Set<string>();
  for (const [id, v] of x) if (!y.has(id) || !esit(y.get(id), v)) c.add(id);
  for (const id of y.keys()) if (!x.has(id)) c.add(id);
  if (tur(a) !== tur(b) && a !== null && b !== null) for (const id of [...x.keys(), ...y.keys()]) c.add(id);
  return c;
}
export function buyur(kucuk: unknown, buyuk: unknown): boolean {
  if (kucuk === null && buyuk === null) return true;
  if ((typeof kucuk === 'number' || kucuk === null) && typeof buyuk === 'number') return (kucuk ?? 0) <= buyuk;
  if ((Array.isArray(kucuk) || kucuk === null) && (Array.isArray(buyuk) || buyuk === null)) {
    const b = kimlikler(buyuk);
    return (kucuk ?? []).every((x) => typeof x === 'string' && b.has(x));
  }
  // A map grows when it keeps every key it had.
  if ((nesne(kucuk) || kucuk === null) && (nesne(buyuk) || buyuk === null)) {
    return Object.keys(kucuk ?? {}).every((k) => nesne(buyuk) && k in buyuk);
  }
  return false;
}
