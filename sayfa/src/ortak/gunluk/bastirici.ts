// Repetition suppressor: at most 3 records of one signature per 10 s; the rest are counted
// and reported as one summary record when the window ends.
import { imza } from './gizle';

export type Seviye = 'bilgi' | 'uyari' | 'hata';

export interface Kayit {
  z: number;
  s: Seviye;
  a: string;
  m: string;
  n?: number;
}

export const PENCERE_MS = 10_000;
export const PENCERE_SINIRI = 3;
export const EN_FAZLA_GIRDI = 500;

interface Girdi {
  baslangic: number;
  gecen: number;
  bastirilan: number;
  ornek: Kayit;
}

export const tekrarOneki = (n: number) => `(onceki satir ${n} kez daha tekrarlandi) `;

function ozetKaydi(g: Girdi, z: number): Kayit | null {
  if (g.bastirilan === 0) return null;
  return { z, s: g.ornek.s, a: g.ornek.a, m: tekrarOneki(g.bastirilan) + g.ornek.m, n: g.bastirilan };
}

export class Bastirici {
  private girdiler = new Map<string, Girdi>();

  constructor(private imzaOf: (k: Kayit) => string = (k) => imza(k.a, k.m)) {}

  // The records to accept, in order; an empty list means the record was suppressed.
  gecir(k: Kayit): Kayit[] {
    const anahtar = this.imzaOf(k);
    const g = this.girdiler.get(anahtar);
    if (g && k.z - g.baslangic < PENCERE_MS) {
      if (g.gecen < PENCERE_SINIRI) {
        g.gecen++;
        return [k];
      }
      g.bastirilan++;
      return [];
    }
    const cikti: Kayit[] = [];
    if (g) {
      const o = ozetKaydi(g, k.z);
      if (o) cikti.push(o);
      this.girdiler.delete(anahtar);
    }
    this.girdiler.set(anahtar, { baslangic: k.z, gecen: 1, bastirilan: 0, ornek: k });
    if (this.girdiler.size > EN_FAZLA_GIRDI) {
      const [eskiAnahtar, eski] = this.girdiler.entries().next().value as [string, Girdi];
      this.girdiler.delete(eskiAnahtar);
      const o = ozetKaydi(eski, k.z);
      if (o) cikti.push(o);
    }
    cikti.push(k);
    return cikti;
  }

  // Ends the windows that have passed and answers their summaries.
  supur(simdi: number): Kayit[] {
    const cikti: Kayit[] = [];
    for (const [anahtar, g] of this.girdiler) {
      if (simdi - g.baslangic >= PENCERE_MS) {
        this.girdiler.delete(anahtar);
        const o = ozetKaydi(g, simdi);
        if (o) cikti.push(o);
      }
    }
    return cikti;
  }

  get boyut(): number {
    return this.girdiler.size;
  }
}
