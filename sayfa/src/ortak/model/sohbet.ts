// Order of the direct-message list and which chat area a tab belongs to.

export interface SohbetSirasi {
  sabitler: readonly string[] | ReadonlySet<string>;
  mesajSayisi: Readonly<Record<string, number>>;
  sonMesaj: Readonly<Record<string, number>>;
}

export function sortConversations<T extends { id: string }>(list: readonly T[], sira: SohbetSirasi): T[] {
  const sabit = new Set(sira.sabitler);
  const sayi = (id: string) => sira.mesajSayisi[id] ?? 0;
  const son = (id: string) => sira.sonMesaj[id] ?? 0;
  return [...list].sort((a, b) => {
    const sa = sabit.has(a.id);
    const sb = sabit.has(b.id);
    if (sa !== sb) return sa ? -1 : 1;
    if (sa && sayi(a.id) !== sayi(b.id)) return sayi(b.id) - sayi(a.id);
    if (son(a.id) !== son(b.id)) return son(b.id) - son(a.id);
    return a.id.localeCompare(b.id);
  });
}

export type SohbetAlani = 'sohbet' | 'arkadaslar' | 'diger';

export function chatAreaOf(tab: string, homeTab: string, section: string | null | undefined): SohbetAlani {
  if (tab === 'dm') return 'sohbet';
  if (tab === 'dashboard') return 'arkadaslar';
  if (tab === 'home') return homeTab === 'home' && section !== 'h-shared-jams' ? 'arkadaslar' : 'sohbet';
  return 'diger';
}
