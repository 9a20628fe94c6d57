// "X yazıyor" line and the typing reports sent while a message is being written.

export interface YaziParcasi {
  metin: string;
  vurgu?: boolean;
}

export function typingText(names: readonly (string | null | undefined)[]): YaziParcasi[] {
  const adlar: string[] = [];
  for (const n of names) {
    const ad = (n ?? '').trim();
    if (ad && !adlar.includes(ad)) adlar.push(ad);
  }
  if (adlar.length === 0) return [];
  if (adlar.length === 1) return [{ metin: adlar[0], vurgu: true }, { metin: ' yazıyor' }];
  if (adlar.length === 2) {
    return [{ metin: adlar[0], vurgu: true }, { metin: ' ve ' }, { metin: adlar[1], vurgu: true }, { metin: ' yazıyor' }];
  }
  return [{ metin: 'Birkaç kişi yazıyor' }];
}

// A fresh "typing" report at most every 2.5 s while keys keep coming; "stopped" 3 s after the last key.
export const YAZMA_TEKRAR_MS = 2500;
export const YAZMA_BITIS_MS = 3000;

export class YazmaBildirici {
  private yaziyor = false;
  private sonBildirim = 0;
  private sayac: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly bildir: (yaziyor: boolean) => void,
    private readonly simdi: () => number = Date.now,
  ) {}

  yazdi(): void {
    const t = this.simdi();
    if (!this.yaziyor || t - this.sonBildirim > YAZMA_TEKRAR_MS) {
      this.yaziyor = true;
      this.sonBildirim = t;
      this.bildir(true);
    }
    if (this.sayac !== null) clearTimeout(this.sayac);
    this.sayac = setTimeout(() => this.durdu(), YAZMA_BITIS_MS);
  }

  durdu(): void {
    if (this.sayac !== null) clearTimeout(this.sayac);
    this.sayac = null;
    if (this.yaziyor) {
      this.yaziyor = false;
      this.bildir(false);
    }
  }
}
