// Who may see a channel or a category of a community.

export interface Gorunurluk {
  kim: string; // "herkes", "yonetici" or a list mode
  kisiler?: readonly string[] | null;
}

export interface KanalOgesi {
  id: string;
  categoryId?: string | null;
  gorunurluk?: Gorunurluk | null;
}

export interface Izleyici {
  sahip?: boolean;
  yonetici?: boolean;
  id?: string | null;
}

export function canSeeChannel(item: Pick<KanalOgesi, 'gorunurluk'>, viewer: Izleyici): boolean {
  if (viewer.sahip) return true;
  const g = item.gorunurluk;
  if (!g || g.kim === 'herkes' || viewer.yonetici) return true;
  if (g.kim === 'yonetici') return false;
  return !!viewer.id && (g.kisiler ?? []).includes(viewer.id);
}

export function visibleChannels<T extends KanalOgesi>(items: readonly T[], viewer: Izleyici): T[] {
  const byId = new Map(items.map((o) => [o.id, o]));
  return items.filter((o) => {
    if (!canSeeChannel(o, viewer)) return false;
    const kategori = o.categoryId ? byId.get(o.categoryId) : undefined;
    return !kategori || canSeeChannel(kategori, viewer);
  });
}

export function visibilityLabel(item: Pick<KanalOgesi, 'gorunurluk'>): string {
  const g = item.gorunurluk;
  if (!g || g.kim === 'herkes') return 'Herkes';
  if (g.kim === 'yonetici') return 'Yalnızca yöneticiler';
  const n = g.kisiler?.length ?? 0;
  return n > 0 ? `Yöneticiler ve ${n} kişi` : 'Yalnızca yöneticiler';
}
