// Turkish-aware folding, search fields and name ordering shared by every list and search box.

const KATLAMA: Readonly<Record<string, string>> = {
  ı: 'i', İ: 'i', ş: 's', Ş: 's', ğ: 'g', Ğ: 'g', ü: 'u', Ü: 'u', ö: 'o', Ö: 'o',
  ç: 'c', Ç: 'c', â: 'a', Â: 'a', î: 'i', Î: 'i', û: 'u', Û: 'u',
};
const KATLANAN = /[ıİşŞğĞüÜöÖçÇâÂîÎûÛ]/g;

// The table runs before lower-casing: "İ".toLowerCase() would leave a combining dot behind.
export function foldText(text: string | null | undefined): string {
  if (text == null) return '';
  return String(text)
    .replace(KATLANAN, (h) => KATLAMA[h] ?? h)
    .toLowerCase()
    .trim()
    .replace(/\s+/g, ' ');
}

export interface SearchFields {
  searchName: string;
  searchTokens: string[];
}

const EN_COK_PARCA = 10;

export function searchFields(name: string | null | undefined, userName: string | null | undefined): SearchFields {
  const ad = foldText(name);
  const kullanici = foldText(userName);
  const adaylar = [kullanici, ad, ...(ad ? ad.split(' ') : [])];
  const parcalar: string[] = [];
  for (const p of adaylar) {
    if (p.length >= 2 && !parcalar.includes(p)) parcalar.push(p);
  }
  return { searchName: ad || kullanici, searchTokens: parcalar.slice(0, EN_COK_PARCA) };
}

export function searchFieldsChanged(
  eski: { searchName?: unknown; searchTokens?: unknown } | null | undefined,
  yeni: SearchFields,
): boolean {
  if (!eski || typeof eski.searchName !== 'string') return true;
  if (!Array.isArray(eski.searchTokens)) return true;
  if (eski.searchName !== yeni.searchName) return true;
  const a = eski.searchTokens as unknown[];
  if (a.length !== yeni.searchTokens.length) return true;
  return a.some((p, i) => p !== yeni.searchTokens[i]);
}

export function foldedContains(text: string | null | undefined, query: string | null | undefined): boolean {
  const q = foldText(query);
  return q !== '' && foldText(text).includes(q);
}

// Case and accents ignored, "Oda 2" before "Oda 10", punctuation ignored.
export const isimKarsilastirici = new Intl.Collator('tr', {
  sensitivity: 'base',
  numeric: true,
  ignorePunctuation: true,
});

function kodSirasi(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

export function compareNames(
  adA: string | null | undefined,
  adB: string | null | undefined,
  anahtarA: string | null | undefined = '',
  anahtarB: string | null | undefined = '',
): number {
  const a = (adA ?? '').trim();
  const b = (adB ?? '').trim();
  let s: number;
  if (!a || !b) s = a ? -1 : b ? 1 : 0;
  else s = isimKarsilastirici.compare(a, b);
  return s || kodSirasi(anahtarA ?? '', anahtarB ?? '');
}

export function sortByName<T>(
  list: readonly T[],
  nameOf: (x: T) => string | null | undefined,
  keyOf: (x: T) => string | null | undefined,
): T[] {
  return list
    .map((x) => ({ x, ad: nameOf(x), anahtar: keyOf(x) }))
    .sort((p, q) => compareNames(p.ad, q.ad, p.anahtar, q.anahtar))
    .map((p) => p.x);
}

export function uniqueSorted(list: readonly string[]): string[] {
  const tek = [...new Set(list)];
  return sortByName(tek, (v) => v, (v) => v);
}
