// Which peers' screen shares the user chose to watch, per context ("ozel-arama" for the call
// screen, "oda" for the room). Nothing is received or played until the user presses "İzle";
// the union of all contexts is what the screen-share client subscribes to.
import { useSyncExternalStore } from 'react';

export type IzlemeBaglami = 'ozel-arama' | 'oda' | (string & {});

export class IzlenenEkranlar {
  private kumeler = new Map<string, Set<string>>();
  private dinleyiciler = new Set<(birlesim: ReadonlySet<string>) => void>();
  private gorunumler = new Set<() => void>();
  private sonBirlesim: ReadonlySet<string> = new Set();
  private surum = 0;

  izliyorMu(baglam: IzlemeBaglami, es: string): boolean {
    return this.kumeler.get(baglam)?.has(es) ?? false;
  }

  izle(baglam: IzlemeBaglami, es: string): void {
    const k = this.kumeler.get(baglam) ?? new Set<string>();
    if (k.has(es)) return;
    k.add(es);
    this.kumeler.set(baglam, k);
    this.degisti();
  }

  birak(baglam: IzlemeBaglami, es: string): void {
    if (this.kumeler.get(baglam)?.delete(es)) this.degisti();
  }

  /** A sharer who stopped sharing leaves every set. */
  paylasanlariAyikla(paylasanlar: ReadonlySet<string>): void {
    let degisti = false;
    for (const k of this.kumeler.values())
      for (const es of [...k])
        if (!paylasanlar.has(es)) {
          k.delete(es);
          degisti = true;
        }
    if (degisti) this.degisti();
  }

  get birlesim(): ReadonlySet<string> {
    return this.sonBirlesim;
  }

  /** Version number for views; bumps on any change of any set. */
  get anlik(): number {
    return this.surum;
  }

  /** Told whenever the union changes. */
  abone(f: (birlesim: ReadonlySet<string>) => void): () => void {
    this.dinleyiciler.add(f);
    return () => void this.dinleyiciler.delete(f);
  }

  /** Told on any change of any context's set (for views). */
  gorunumAbone(f: () => void): () => void {
    this.gorunumler.add(f);
    return () => void this.gorunumler.delete(f);
  }

  private degisti(): void {
    this.surum++;
    const yeni = new Set<string>();
    for (const k of this.kumeler.values()) for (const es of k) yeni.add(es);
    const ayni = yeni.size === this.sonBirlesim.size && [...yeni].every((x) => this.sonBirlesim.has(x));
    this.sonBirlesim = yeni;
    if (!ayni) for (const f of [...this.dinleyiciler]) f(yeni);
    for (const f of [...this.gorunumler]) f();
  }
}

// The process-wide registry.
let tek: IzlenenEkranlar | null = null;
export function izlenenEkranlar(): IzlenenEkranlar {
  return (tek ??= new IzlenenEkranlar());
}

/** The watched set of one context, re-rendering on changes. */
export function useIzlenenEkranlar(baglam: IzlemeBaglami) {
  const k = izlenenEkranlar();
  useSyncExternalStore((f) => k.gorunumAbone(f), () => k.anlik);
  return {
    izliyorMu: (es: string) => k.izliyorMu(baglam, es),
    izle: (es: string) => k.izle(baglam, es),
    birak: (es: string) => k.birak(baglam, es),
  };
}
