// Text helpers shared by every site page: escaping, card anchors, the search folding and
// the reading-time estimate.

const KACIS: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

export const kac = (s: string) => s.replace(/[&<>"']/g, (c) => KACIS[c]);

// Tagged template for HTML: interpolated strings are escaped, `Ham` values go in as they are.
export class Ham {
  constructor(readonly html: string) {}
  toString() {
    return this.html;
  }
}
type Deger = string | number | Ham | null | undefined | false | Deger[];

const yaz = (d: Deger): string =>
  Array.isArray(d) ? d.map(yaz).join('') : d instanceof Ham ? d.html : d === null || d === undefined || d === false ? '' : kac(String(d));

export function html(parcalar: TemplateStringsArray, ...degerler: Deger[]): Ham {
  let s = parcalar[0];
  degerler.forEach((d, i) => (s += yaz(d) + parcalar[i + 1]));
  return new Ham(s);
}

const TURKCE: Record<string, string> = { ç: 'c', ğ: 'g', ı: 'i', ö: 'o', ş: 's', ü: 'u', â: 'a', î: 'i', û: 'u' };

// Card anchors: lower-cased, Turkish letters to ASCII, every other run to "-", at most 60.
export function kartCapasi(metin: string): string {
  return metin
    .toLocaleLowerCase('tr')
    .replace(/[çğıöşüâîû]/g, (c) => TURKCE[c])
    .replace(/[^a-z0-9]+/g, '-')
    .slice(0, 60);
}

// The search's folding, the same in the page script: Turkish lower case, accents dropped,
// dotless i as i (so "ASIO", "asıo" and "Asio" meet).
export function aramaBicimi(metin: string): string {
  return metin
    .toLocaleLowerCase('tr')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/ı/g, 'i');
}

// Whole minutes at about 200 words a minute, at least one.
export function okumaSuresi(metin: string): number {
  const kelime = metin.split(/\s+/).filter(Boolean).length;
  return Math.max(1, Math.ceil(kelime / 200));
}
