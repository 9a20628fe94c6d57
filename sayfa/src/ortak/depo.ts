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
