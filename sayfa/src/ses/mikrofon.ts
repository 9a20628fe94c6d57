// Opens and closes the capture on demand: open at once, close only after a quiet spell, one
// step at a time. Screens that test the microphone hold a claim by name.

export interface MikrofonIslemleri {
  ac(): Promise<void> | void;
  kapat(): Promise<void> | void;
  hata?(islem: 'ac' | 'kapat', e: unknown): void;
}

export const KAPATMA_GECIKMESI_MS = 1500;

export class MicSwitch {
  private istenen = false;
  private acik = false;
  private hazir = false;
  private zincir: Promise<void> = Promise.resolve();
  private kapatmaZamani: ReturnType<typeof setTimeout> | null = null;
  private bekleyenler: (() => void)[] = [];

  constructor(
    private readonly islemler: MikrofonIslemleri,
    private readonly kapatmaGecikmesi = KAPATMA_GECIKMESI_MS,
  ) {}

  get acikMi(): boolean {
    return this.acik;
  }

  private kapatmaIptal(): void {
    if (this.kapatmaZamani !== null) clearTimeout(this.kapatmaZamani);
    this.kapatmaZamani = null;
  }

  // Queues a step on the chain: `hedef` gives the state to reach, or null for nothing to do.
  private sirala(hedef: () => boolean | null): Promise<void> {
    this.zincir = this.zincir.then(async () => {
      const h = hedef();
      if (h === null || h === this.acik) return;
      this.acik = h;
      const islem = h ? 'ac' : 'kapat';
      try {
        await this.islemler[islem]();
      } catch (e) {
        if (this.islemler.hata) this.islemler.hata(islem, e);
        else console.warn('>>> [mikrofon] ' + islem + ' basarisiz:', e);
      }
    });
    return this.zincir;
  }

  private uygula(): Promise<void> {
    return this.sirala(() => (this.hazir ? this.istenen : null));
  }

  private bekleyenleriCoz(): void {
    for (const f of this.bekleyenler.splice(0)) f();
  }

  ayarla(istenen: boolean): Promise<void> {
    if (istenen) {
      this.kapatmaIptal();
      this.istenen = true;
      const p = this.uygula();
      return this.hazir ? p : new Promise((ok) => this.bekleyenler.push(ok));
    }
    this.istenen = false;
    this.kapatmaZamani ??= setTimeout(() => {
      this.kapatmaZamani = null;
      void this.uygula();
    }, this.kapatmaGecikmesi);
    return Promise.resolve();
  }

  async hazirla(hazir: boolean): Promise<void> {
    if (hazir) {
      this.hazir = true;
      await this.uygula();
      this.bekleyenleriCoz();
      return;
    }
    this.kapatmaIptal();
    this.hazir = false;
    this.bekleyenleriCoz();
    if (this.acik) await this.sirala(() => false);
  }
}

// ---------------------------------------------------------------- claims

const talepler = new Map<number, string>();
const dinleyiciler = new Set<(talepVar: boolean) => void>();
let sonTalep = 0;

function duyur(): void {
  const v = talepler.size > 0;
  for (const f of [...dinleyiciler]) {
    try {
      f(v);
    } catch (e) {
      console.warn('>>> [mikrofon] talep dinleyicisi:', e);
    }
  }
}

export function claimMicrophone(ad: string): () => void {
  const no = ++sonTalep;
  talepler.set(no, ad);
  duyur();
  return () => {
    if (talepler.delete(no)) duyur();
  };
}

export function microphoneClaimed(): boolean {
  return talepler.size > 0;
}

export function onMicrophoneClaims(f: (talepVar: boolean) => void): () => void {
  dinleyiciler.add(f);
  return () => dinleyiciler.delete(f);
}
