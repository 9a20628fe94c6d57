// The server clock the metronome runs on: own round-trip samples against the tree
// database's server timestamp, the database client's offset until the first one lands.
import type { Agac } from '../arka';

export interface SaatOrnegi {
  gonderim: number; // local time the write was sent
  alim: number; // local time the write completed
  sunucu: number; // server time written
}

export const SAKLANAN_ORNEK = 12;
export const ILK_ORNEK_SAYISI = 5;
export const ORNEK_ARALIGI_MS = 60_000;

export interface SaatFarki {
  fark: number; // server − local, ms
  belirsizlik: number; // half the round trip of the sample used, ms
}

// The sample with the shortest round trip bounds the offset best.
export function saatFarki(ornekler: readonly SaatOrnegi[]): SaatFarki | null {
  let en: SaatOrnegi | null = null;
  for (const o of ornekler) {
    if (!(o.alim >= o.gonderim) || !Number.isFinite(o.sunucu)) continue;
    if (!en || o.alim - o.gonderim < en.alim - en.gonderim) en = o;
  }
  if (!en) return null;
  return { fark: Math.round(en.sunucu - (en.gonderim + en.alim) / 2), belirsizlik: Math.round((en.alim - en.gonderim) / 2) };
}

// The page's local clock: the one the audio context's output stamps are measured on.
export const yerelSimdi = (): number => performance.timeOrigin + performance.now();

export interface SaatOrtami {
  db: Agac;
  uid: () => string | null;
  simdi?: () => number;
  gunluk?: (...a: unknown[]) => void;
}

// Samples the clock (five at once, then one a minute) and answers server now.
export class SunucuSaati {
  private ornekler: SaatOrnegi[] = [];
  private sonuc: SaatFarki | null = null;
  private dbFarki = 0;
  private zamanlayici: ReturnType<typeof setInterval> | null = null;
  private birakDb: (() => void) | null = null;
  private kapandi = false;
  private hataYazildi = false;
  private dinleyiciler = new Set<() => void>();
  private readonly simdiF: () => number;

  constructor(private readonly o: SaatOrtami) {
    this.simdiF = o.simdi ?? yerelSimdi;
  }

  baslat(): void {
    this.birakDb = this.o.db.ref('.info/serverTimeOffset').on('value', (a) => {
      const v = a.val();
      if (typeof v === 'number') this.dbFarki = v;
      if (!this.sonuc) this.bildir();
    });
    void this.yigin(ILK_ORNEK_SAYISI);
    this.zamanlayici = setInterval(() => void this.yigin(1), ORNEK_ARALIGI_MS);
  }

  kapat(): void {
    this.kapandi = true;
    if (this.zamanlayici) clearInterval(this.zamanlayici);
    this.birakDb?.();
    this.dinleyiciler.clear();
  }

  // Called whenever the offset may have changed.
  dinle(f: () => void): () => void {
    this.dinleyiciler.add(f);
    return () => this.dinleyiciler.delete(f);
  }

  get fark(): number {
    return this.sonuc ? this.sonuc.fark : this.dbFarki;
  }
  // Unknown (null) until an own sample exists.
  get belirsizlik(): number | null {
    return this.sonuc?.belirsizlik ?? null;
  }
  simdi(): number {
    return this.simdiF() + this.fark;
  }
  get orneklerSimdi(): readonly SaatOrnegi[] {
    return this.ornekler;
  }

  private bildir(): void {
    for (const f of [...this.dinleyiciler]) f();
  }

  // n samples in a row; a failing write ends the batch.
  private async yigin(n: number): Promise<void> {
    for (let i = 0; i < n && !this.kapandi; i++) {
      const uid = this.o.uid();
      if (!uid) return;
      const ref = this.o.db.ref(`saat_olcumu/${uid}`);
      const gonderim = this.simdiF();
      let alim: number;
      try {
        await ref.set({ t: this.o.db.serverTimestamp() });
        alim = this.simdiF();
      } catch (e) {
        if (!this.hataYazildi) (this.o.gunluk ?? console.warn)('>>> [metronom] saat olcumu yazilamadi (Firebase kurali?):', e);
        this.hataYazildi = true;
        return;
      }
      let sunucu: unknown;
      try {
        sunucu = (await ref.child('t').get()).val();
      } catch {
        return;
      }
      if (this.kapandi) return;
      if (typeof sunucu !== 'number') continue;
      this.ornekler = [...this.ornekler, { gonderim, alim, sunucu }].slice(-SAKLANAN_ORNEK);
      this.sonuc = saatFarki(this.ornekler);
      this.bildir();
    }
  }
}
