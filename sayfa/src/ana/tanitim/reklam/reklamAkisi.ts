// The advertisement stage's scene runner: six scenes stepped at a fixed 1/120 s from frame
// times of at most 0.25 s. A waiting scene moves on after its recording wait (recording) or
// when the operator asks (interactive); the last one waits for good.
import { egriler } from '../oyuncu';
import { ADIM, SabitAdim } from '../sabitAdim';

export interface Sahne {
  ad: string;
  sure: number;
  bekler?: boolean;
  kayitBekleme?: number;
}

export const SAHNELER: readonly Sahne[] = [
  { ad: 'Hazır', sure: 0.01, bekler: true, kayitBekleme: 1.5 },
  { ad: 'Giriş', sure: 3.4 },
  { ad: 'Kepenk', sure: 8.6 },
  { ad: 'Anlatım', sure: 9, bekler: true, kayitBekleme: 4.5 },
  { ad: 'Selam', sure: 2.3 },
  { ad: 'Tanıtım', sure: 10 },
];

export class ReklamAkisi {
  no = 0;
  t = 0;
  bekliyor = false;
  bekleme = 0;
  private devamIstendi = false;
  private saat = new SabitAdim();
  // scene steps, with the scene index and its time
  constructor(
    private kayit: boolean,
    private adim: (no: number, t: number) => void,
    private giris: (no: number) => void = () => undefined,
    bolum = 0,
  ) {
    this.git(bolum);
  }

  git(no: number): void {
    this.no = Math.max(0, Math.min(SAHNELER.length - 1, no));
    this.t = 0;
    this.bekliyor = false;
    this.bekleme = 0;
    this.giris(this.no);
  }

  devam(): void {
    this.devamIstendi = true;
  }

  // true from the moment the last scene starts waiting
  get bitti(): boolean {
    return this.no === SAHNELER.length - 1 && this.bekliyor;
  }

  ilerle(dt: number): void {
    this.saat.ilerle(Math.min(0.25, Math.max(0, dt)), () => this.tekAdim());
  }

  private tekAdim(): void {
    const s = SAHNELER[this.no];
    const son = this.no === SAHNELER.length - 1;
    if (this.bekliyor) {
      this.bekleme += ADIM;
      this.adim(this.no, s.sure + this.bekleme);
      const gec = this.kayit ? this.bekleme >= (s.kayitBekleme ?? 2) : this.devamIstendi;
      if (gec && !son) {
        this.devamIstendi = false;
        this.git(this.no + 1);
      }
      return;
    }
    this.t += ADIM;
    this.adim(this.no, Math.min(this.t, s.sure));
    if (this.t >= s.sure) {
      if (s.bekler || son) {
        this.bekliyor = true;
        this.devamIstendi = false;
      } else this.git(this.no + 1);
    }
  }
}

const E = egriler;
type Nokta = [t: number, y: number, egri?: keyof typeof egriler];

// The shutter's bottom during "Kepenk" (14 rolled up, 516 closed).
const KEPENK: Nokta[] = [
  [1.72, 0],
  [1.82, 44, 'cikis'],
  [2.04, 39, 'yay'],
  [3.12, 368, 'giris'],
  [3.4, 381],
  [3.55, 381],
  [4.15, 452],
  [4.52, 452],
  [4.6, 516],
  [4.72, 507],
  [4.9, 516],
  [5.0, 513.5],
  [5.1, 516],
];

export function kepenkAlti(t: number): number {
  if (t <= 1.72) return 14 + 4 * Math.sin(14 * Math.min(t, 1)) * Math.exp(-4 * t) + 2.2 * Math.min(1, 5 * t);
  let once = 14 + 4 * Math.sin(14) * Math.exp(-4 * 1.72) + 2.2;
  for (let i = 1; i < KEPENK.length; i++) {
    const [t1, y1, e] = KEPENK[i];
    const t0 = KEPENK[i - 1][0];
    if (t < t1) return once + (y1 - once) * E[e ?? 'yumusak'](Math.min(1, Math.max(0, (t - t0) / (t1 - t0))));
    once = y1;
  }
  return 516;
}

// The slats flip open once the shutter has settled.
export const cubukAcikligi = (t: number) => E.yumusak(Math.min(1, Math.max(0, (t - 6.4) / 1.8)));

// One slat's turn at an opening: staggered by its index.
export function cubukDonusu(i: number, acilma: number): number {
  const n = (i / 43) * 0.55;
  return E.yumusak(Math.min(1, Math.max(0, (acilma - n) / 0.45)));
}
