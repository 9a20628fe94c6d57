// A media-server room in memory: remote participants and their publications are set by
// the test, subscriptions follow aboneOl, and every call is recorded.
import type {
  IzKaynagi,
  OdaKurucu,
  OdaOlayi,
  SfuOdasi,
  UzakKatilimci,
  UzakYayin,
  YayinSecenekleri,
  YerelYayin,
} from '../oda/sfuKutuphane';

export class SahteYayin implements UzakYayin {
  abone = false;
  readonly iz = { kind: 'audio', id: '' } as unknown as MediaStreamTrack;
  constructor(
    private readonly oda: SahteSfuOdasi,
    readonly katilimci: SahteKatilimci,
    readonly izSid: string,
    readonly ad: string,
    readonly kaynak: IzKaynagi,
  ) {
    (this.iz as { id: string }).id = izSid;
  }
  aboneOl(evet: boolean): void {
    if (evet === this.abone) return;
    this.abone = evet;
    this.oda.yay(evet ? { tur: 'abone', katilimci: this.katilimci, yayin: this, iz: this.iz } : { tur: 'aboneBitti', katilimci: this.katilimci, yayin: this });
  }
}

export class SahteKatilimci implements UzakKatilimci {
  readonly liste: SahteYayin[] = [];
  constructor(readonly kimlik: string) {}
  yayinlar(): UzakYayin[] {
    return this.liste;
  }
}

export class SahteSfuOdasi implements SfuOdasi {
  baglanti: { adres: string; bilet: string } | null = null;
  ayrildi = false;
  // Set to make the next connect or publish fail.
  baglanHatasi: Error | null = null;
  yayinHatasi: Error | null = null;
  readonly katilimcilar: SahteKatilimci[] = [];
  readonly yerelYayinlar: (YerelYayin & { secenek: YayinSecenekleri; susturuldu: boolean })[] = [];
  private dinleyiciler = new Set<(o: OdaOlayi) => void>();
  private sayac = 0;

  yay(o: OdaOlayi): void {
    for (const d of [...this.dinleyiciler]) d(o);
  }
  async baglan(adres: string, bilet: string): Promise<void> {
    if (this.baglanHatasi) throw this.baglanHatasi;
    this.baglanti = { adres, bilet };
  }
  async ayril(): Promise<void> {
    this.ayrildi = true;
    this.baglanti = null;
  }
  readonly yerel = {
    yayinla: async (iz: MediaStreamTrack, secenek: YayinSecenekleri) => {
      if (this.yayinHatasi) throw this.yayinHatasi;
      const y = {
        iz,
        ad: secenek.ad,
        secenek,
        susturuldu: false,
        sustur: async (evet: boolean) => void (y.susturuldu = evet),
      };
      this.yerelYayinlar.push(y);
      return y;
    },
    yayiniKaldir: async (iz: MediaStreamTrack) => {
      const i = this.yerelYayinlar.findIndex((y) => y.iz === iz);
      if (i >= 0) this.yerelYayinlar.splice(i, 1);
    },
    yayinlar: () => this.yerelYayinlar,
  };
  uzaklar(): UzakKatilimci[] {
    return this.katilimcilar;
  }
  dinle(geri: (o: OdaOlayi) => void): () => void {
    this.dinleyiciler.add(geri);
    return () => this.dinleyiciler.delete(geri);
  }

  // Test side: a participant joins / publishes / the server drops the room.
  katil(kimlik: string): SahteKatilimci {
    const k = new SahteKatilimci(kimlik);
    this.katilimcilar.push(k);
    this.yay({ tur: 'katilimciGeldi', katilimci: k });
    return k;
  }
  yayinEkle(k: SahteKatilimci, ad: string, kaynak: IzKaynagi): SahteYayin {
    const y = new SahteYayin(this, k, `TR_${++this.sayac}`, ad, kaynak);
    k.liste.push(y);
    this.yay({ tur: 'yayinGeldi', katilimci: k, yayin: y });
    return y;
  }
  kopar(): void {
    this.baglanti = null;
    this.yay({ tur: 'koptu' });
  }
}

// A loader that hands out fake rooms and keeps them for the test.
export function sahteKutuphane(): { yukle: () => Promise<OdaKurucu>; odalar: SahteSfuOdasi[]; sonraki?: SahteSfuOdasi } {
  const k: { yukle: () => Promise<OdaKurucu>; odalar: SahteSfuOdasi[]; sonraki?: SahteSfuOdasi } = {
    odalar: [],
    yukle: async () => () => {
      const o = k.sonraki ?? new SahteSfuOdasi();
      k.sonraki = undefined;
      k.odalar.push(o);
      return o;
    },
  };
  return k;
}
