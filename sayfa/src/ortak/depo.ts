// Local storage that never throws: a blocked or full storage reads as absent and
// writes are dropped, so a setting still applies for this run.

export function yerelOku(anahtar: string): string | null {
  try {
    return localStorage.getItem(anahtar);
  } catch {
    return null;
  }
}

// null removes the key.
export function yerelYaz(anahtar: string, deger: string | null): void {
  try {
    if (deger == null) localStorage.removeItem(anahtar);
    else localStorage.setItem(anahtar, deger);
  } catch {
    // dropped
  }
}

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
    yaz: (a, d) => void (d == null ? m.delete(a) : m.set(a, d)),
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
