// The voice room on a phone: header and connection lines, a participant's status, music mode,
// the long press that opens a participant's sheet, and the stored screen orientation.
import type { AyarDeposu } from '../ortak/depo';
import { ASAMALAR, type AnaAsama, type OdaEsi } from './odaKurallari';

export interface SesIsleme {
  eko: boolean;
  gurultu: boolean;
  otomatik: boolean;
}

// Music mode: nothing in the browser's voice processing touches the instrument.
export const muzikModu = (i: SesIsleme) => !i.eko && !i.gurultu && !i.otomatik;
/** Switching music mode on turns all three off; off restores the speech setting. */
export const muzikModuAyari = (acik: boolean): SesIsleme => ({ eko: !acik, gurultu: !acik, otomatik: !acik });

export function baslikSatiri(dinleyen: number, isleme: SesIsleme): string {
  const p: string[] = [];
  if (dinleyen > 0) p.push(`${dinleyen} dinleyen`);
  if (muzikModu(isleme)) p.push('Müzik Modu');
  return p.join(' · ');
}

/** Width of the connecting bar in percent; the stage's share of the way, never under 8. */
export const ilerlemeYuzdesi = (asama: AnaAsama) => Math.max(8, ((ASAMALAR.indexOf(asama) + 1) / ASAMALAR.length) * 100);

export const bagliSatiri = (n: number) => (n > 0 ? `Seste · ${n} kişiyle bağlı` : 'Bağlısın');
export const YALNIZ_METNI = 'Odada yalnızsın. Biri katıldığında burada görünecek.';

export function esDurumu(e: Pick<OdaEsi, 'connectionState' | 'isDeafened' | 'isMuted'>): string | null {
  if (e.connectionState === 'connecting') return 'Bağlanıyor';
  if (e.isDeafened) return 'Odayı duymuyor';
  return e.isMuted ? 'Mikrofonu kapalı' : null;
}

// Long press, touch and pen only. The click the browser sends after it is swallowed.
export const UZUN_BASMA_MS = 450;
export const KAYMA_PX = 10;
const BASILIYKEN_YUTMA_MS = 1500;
const BIRAKINCA_YUTMA_MS = 400;

export interface Zamanlayici {
  simdi(): number;
  kur(f: () => void, ms: number): unknown;
  iptal(t: unknown): void;
}

const gercekZaman: Zamanlayici = {
  simdi: () => performance.now(),
  kur: (f, ms) => setTimeout(f, ms),
  iptal: (t) => clearTimeout(t as ReturnType<typeof setTimeout>),
};

export interface Isaret {
  pointerType: string;
  clientX: number;
  clientY: number;
}

export class UzunBasma {
  private zaman: unknown = null;
  private bas: { x: number; y: number } | null = null;
  private atesAni: number | null = null;
  private birakmaAni: number | null = null;

  constructor(
    private readonly ates: () => void,
    private readonly z: Zamanlayici = gercekZaman,
  ) {}

  asagi(e: Isaret): void {
    if (e.pointerType !== 'touch' && e.pointerType !== 'pen') return;
    this.vazgec();
    this.atesAni = null;
    this.birakmaAni = null;
    this.bas = { x: e.clientX, y: e.clientY };
    this.zaman = this.z.kur(() => {
      this.zaman = null;
      this.atesAni = this.z.simdi();
      this.ates();
    }, UZUN_BASMA_MS);
  }

  hareket(e: Isaret): void {
    if (!this.bas || this.zaman === null) return;
    if (Math.hypot(e.clientX - this.bas.x, e.clientY - this.bas.y) > KAYMA_PX) this.vazgec();
  }

  yukari(): void {
    this.vazgec();
    if (this.atesAni !== null) this.birakmaAni = this.z.simdi();
    this.bas = null;
  }

  /** Whether a click now belongs to a long press that already fired. */
  tiklamayiYut(): boolean {
    if (this.atesAni === null) return false;
    const t = this.z.simdi();
    const yut = this.birakmaAni === null ? t - this.atesAni <= BASILIYKEN_YUTMA_MS : t - this.birakmaAni <= BIRAKINCA_YUTMA_MS;
    this.atesAni = null;
    this.birakmaAni = null;
    return yut;
  }

  vazgec(): void {
    if (this.zaman !== null) this.z.iptal(this.zaman);
    this.zaman = null;
  }
}

// Screen orientation.
export const EKRAN_YONU_ANAHTARI = 'quvana_ekran_yonu';
export type EkranYonu = 'dikey' | 'yatay' | 'serbest';

export function ekranYonuOku(depo: Pick<AyarDeposu, 'oku'>): EkranYonu | null {
  const v = depo.oku(EKRAN_YONU_ANAHTARI);
  return v === 'dikey' || v === 'yatay' || v === 'serbest' ? v : null;
}

export const ekranYonuYaz = (depo: Pick<AyarDeposu, 'yaz'>, y: EkranYonu) => depo.yaz(EKRAN_YONU_ANAHTARI, y);

export interface YonKilitleri {
  /** The phone bridge's lock, when it offers one. */
  kopru?: ((y: EkranYonu) => unknown) | null;
  tarayici?: { lock?(o: string): Promise<void>; unlock?(): void } | null;
}

/** The orientation question is due when the bridge can lock and nothing is stored. */
export const yonSorusuGerekli = (k: YonKilitleri, kayitli: EkranYonu | null) => !!k.kopru && kayitli === null;

export async function ekranYonuUygula(y: EkranYonu, k: YonKilitleri): Promise<'kopru' | 'tarayici' | 'yok'> {
  if (k.kopru) {
    await k.kopru(y);
    return 'kopru';
  }
  const t = k.tarayici;
  if (!t) return 'yok';
  if (y === 'serbest') t.unlock?.();
  else await t.lock?.(y === 'yatay' ? 'landscape' : 'portrait');
  return 'tarayici';
}
