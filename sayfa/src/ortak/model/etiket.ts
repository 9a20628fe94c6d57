// "@" mentions: detection in message text and the suggestion ranking of the mention input.
import { foldedContains, sortByName } from './metin';

const HARFLER = 'A-Za-z0-9_.\\-ŞşİıĞğÜüÖöÇç';
const ETIKET = new RegExp(`@([${HARFLER}]+)`, 'g');
const HARF = new RegExp(`[${HARFLER}]`);
// The query being typed: "@" and the name characters right before the caret.
const YAZILAN_ETIKET = new RegExp(`@([${HARFLER}]*)$`);

export type OzelEtiketSimgesi = 'kisiler' | 'cevrimici' | 'ritim';

export interface OzelEtiket {
  userName: string;
  description: string;
  icon: OzelEtiketSimgesi;
}

export const OZEL_ETIKETLER: readonly OzelEtiket[] = [
  { userName: 'herkes', description: 'Kanaldaki herkese haber verir', icon: 'kisiler' },
  { userName: 'aktif', description: 'Yalnızca çevrimiçi olanlara', icon: 'cevrimici' },
  { userName: 'nbhajiuycybgvwbwtj', description: 'Ritmik toplu etiket', icon: 'ritim' },
];
const OZEL_ADLAR = new Set(OZEL_ETIKETLER.map((e) => e.userName));

export interface Kisi {
  id?: string | null;
  username?: string | null;
  name?: string | null;
  avatar?: string | null;
}

export function mentionNames(text: string | null | undefined): string[] {
  const adlar: string[] = [];
  for (const m of (text ?? '').matchAll(ETIKET)) {
    const ad = m[1].toLowerCase();
    if (!OZEL_ADLAR.has(ad) && !adlar.includes(ad)) adlar.push(ad);
  }
  return adlar;
}

export function mentionsEveryone(text: string | null | undefined): boolean {
  const kucuk = (text ?? '').toLowerCase();
  for (const ad of OZEL_ADLAR) {
    const aranan = '@' + ad;
    for (let i = kucuk.indexOf(aranan); i >= 0; i = kucuk.indexOf(aranan, i + 1)) {
      const sonraki = kucuk[i + aranan.length];
      if (sonraki === undefined || !HARF.test(sonraki)) return true;
    }
  }
  return false;
}

export function mentionsUser(text: string | null | undefined, userName: string | null | undefined): boolean {
  if (!text) return false;
  if (mentionsEveryone(text)) return true;
  return !!userName && mentionNames(text).includes(userName.toLowerCase());
}

export function mentionedIds(text: string | null | undefined, people: readonly Kisi[], ownId?: string | null): string[] {
  const adlar = new Set(mentionNames(text));
  const idler: string[] = [];
  for (const k of people) {
    if (!k.id || !k.username || k.id === ownId) continue;
    if (adlar.has(k.username.toLowerCase()) && !idler.includes(k.id)) idler.push(k.id);
  }
  return idler;
}

export interface EtiketOnerisi {
  userName: string;
  displayName: string;
  avatar?: string;
  // Set only for the three mentions that reach everyone.
  special?: OzelEtiket;
}

// The query when the text before the caret ends in a mention being typed, else null.
export function typedMention(textBeforeCaret: string): string | null {
  const m = YAZILAN_ETIKET.exec(textBeforeCaret);
  return m ? m[1] : null;
}

// q is the trimmed, lower-cased query; the folded step folds the query as typed, since
// lower-casing "İ" outside Turkish leaves a combining dot that would never match.
function sira(o: EtiketOnerisi, q: string, sorgu: string): number {
  if (!q) return 0;
  const kullanici = o.userName.toLowerCase();
  if (kullanici.startsWith(q)) return 0;
  const gorunen = o.displayName.toLocaleLowerCase('tr');
  if (gorunen.startsWith(q) || gorunen.split(' ').some((w) => w.startsWith(q))) return 1;
  if (kullanici.includes(q) || gorunen.includes(q)) return 2;
  if (foldedContains(o.displayName, sorgu)) return 3;
  return -1;
}

export function mentionSuggestions(people: readonly Kisi[], query: string | null | undefined): EtiketOnerisi[] {
  const q = (query ?? '').trim().toLowerCase();
  const gorulen = new Set<string>();
  const adaylar: EtiketOnerisi[] = [];
  for (const k of people) {
    if (!k.username || gorulen.has(k.username)) continue;
    gorulen.add(k.username);
    adaylar.push({ userName: k.username, displayName: k.name || k.username, ...(k.avatar ? { avatar: k.avatar } : {}) });
  }
  const sirali = sortByName(adaylar, (o) => o.displayName, (o) => o.userName)
    .map((o) => ({ o, s: sira(o, q, query ?? '') }))
    .filter((p) => p.s >= 0);
  // Array.prototype.sort is stable, so the name order stays within each rank.
  sirali.sort((a, b) => a.s - b.s);
  const ozel = OZEL_ETIKETLER.filter((e) => e.userName.startsWith(q)).map(
    (e): EtiketOnerisi => ({ userName: e.userName, displayName: e.userName, special: e }),
  );
  return [...sirali.map((p) => p.o), ...ozel];
}
