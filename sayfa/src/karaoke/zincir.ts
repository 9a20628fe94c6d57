// Singing over another player: the engine mixes the chosen player's incoming audio into the own
// outgoing stream. This keeps the engine's chain in line with the choice and tells the voice room
// which player the user is chained to, once the chain really carries that player.
import type { KomutArgumanlari, KomutYaniti } from '../motor/komutlar';
import { zincirKaynagiAyarla } from '../oda/konserGirdileri';
import { hesabinKaynagi, zincirAyariOku, zincirAyariYaz, type ZincirAyari, type ZincirKatilimcisi } from '../oda/konserPlani';
import type { AyarDeposu } from '../ortak/depo';
import { yerelDepo } from '../ortak/depo';

export type ZincirKomutu = 'zincir_kaynak' | 'zincir_ayar' | 'zincir_durum';

export interface ZincirMotoru {
  readonly connected: boolean;
  istek<K extends ZincirKomutu>(ad: K, arg: KomutArgumanlari[K], ms?: number): Promise<KomutYaniti<K>>;
}

export interface MotorZinciri {
  acik: boolean;
  kaynak: string | null;
  kaynakBagli: boolean;
  karisiyor: boolean;
}

export function motorZinciriOku(v: unknown): MotorZinciri | null {
  if (typeof v !== 'object' || v === null) return null;
  const d = v as Record<string, unknown>;
  return {
    acik: d.acik === true,
    kaynak: typeof d.kaynak === 'string' && d.kaynak !== '' ? d.kaynak : null,
    kaynakBagli: d.kaynakBagli === true,
    karisiyor: d.karisiyor === true,
  };
}

export const YOKLAMA_MS = 1500;
export const DUYURU_BEKLEMESI_MS = 6000;

export interface ZincirOrtami {
  motor: ZincirMotoru;
  duyur(kaynak: string | null): void;
  depo: Pick<AyarDeposu, 'oku' | 'yaz'>;
}

export interface ZincirGirdisi {
  motorKipi: boolean;
  panelAcik: boolean;
  kisiler: readonly ZincirKatilimcisi[];
}

export interface ZincirDurumu {
  secili: string | null;
  kaynak: string | null;
  motor: MotorZinciri | null;
  hata: string | null;
  ayar: ZincirAyari;
}

const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

export class ZincirYoneticisi {
  private secili: string | null = null;
  private sonGonderilen: string | null = null;
  private motorKipi = false;
  private girdi: ZincirGirdisi = { motorKipi: false, panelAcik: false, kisiler: [] };
  private motor: MotorZinciri | null = null;
  private hata: string | null = null;
  private sira: Promise<unknown> = Promise.resolve();
  private yoklayici: ReturnType<typeof setInterval> | null = null;
  private duyuruZamani: ReturnType<typeof setTimeout> | null = null;
  private duyurulan: string | null | undefined = undefined;
  private readonly dinleyiciler = new Set<() => void>();
  private anlik: ZincirDurumu;

  constructor(private readonly o: ZincirOrtami) {
    this.anlik = this.kur();
  }

  get durum(): ZincirDurumu {
    return this.anlik;
  }

  abone(f: () => void): () => void {
    this.dinleyiciler.add(f);
    return () => void this.dinleyiciler.delete(f);
  }

  private kur(): ZincirDurumu {
    return { secili: this.secili, kaynak: this.kaynak, motor: this.motor, hata: this.hata, ayar: zincirAyariOku(this.o.depo) };
  }

  private bildir(): void {
    this.anlik = this.kur();
    for (const f of [...this.dinleyiciler]) f();
  }

  private get kaynak(): string | null {
    return this.girdi.motorKipi ? hesabinKaynagi(this.girdi.kisiler, this.secili) : null;
  }

  // Engine commands go one after another on their own queue.
  private gonder<K extends ZincirKomutu>(ad: K, arg: KomutArgumanlari[K]): Promise<KomutYaniti<K>> {
    const p = this.sira.then(() => this.o.motor.istek(ad, arg));
    this.sira = p.catch(() => undefined);
    return p;
  }

  private kaynakGonder(k: string | null): void {
    this.gonder('zincir_kaynak', { kaynak: k }).catch((e) => {
      this.hata = hataMetni(e);
      this.bildir();
    });
  }

  private ayarGonder(a: KomutArgumanlari['zincir_ayar']): void {
    this.gonder('zincir_ayar', a).catch((e) => {
      this.hata = hataMetni(e);
      this.bildir();
    });
  }

  sec(hesap: string | null): void {
    this.secili = hesap;
    this.guncelle(this.girdi);
  }

  guncelle(g: ZincirGirdisi): void {
    this.girdi = g;
    if (g.motorKipi && !this.motorKipi) {
      const a = zincirAyariOku(this.o.depo);
      this.ayarGonder({ seviye: a.seviye, senkron_ms: a.senkron });
    }
    this.motorKipi = g.motorKipi;
    const k = this.kaynak;
    if (k !== this.sonGonderilen) {
      this.sonGonderilen = k;
      this.hata = null;
      this.kaynakGonder(k);
    }
    const yokla = g.motorKipi && (g.panelAcik || k !== null);
    if (yokla && this.yoklayici === null) {
      this.yoklayici = setInterval(() => void this.yokla(), YOKLAMA_MS);
      void this.yokla();
    } else if (!yokla && this.yoklayici !== null) {
      clearInterval(this.yoklayici);
      this.yoklayici = null;
    }
    this.duyuruyuDegerlendir();
    this.bildir();
  }

  private async yokla(): Promise<void> {
    try {
      const y = await this.gonder('zincir_durum', {});
      this.motor = motorZinciriOku((y as { durum?: unknown }).durum);
    } catch {
      this.motor = null;
    }
    const k = this.kaynak;
    if (this.motor && this.motor.kaynak !== k && this.girdi.motorKipi) {
      this.kaynakGonder(k);
      const a = zincirAyariOku(this.o.depo);
      this.ayarGonder({ seviye: a.seviye, senkron_ms: a.senkron });
    }
    this.duyuruyuDegerlendir();
    this.bildir();
  }

  /** The chain carries the chosen player now. */
  get bagli(): boolean {
    const k = this.kaynak;
    const m = this.motor;
    return k !== null && !!m && m.acik && m.kaynak === k && m.kaynakBagli;
  }

  private duyuruYap(k: string | null): void {
    if (this.duyuruZamani !== null) clearTimeout(this.duyuruZamani);
    this.duyuruZamani = null;
    if (this.duyurulan === k) return;
    this.duyurulan = k;
    this.o.duyur(k);
  }

  private duyuruyuDegerlendir(): void {
    const k = this.kaynak;
    if (this.bagli) this.duyuruYap(k);
    else if (k === null) this.duyuruYap(null);
    else if (this.duyuruZamani === null)
      this.duyuruZamani = setTimeout(() => {
        this.duyuruZamani = null;
        if (!this.bagli) this.duyuruYap(null);
      }, DUYURU_BEKLEMESI_MS);
  }

  seviyeAyarla(seviye: number): void {
    zincirAyariYaz({ ...zincirAyariOku(this.o.depo), seviye }, this.o.depo);
    this.ayarGonder({ seviye });
    this.bildir();
  }

  senkronAyarla(senkron: number): void {
    zincirAyariYaz({ ...zincirAyariOku(this.o.depo), senkron }, this.o.depo);
    this.ayarGonder({ senkron_ms: senkron });
    this.bildir();
  }

  /** Karaoke stopped: forget the choice, announce no source, clear the engine's chain. */
  sifirla(): void {
    this.secili = null;
    this.sonGonderilen = null;
    this.duyuruYap(null);
    if (this.o.motor.connected) this.kaynakGonder(null);
    this.bildir();
  }

  kapat(): void {
    if (this.yoklayici !== null) clearInterval(this.yoklayici);
    if (this.duyuruZamani !== null) clearTimeout(this.duyuruZamani);
    this.yoklayici = null;
    this.duyuruZamani = null;
  }
}

let ortak: ZincirYoneticisi | null = null;

/** The process-wide chain; the voice room hears its announcements. */
export function zincirYoneticisi(motor: ZincirMotoru, depo: Pick<AyarDeposu, 'oku' | 'yaz'> = yerelDepo): ZincirYoneticisi {
  ortak ??= new ZincirYoneticisi({ motor, depo, duyur: zincirKaynagiAyarla });
  return ortak;
}
