// One visit's state: made when joining, dropped whole when leaving, so nothing of a visit
// (timers, listeners, peers, the transport) leaks into the next.
import type { Ref } from '../arka/agac';
import type { UdpTasiyici, EsDurumu } from '../ses/udpTasiyici';
import type { EsAgi } from './esAgi';
import type { KonserYonlendirici } from './konserYonlendirme';
import type { OlcumDongusu } from './olcumDongusu';
import type { Kayit } from './odaKurallari';
import type { OdaDurumu, OdaGrafi, OdaOrtami } from './odaTurleri';
import type { TasiyiciTuru } from './tasiyiciSecimi';

type Zaman = ReturnType<typeof setTimeout>;

// What every piece of the room reads of it: the page's surroundings, the views' state and the
// current visit.
export interface OdaCekirdegi {
  o: OdaOrtami;
  peerId: string;
  z(): Ziyaret;
  durum(): OdaDurumu;
  yay(d: Partial<OdaDurumu>): void;
  log(...a: unknown[]): void;
  simdi(): number;
  uid(): string | null;
  odaRef(yol?: string): Ref;
}

export class Ziyaret {
  readonly ag: EsAgi;
  readonly olcum: OlcumDongusu;
  bitti = false;
  readonly birakilacaklar: (() => void)[] = [];
  // listeners refused before the registration, tried again after it
  dinleyemeyenler: (() => void)[] = [];
  private readonly zamanlayicilar = new Set<Zaman>();

  // participants: the records, the ones in their grace period, peers ever connected
  kayitlar: Record<string, Kayit> = {};
  readonly askida = new Map<string, { kayit: Kayit; zaman: Zaman }>();
  readonly gorulenEsler = new Set<string>();
  kendiKaydim: Kayit | null = null;
  udpKaydim: Kayit | null = null;
  kayitli: Promise<void>;
  kayitliCoz: () => void = () => undefined;
  ilkBaglanti = true;
  ozKontrolVar = false;

  // transport
  graf: OdaGrafi | null = null;
  tasiyici: UdpTasiyici | null = null;
  tasiyiciTuru: TasiyiciTuru | null = null;
  gizli = false;
  udpAdresleri: Record<string, Kayit> = {};
  readonly udpGorulen = new Set<string>(); // peers that published an address during the visit
  tasiyiciEsleri = new Set<string>();
  tasiyiciImzasi = '';
  udpDurumlari: Record<string, EsDurumu> = {};
  udpSeviyeleri: Record<string, number> = {};

  // duplicate audio
  udpBagli = new Set<string>();
  udpYeter: string[] = [];
  readonly ilkDuyulma = new Map<string, number>();
  sonUdpDurumu = 0;

  kamera: MediaStream | null = null;
  ekran: MediaStream | null = null;
  konser: KonserYonlendirici | null = null;

  constructor(
    readonly oda: string | null,
    readonly topluluk: string,
    parcalar: (z: Ziyaret) => { ag: EsAgi; olcum: OlcumDongusu },
  ) {
    this.kayitli = new Promise((ok) => (this.kayitliCoz = ok));
    ({ ag: this.ag, olcum: this.olcum } = parcalar(this));
  }

  zamanla(f: () => void, ms: number): Zaman {
    const z = setTimeout(() => {
      this.zamanlayicilar.delete(z);
      f();
    }, ms);
    this.zamanlayicilar.add(z);
    return z;
  }

  zamanIptal(z: Zaman | null | undefined): void {
    if (!z) return;
    clearTimeout(z);
    this.zamanlayicilar.delete(z);
  }

  // The listeners released; the timers with `bitir`.
  birak(): void {
    for (const f of this.birakilacaklar.splice(0)) f();
  }

  bitir(): void {
    this.bitti = true;
    for (const z of this.zamanlayicilar) clearTimeout(z);
    this.zamanlayicilar.clear();
  }
}
