// What a game receives of its table: its own packet writer and the other seated players. The room
// builds one from the player record (`kayittanBaglanti`); the preview joins two games through an
// in-memory channel that delivers every packet late, as a network would.
import { masadakileriBul, paketYaz, type Masadaki, type OyunTuru } from './masaBaglantisi';

export interface MasaBaglantisi {
  tur: OyunTuru;
  masa: string;
  /** When the link was made: the seat's join time. */
  kat: number;
  benUid: string;
  benAd: string;
  /** Sets the own payload (null removes the packet); a packet over the size limit is not sent. */
  yaz(yuk: object | null): void;
  masadakiler(): Masadaki[];
}

export interface KayitKaynagi {
  /** Writes the own record's `oyun` field (null clears it) and publishes at once. */
  oyunYaz(paket: string | null): void;
  /** The other players' records as last read. */
  kayitlar(): readonly { uid: string; ad?: string | null; oyun?: unknown }[];
}

/** The link over the player record's `oyun` field. */
export function kayittanBaglanti(
  tur: OyunTuru,
  masa: string,
  ben: { uid: string; ad: string },
  kaynak: KayitKaynagi,
  kat = Date.now(),
): MasaBaglantisi {
  return {
    tur,
    masa,
    kat,
    benUid: ben.uid,
    benAd: ben.ad,
    yaz(yuk) {
      if (yuk === null) return kaynak.oyunYaz(null);
      const paket = paketYaz(tur, masa, kat, yuk);
      if (paket !== null) kaynak.oyunYaz(paket);
    },
    masadakiler: () => masadakileriBul(kaynak.kayitlar(), ben.uid, tur, masa),
  };
}

interface Gonderi {
  zaman: number;
  paket: string | null;
}

/** An in-memory table channel: each player's latest packet reaches the others `gecikme` ms late. */
export class BellekKanali {
  private gonderiler = new Map<string, Gonderi[]>();
  private adlar = new Map<string, string>();

  constructor(
    readonly gecikme = 120,
    private readonly tutulan = 50,
    private readonly saat: () => number = () => performance.now(),
  ) {}

  private koy(uid: string, paket: string | null): void {
    const liste = this.gonderiler.get(uid) ?? [];
    liste.push({ zaman: this.saat(), paket });
    if (liste.length > this.tutulan) liste.splice(0, liste.length - this.tutulan);
    this.gonderiler.set(uid, liste);
  }

  /** Each player's latest packet sent at least `gecikme` ms ago. */
  private gorulenler(): { uid: string; ad: string; oyun: string | null }[] {
    const sinir = this.saat() - this.gecikme;
    const out: { uid: string; ad: string; oyun: string | null }[] = [];
    for (const [uid, liste] of this.gonderiler) {
      let son: Gonderi | undefined;
      for (const g of liste) if (g.zaman <= sinir) son = g;
      if (son) out.push({ uid, ad: this.adlar.get(uid) ?? '', oyun: son.paket });
    }
    return out;
  }

  baglan(tur: OyunTuru, masa: string, ben: { uid: string; ad: string }, kat = Date.now()): MasaBaglantisi {
    this.adlar.set(ben.uid, ben.ad);
    return kayittanBaglanti(tur, masa, ben, { oyunYaz: (p) => this.koy(ben.uid, p), kayitlar: () => this.gorulenler() }, kat);
  }
}
