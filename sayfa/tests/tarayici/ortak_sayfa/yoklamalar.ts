// The text rules behind plain-data calls, so the same cases run in Node and in Chromium.
import { foldText, searchFields, sortByName, uniqueSorted } from '../../../src/ortak/model/metin';
import { mentionNames, mentionSuggestions, mentionsEveryone, type Kisi } from '../../../src/ortak/model/etiket';
import { typingText } from '../../../src/ortak/model/yaziyor';
import { otomatikUzaktaCoz, presenceOf, type DurumGirdisi } from '../../../src/ortak/model/durum';

export const KISILER: Kisi[] = [
  { id: '1', username: 'zeynep', name: 'Zeynep Alkan' },
  { id: '2', username: 'alper', name: 'Alper Demir' },
  { id: '3', username: 'kalem', name: 'Kalem' },
  { id: '4', username: 'ipek', name: 'İpek Şal' },
  { id: '5', username: 'cagri', name: 'Çağrı' },
  { id: '6', username: 'ilgaz', name: 'Ilgaz' },
];

export const yoklamalar = {
  foldText: (t: string) => foldText(t),
  searchFields: (ad: string, kullanici: string) => searchFields(ad, kullanici),
  isimSirasi: (liste: { ad: string; id: string }[]) => sortByName(liste, (x) => x.ad, (x) => x.id).map((x) => x.id),
  uniqueSorted: (liste: string[]) => uniqueSorted(liste),
  mentionsEveryone: (t: string) => mentionsEveryone(t),
  mentionNames: (t: string) => mentionNames(t),
  oneriler: (sorgu: string) => mentionSuggestions(KISILER, sorgu).map((o) => o.userName),
  typingText: (adlar: string[]) => typingText(adlar),
  presenceOf: (g: DurumGirdisi) => presenceOf(g),
  otomatikUzakta: (ham: string) => otomatikUzaktaCoz(ham),
};

export type Yoklamalar = typeof yoklamalar;
export type YoklamaAdi = keyof Yoklamalar;
