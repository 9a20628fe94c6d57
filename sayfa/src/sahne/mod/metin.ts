// Text and address rules shared by the host's data builder and the stage document. No page
// imports: the stage document is bundled from these files on its own.

const DENETIM = /[\u0000-\u001f\u007f\u202a-\u202e\u2066-\u2069]/g;

// Cut to n code points (a surrogate pair is one), the last one an ellipsis when cut.
export function kirp(x: unknown, n: number): string {
  if (typeof x !== 'string') return '';
  const t = x.replace(DENETIM, '').trim();
  const k = Array.from(t);
  return k.length > n ? k.slice(0, Math.max(0, n - 1)).join('') + '…' : t;
}

export function yokMu(x: string): boolean {
  return /^\(?\s*(yok|none|-|—)\s*\)?$/i.test(x);
}

export function enstrumanYazi(x: unknown, n: number): string {
  const t = kirp(x, n);
  return yokMu(t) ? '' : t;
}

const VERI_RESMI = /^data:image\/(png|jpeg|jpg|webp|gif|svg\+xml)[;,]/i;
const GUVENLI_HTTPS = /^https:\/\/[^\s"'<>]+$/;

// `yeniden`: the file host's rewrite of a stored address (none where the caller has none).
export function resimAdresi(x: unknown, yeniden: (a: string) => string = (a) => a): string {
  if (typeof x !== 'string' || !x) return '';
  if (VERI_RESMI.test(x)) return x.length <= 200_000 ? x : '';
  const a = yeniden(x);
  return GUVENLI_HTTPS.test(a) ? a : '';
}

export function sesAdresi(x: unknown, yeniden: (a: string) => string = (a) => a): string {
  if (typeof x !== 'string' || !x) return '';
  const a = yeniden(x);
  return GUVENLI_HTTPS.test(a) ? a : '';
}

export type Desen = 'cizgi' | 'daire' | 'dalga';
export type RenkCifti = [string, string];

export const RENKLER: RenkCifti[] = [
  ['#f5a524', '#7a2e12'],
  ['#6fd3c1', '#12303a'],
  ['#c38bff', '#2a1440'],
  ['#e9c46a', '#3b2a14'],
  ['#ff4b3e', '#2a0707'],
  ['#ffb347', '#4a1d0c'],
  ['#8fd1ff', '#0f2233'],
  ['#ff7a5c', '#3a120a'],
];
const DESENLER: Desen[] = ['cizgi', 'daire', 'dalga'];

export function fnv1a(s: string): number {
  let h = 2166136261;
  for (let i = 0; i < s.length; i++) {
    h ^= s.charCodeAt(i);
    h = Math.imul(h, 16777619) >>> 0;
  }
  return h >>> 0;
}

export const renkSec = (id: string): RenkCifti => RENKLER[fnv1a(id) % 8];
export const desenSec = (id: string): Desen => DESENLER[(fnv1a(id) >>> 5) % 3];

export function bpmOku(x: unknown): number | null {
  const n = typeof x === 'number' ? x : typeof x === 'string' && x.trim() !== '' ? Number(x) : NaN;
  return Number.isFinite(n) && n >= 30 && n <= 300 ? Math.round(n) : null;
}

export function kacis(s: string): string {
  return s.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

// Initials: first letters of the first two words, upper case.
export function ilkler(ad: string): string {
  return ad
    .split(' ')
    .filter(Boolean)
    .slice(0, 2)
    .map((w) => Array.from(w)[0])
    .join('')
    .toLocaleUpperCase('tr');
}

const AD_RENKLERI = ['#f5a524', '#6fd3c1', '#c38bff', '#e9c46a', '#ff7a5c', '#8fd1ff', '#ffb347', '#7bd88f'];

export function adRengi(ad: string): string {
  let h = 0;
  for (let i = 0; i < ad.length; i++) h = (Math.imul(h, 31) + ad.charCodeAt(i)) >>> 0;
  return AD_RENKLERI[h % 8];
}
