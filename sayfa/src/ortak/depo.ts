// Local storage that never throws: a blocked or full storage reads as absent and
// writes are dropped, so a setting still applies for this run.

export function yerelOku(anahtar: string): string | null {
  try {
    return localStorage.getItem(anahtar);
  } catch {
    return null;
  }
}

// Told of every write through a store, with its key (the cloud copy of the audio settings
// follows the keys it keeps).
const yazmaDinleyicileri = new Set<(anahtar: string) => void>();
export function yazmalariDinle(f: (anahtar: string) => void): () => void {
  yazmaDinleyicileri.add(f);
  return () => void yazmaDinleyicileri.delete(f);
}
const yazildi = (anahtar: string) => yazmaDinleyicileri.forEach((f) => f(anahtar));

// null removes the key.
export function yerelYaz(anahtar: string, deger: string | null): void {
  try {
    if (deger == null) localStorage.removeItem(anahtar);
    else localStorage.setItem(anahtar, deger);
  } catch {
    // dropped
  }
  yazildi(anahtar);
}

// The same store shaped as the browser's Storage, for code that takes one (its tests hand in
// their own).
export const yerelDepolama: Pick<Storage, 'getItem' | 'setItem' | 'removeItem'> = {
  getItem: yerelOku,
  setItem: (anahtar, deger) => yerelYaz(anahtar, deger),
  removeItem: (anahtar) => yerelYaz(anahtar, null),
};

// The settings store as the app context hands it out: local storage in the page,
// a map in tests.
export interface AyarDeposu {
  oku(anahtar: string): string | null;
  yaz(anahtar: string, deger: string | null): void;
}

export const yerelDepo: AyarDeposu = { oku: yerelOku, yaz: yerelYaz };

export function bellekDeposu(ilk: Record<string, string> = {}): AyarDeposu {
  const m = new Map(Object.entries(ilk));
  return {
    oku: (a) => m.get(a) ?? null,
    yaz: (a, d) => {
      if (d == null) m.delete(a);
      else m.set(a, d);
      yazildi(a);
    },
  };
}

// A stored JSON value; absent or unreadable reads as undefined.
export function depoJsonOku(depo: Pick<AyarDeposu, 'oku'>, anahtar: string): unknown {
  try {
    const ham = depo.oku(anahtar);
    return ham == null ? undefined : JSON.parse(ham);
  } catch {
    return undefined;
  }
}
