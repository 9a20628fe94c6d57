// What the full lighting console does besides drawing: direct changes, fades, tap tempo, shots
// with their rate limits and the keyboard. The light state itself belongs to the room and is
// read and written through the context.
import type { IsikDurumu } from '../etkinlik';
import { CANLI_ALANLAR, GECIS_ADIMI_MS, gecisDurumu, gecisIlerlemesi } from './gecis';
import { TAM_KARARTMA, type IsikYamasi } from './sahneler';
import { tempoVur } from './tempo';

export const KONFETI_ARALIGI_MS = 1500;
export const ALEV_ARALIGI_MS = 900;

export interface KonsolBaglami {
  canli(): IsikDurumu;
  yaz(d: IsikDurumu): void;
  simdi?(): number;
}

export interface TusOlayi {
  key: string;
  repeat?: boolean;
  ctrlKey?: boolean;
  metaKey?: boolean;
  altKey?: boolean;
}

export type TusSonucu = 'kapat' | 'islendi' | null;

const yalnizCanli = (y: IsikYamasi) => Object.keys(y).every((a) => (CANLI_ALANLAR as readonly string[]).includes(a));

export class IsikKonsolCekirdegi {
  private zamanlayici: ReturnType<typeof setInterval> | null = null;
  private tapler: number[] = [];
  private sonKonfeti = -Infinity;
  private sonAlev = -Infinity;
  /** The strobe as it was before Space was pressed, while it is held. */
  private tutulanFlas: boolean | null = null;
  private blinderTutuluyor = false;

  constructor(private readonly b: KonsolBaglami) {}

  private simdi(): number {
    return this.b.simdi?.() ?? Date.now();
  }

  get geciyor(): boolean {
    return this.zamanlayici !== null;
  }

  /** A control's change: set at once; stops a running fade unless only live-played fields change. */
  degistir(yama: IsikYamasi): void {
    if (!yalnizCanli(yama)) this.gecisiDurdur();
    this.b.yaz({ ...this.b.canli(), ...yama });
  }

  gecisiDurdur(): void {
    if (this.zamanlayici) clearInterval(this.zamanlayici);
    this.zamanlayici = null;
  }

  /** Fades to the target over the given seconds, the first step at once. */
  gecis(hedef: IsikDurumu, saniye: number): void {
    this.gecisiDurdur();
    const bas = this.b.canli();
    const basZamani = this.simdi();
    const sure = saniye * 1000;
    const adim = () => {
      const p = gecisIlerlemesi(this.simdi() - basZamani, sure);
      this.b.yaz(gecisDurumu(bas, hedef, this.b.canli(), p));
      if (p >= 1) this.gecisiDurdur();
    };
    this.zamanlayici = setInterval(adim, GECIS_ADIMI_MS);
    adim();
  }

  tempoVur(): void {
    const { tapler, tempo } = tempoVur(this.tapler, this.simdi());
    this.tapler = tapler;
    if (tempo !== null) this.degistir({ tempo });
  }

  konfeti(): void {
    const t = this.simdi();
    if (t - this.sonKonfeti < KONFETI_ARALIGI_MS) return;
    this.sonKonfeti = t;
    this.degistir({ konfeti: (this.b.canli().konfeti + 1) % 10 });
  }

  alev(): void {
    const t = this.simdi();
    if (t - this.sonAlev < ALEV_ARALIGI_MS) return;
    this.sonAlev = t;
    this.degistir({ pyro: (this.b.canli().pyro + 1) % 10 });
  }

  flasTut(): void {
    if (this.tutulanFlas !== null) return;
    this.tutulanFlas = this.b.canli().flas;
    this.degistir({ flas: true });
  }

  flasBirak(): void {
    if (this.tutulanFlas === null) return;
    const onceki = this.tutulanFlas;
    this.tutulanFlas = null;
    this.degistir({ flas: onceki });
  }

  blinderTut(): void {
    if (this.blinderTutuluyor) return;
    this.blinderTutuluyor = true;
    this.degistir({ blinder: true });
  }

  blinderBirak(): void {
    if (!this.blinderTutuluyor) return;
    this.blinderTutuluyor = false;
    this.degistir({ blinder: false });
  }

  tusBas(e: TusOlayi): TusSonucu {
    if (e.repeat || e.ctrlKey || e.metaKey || e.altKey) return null;
    const k = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    const d = this.b.canli();
    if (k === 'Escape') return 'kapat';
    if (/^[1-7]$/.test(k)) this.degistir({ renk: Number(k) - 1 });
    else if (k === 'b') this.degistir(TAM_KARARTMA);
    else if (k === ' ') this.flasTut();
    else if (k === 'g') this.blinderTut();
    else if (k === 'k') this.konfeti();
    else if (k === 'p') this.alev();
    else if (k === 't') this.tempoVur();
    else if (k === 'l') this.degistir({ lazer: (d.lazer + 1) % 4 });
    else if (k === 'h') this.degistir({ hareket: !d.hareket });
    else return null;
    return 'islendi';
  }

  tusBirak(e: TusOlayi): void {
    const k = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    if (k === ' ') this.flasBirak();
    else if (k === 'g') this.blinderBirak();
  }

  /** The window lost focus: held keys never see their release. */
  odakKaybi(): void {
    this.flasBirak();
    this.blinderBirak();
  }

  kapat(): void {
    this.gecisiDurdur();
    this.odakKaybi();
  }
}
