// The card stack's model: geometry and the open/closing entries, as pure functions.

export interface BildirimKarti {
  id: string;
  tur: string;
  baslik: string;
  baglam?: string;
  govde: string;
  avatar?: string;
  tema?: string;
  siyahBeyaz: boolean;
  sureSn: number;
  zaman: number;
}

export const KART_YUKSEKLIGI = 84;
export const KART_ARALIGI = 10;
export const YIGIN_DOLGUSU = 16;
export const EN_COK_ACIK = 3;
export const KAPANMA_MS = 340;
export const KART_GENISLIGI = 392;

// Height of the stack for n cards (the notification window and the in-page host size to it).
export function yiginYuksekligi(n: number): number {
  return n <= 0 ? 0 : n * (KART_YUKSEKLIGI + KART_ARALIGI) + 2 * YIGIN_DOLGUSU;
}

export interface YiginGirdisi {
  kart: BildirimKarti;
  kapaniyor: boolean;
}

// Appends a card; beyond three open ones the oldest open entries start closing.
export function kartEkle(girdiler: YiginGirdisi[], kart: BildirimKarti): YiginGirdisi[] {
  const sonra = [...girdiler, { kart, kapaniyor: false }];
  let fazla = sonra.filter((g) => !g.kapaniyor).length - EN_COK_ACIK;
  return sonra.map((g) => (fazla > 0 && !g.kapaniyor ? (fazla--, { ...g, kapaniyor: true }) : g));
}

// Entries that this push started closing (their removal is scheduled by the caller).
export function yeniKapananlar(once: YiginGirdisi[], sonra: YiginGirdisi[]): string[] {
  const onceKapanan = new Set(once.filter((g) => g.kapaniyor).map((g) => g.kart.id));
  return sonra.filter((g) => g.kapaniyor && !onceKapanan.has(g.kart.id)).map((g) => g.kart.id);
}

// Marks one entry closing; an entry already closing (or gone) is left as it is (null: nothing changed).
export function kartKapat(girdiler: YiginGirdisi[], id: string): YiginGirdisi[] | null {
  const g = girdiler.find((x) => x.kart.id === id);
  if (!g || g.kapaniyor) return null;
  return girdiler.map((x) => (x.kart.id === id ? { ...x, kapaniyor: true } : x));
}

export function kartKaldir(girdiler: YiginGirdisi[], id: string): YiginGirdisi[] {
  return girdiler.filter((x) => x.kart.id !== id);
}

// The letter shown without a picture: the title's first letter by Turkish rules.
export function basHarf(baslik: string): string {
  const ilk = Array.from(baslik.trim())[0];
  return ilk ? ilk.toLocaleUpperCase('tr') : '?';
}
