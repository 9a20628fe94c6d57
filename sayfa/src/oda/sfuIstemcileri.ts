// The screen-share client and the audio client over the media-server library. Every
// failure answers false or calls koptu: the voice room then stays on the peer-to-peer path.
import type { KapiOrtami } from './kapiOrtami';
import { biletAl, sesBiletiUygun, SES_AYARLARI, SES_TURLERI, sunucuSec, type Bilet, type SesTuru } from './sfuBilet';
import type { KutuphaneYukleyici, OdaOlayi, SfuOdasi, UzakYayin, YerelYayin } from './sfuKutuphane';

export const BAGLANTI_SURESI_MS = 8000;

function sureli<T>(is: Promise<T>, ms: number, ad: string): Promise<T> {
  return new Promise<T>((coz, red) => {
    const z = setTimeout(() => red(new Error(`${ad}: zaman asimi`)), ms);
    is.then(
      (v) => (clearTimeout(z), coz(v)),
      (e) => (clearTimeout(z), red(e)),
    );
  });
}

const ODA_AYARLARI = { uyarlanirAkis: false, dinamikYayin: false, yayinKalkincaDurdur: false } as const;

// What both clients share: the ticket, the server choice, the library, the connection.
abstract class SfuTabani {
  protected oda: SfuOdasi | null = null;
  protected sunucuAdresi: string | null = null;
  protected hedef: string | null = null;
  protected kapali = false;
  protected sonHata = -Infinity;
  private suren: Promise<boolean> | null = null;
  private birak: (() => void) | null = null;

  constructor(
    protected readonly o: KapiOrtami,
    protected readonly yukle: KutuphaneYukleyici,
    protected readonly odaId: string,
    protected readonly es: string,
  ) {}

  get bagli(): boolean {
    return this.oda !== null;
  }
  get sunucu(): string | null {
    return this.oda ? this.sunucuAdresi : null;
  }

  protected abstract readonly hataArasiMs: number;
  protected abstract biletAl(sunucu: string | null): Promise<Bilet | null>;
  // False refuses the ticket (logged by the subclass).
  protected biletUygun(_b: Bilet): boolean {
    return true;
  }
  protected abstract readonly sinirAdi: string;
  protected abstract olay(o: OdaOlayi): void;
  protected abstract abonelikleriUygula(): void;
  protected abstract baglandiGunlugu(adres: string): void;
  protected abstract hataGunlugu(e: unknown): void;
  protected abstract koptuBildir(): void;

  baglan(): Promise<boolean> {
    if (this.kapali) return Promise.resolve(false);
    if (this.oda) return Promise.resolve(true);
    if (this.suren) return this.suren;
    if (this.o.simdi() - this.sonHata < this.hataArasiMs) return Promise.resolve(false);
    this.suren = this.kur().finally(() => (this.suren = null));
    return this.suren;
  }

  private async kur(): Promise<boolean> {
    let oda: SfuOdasi | null = null;
    try {
      let b = await this.biletAl(this.hedef);
      if (!b) throw new Error('bilet yok');
      if (!this.hedef && b.sunucular.length > 1) {
        const yakin = await sunucuSec(this.o, b.sunucular);
        if (yakin && yakin !== b.adres) b = (await this.biletAl(yakin)) ?? b;
      }
      if (!this.biletUygun(b)) return false;
      const kurucu = await this.yukle();
      if (!kurucu) throw new Error('istemci kutuphanesi yok');
      oda = kurucu(ODA_AYARLARI);
      const o = oda;
      this.birak = o.dinle((olay) => {
        if (olay.tur === 'koptu') return this.koptu(o);
        if (this.oda === o) this.olay(olay);
      });
      await sureli(o.baglan(b.adres, b.bilet, { otomatikAbone: false }), BAGLANTI_SURESI_MS, this.sinirAdi);
      if (this.kapali) {
        await o.ayril();
        return false;
      }
      this.oda = o;
      this.sunucuAdresi = b.adres;
      this.abonelikleriUygula();
      this.baglandiGunlugu(b.adres);
      return true;
    } catch (e) {
      this.hataGunlugu(e);
      this.sonHata = this.o.simdi();
      this.birak?.();
      this.birak = null;
      await oda?.ayril().catch(() => undefined);
      return false;
    }
  }

  private koptu(o: SfuOdasi): void {
    if (this.oda !== o) return;
    this.unut();
    if (!this.kapali) this.koptuBildir();
  }

  protected unut(): void {
    this.birak?.();
    this.birak = null;
    this.oda = null;
    this.sunucuAdresi = null;
  }

  protected async ayril(): Promise<void> {
    const o = this.oda;
    this.unut();
    await o?.ayril().catch(() => undefined);
  }

  kapat(): void {
    this.kapali = true;
    void this.ayril();
  }
}

export interface EkranOlaylari {
  ekran(peerId: string, akis: MediaStream | null): void;
  ekranSesi(peerId: string, iz: MediaStreamTrack | null): void;
  koptu(yayindaydi: boolean): void;
}

export class EkranIstemcisi extends SfuTabani {
  protected readonly hataArasiMs = 30_000;
  protected readonly sinirAdi = 'baglanti';
  private izlenenler = new Set<string>();
  private izliyor = false;
  private video: YerelYayin | null = null;
  private ses: YerelYayin | null = null;

  constructor(
    o: KapiOrtami,
    yukle: KutuphaneYukleyici,
    oda: string,
    es: string,
    private readonly olaylar: EkranOlaylari,
    private readonly akisYap: (iz: MediaStreamTrack) => MediaStream = (iz) => new MediaStream([iz]),
  ) {
    super(o, yukle, oda, es);
  }

  get yayinda(): boolean {
    return this.video !== null;
  }

  protected biletAl(sunucu: string | null) {
    return biletAl(this.o, { oda: this.odaId, es: this.es, sunucu });
  }
  protected baglandiGunlugu(adres: string) {
    this.o.gunluk('>>> [sfu] baglandi:', adres);
  }
  protected hataGunlugu(e: unknown) {
    this.o.gunluk('>>> [sfu] baglanilamadi, esler arasi yola dusuluyor:', e);
  }
  protected koptuBildir() {
    const yayindaydi = this.yayinda;
    this.video = this.ses = null;
    this.olaylar.koptu(yayindaydi);
  }

  protected olay(o: OdaOlayi): void {
    if (o.tur === 'abone' || o.tur === 'aboneBitti') {
      const iz = o.tur === 'abone' ? o.iz : null;
      if (o.yayin.kaynak === 'screen_share') this.olaylar.ekran(o.katilimci.kimlik, iz ? this.akisYap(iz) : null);
      else if (o.yayin.kaynak === 'screen_share_audio') this.olaylar.ekranSesi(o.katilimci.kimlik, iz);
    } else if (o.tur === 'yayinGeldi') this.abonelikleriUygula();
  }

  protected abonelikleriUygula(): void {
    for (const k of this.oda?.uzaklar() ?? [])
      for (const y of k.yayinlar())
        if (y.kaynak === 'screen_share' || y.kaynak === 'screen_share_audio') y.aboneOl(this.izlenenler.has(k.kimlik));
  }

  izlenenleriAyarla(esler: Iterable<string>): void {
    this.izlenenler = new Set(esler);
    this.abonelikleriUygula();
  }

  private hedefAyarla(hedef: string | null | undefined): void {
    if (hedef === undefined) return;
    this.hedef = hedef;
    if (hedef && this.oda && hedef !== this.sunucuAdresi && !this.yayinda) {
      this.o.gunluk('>>> [sfu] oda baska sunucuda, geciliyor:', hedef);
      this.sonHata = -Infinity;
      void this.ayril();
    }
  }

  async izlemeAyarla(izle: boolean, hedef?: string | null): Promise<boolean> {
    this.izliyor = izle;
    if (!izle) {
      if (!this.yayinda) await this.ayril();
      return false;
    }
    this.hedefAyarla(hedef);
    return this.baglan();
  }

  async yayinla(akis: MediaStream, s: { enCokBit: number; kareHizi: number }, hedef?: string | null): Promise<boolean> {
    this.hedefAyarla(hedef);
    if (!(await this.baglan()) || !this.oda) return false;
    const videoIz = akis.getVideoTracks()[0];
    const sesIz = akis.getAudioTracks()[0];
    try {
      if (!videoIz) throw new Error('goruntu izi yok');
      this.video = await sureli(
        this.oda.yerel.yayinla(videoIz, {
          kaynak: 'screen_share',
          ad: 'ekran',
          simulcast: false,
          enCokBit: s.enCokBit,
          kareHizi: s.kareHizi,
          bozulma: 'maintain-resolution',
        }),
        BAGLANTI_SURESI_MS,
        'yayin',
      );
    } catch (e) {
      this.o.gunluk('>>> [sfu] ekran yayinlanamadi, esler arasi yola dusuluyor:', e);
      await this.yayiniBirak();
      return false;
    }
    if (sesIz) {
      try {
        this.ses = await sureli(
          this.oda.yerel.yayinla(sesIz, {
            kaynak: 'screen_share_audio',
            ad: 'ekran-sesi',
            dtx: false,
            yedekli: false,
            stereo: true,
            enCokBit: 256_000,
          }),
          BAGLANTI_SURESI_MS,
          'ekran sesi',
        );
      } catch (e) {
        this.o.gunluk('>>> [sfu] ekran sesi yayinlanamadi:', e);
      }
    }
    this.o.gunluk('>>> [sfu] ekran yayinda');
    return true;
  }

  async yayiniBirak(): Promise<void> {
    const y = [this.video, this.ses].filter((x): x is YerelYayin => x !== null);
    this.video = this.ses = null;
    for (const p of y) await this.oda?.yerel.yayiniKaldir(p.iz).catch(() => undefined);
    if (!this.izliyor) await this.ayril();
  }
}

export interface SesOlaylari {
  iz(peerId: string, tur: SesTuru, iz: MediaStreamTrack | null): void;
  koptu(): void;
  degisti?(): void;
}

// A ticket refused by its check pauses that kind for every client.
const turDuraklamasi = new Map<string, number>();
export const SES_TURU_ARASI_MS = 600_000;
export const sesTuruDuraklamasiniSifirla = () => turDuraklamasi.clear();

export class SesIstemcisi extends SfuTabani {
  protected readonly hataArasiMs = 20_000;
  protected readonly sinirAdi = 'konser baglantisi';
  private istenen = new Set<string>();
  private yayinlar = new Map<SesTuru, YerelYayin>();
  private susturuldu = false;

  constructor(
    o: KapiOrtami,
    yukle: KutuphaneYukleyici,
    oda: string,
    es: string,
    private readonly olaylar: SesOlaylari,
    private readonly topluluk: string | null,
    readonly tur: 'konser' | 'ses',
  ) {
    super(o, yukle, oda, es);
  }

  get salonVar(): boolean {
    return (this.oda?.uzaklar() ?? []).some(
      (k) => k.kimlik === 'karistirici' && k.yayinlar().some((y) => y.ad === 'salon'),
    );
  }
  yayinda(tur: SesTuru): boolean {
    return this.yayinlar.has(tur);
  }

  protected async biletAl(sunucu: string | null) {
    if (this.o.simdi() < (turDuraklamasi.get(this.tur) ?? 0)) return null;
    return biletAl(this.o, { oda: this.odaId, es: this.es, sunucu, tur: this.tur, topluluk: this.topluluk });
  }
  protected biletUygun(b: Bilet): boolean {
    if (sesBiletiUygun(b.bilet, this.odaId, this.tur)) return true;
    turDuraklamasi.set(this.tur, this.o.simdi() + SES_TURU_ARASI_MS);
    this.o.gunluk(`>>> [${this.tur}-sfu] kapi ${this.tur} biletini tanimiyor (eski surum); orgude kaliniyor`);
    return false;
  }
  protected baglandiGunlugu(adres: string) {
    this.o.gunluk('>>> [konser-sfu] baglandi:', adres);
  }
  protected hataGunlugu(e: unknown) {
    this.o.gunluk('>>> [konser-sfu] baglanilamadi, orgude kaliniyor:', e);
  }
  protected koptuBildir() {
    this.yayinlar.clear();
    this.olaylar.koptu();
  }

  protected olay(o: OdaOlayi): void {
    if (o.tur === 'yayinGeldi' || o.tur === 'yayinGitti') {
      if (o.tur === 'yayinGeldi') this.abonelikleriUygula();
      this.olaylar.degisti?.();
    } else if (o.tur === 'katilimciGeldi') this.abonelikleriUygula();
    else if (o.tur === 'abone' || o.tur === 'aboneBitti') {
      const tur = sesTuru(o.yayin);
      if (tur) this.olaylar.iz(o.katilimci.kimlik, tur, o.tur === 'abone' ? o.iz : null);
    }
  }

  protected abonelikleriUygula(): void {
    for (const k of this.oda?.uzaklar() ?? [])
      for (const y of k.yayinlar()) {
        const tur = sesTuru(y);
        if (tur) y.aboneOl(this.istenen.has(cift(k.kimlik, tur)));
      }
  }

  abonelikAyarla(liste: { es: string; tur: SesTuru }[]): void {
    this.istenen = new Set(liste.map((x) => cift(x.es, x.tur)));
    this.abonelikleriUygula();
  }

  async yayinla(tur: SesTuru, iz: MediaStreamTrack): Promise<boolean> {
    if (!(await this.baglan()) || !this.oda) return false;
    const eski = this.yayinlar.get(tur);
    if (eski?.iz === iz) return true;
    const yerel = this.oda.yerel;
    try {
      if (eski) {
        this.yayinlar.delete(tur);
        await yerel.yayiniKaldir(eski.iz).catch(() => undefined);
      }
      const a = SES_AYARLARI[tur];
      const y = await sureli(
        yerel.yayinla(iz, { kaynak: 'microphone', ad: tur, dtx: a.dtx, yedekli: a.yedekli, enCokBit: a.enCokBit, stereo: a.stereo }),
        BAGLANTI_SURESI_MS,
        'yayin',
      );
      this.yayinlar.set(tur, y);
      if (this.susturuldu) await y.sustur(true);
      this.o.gunluk(`>>> [konser-sfu] ${tur} yayinda`);
      return true;
    } catch (e) {
      const var_ = yerel.yayinlar().find((p) => p.iz === iz);
      if (var_) {
        this.yayinlar.set(tur, var_);
        this.o.gunluk(`>>> [konser-sfu] ${tur} zaten yayindaymis, sahiplenildi`);
        return true;
      }
      this.o.gunluk(`>>> [konser-sfu] ${tur} yayinlanamadi:`, e);
      return false;
    }
  }

  async yayiniBirak(tur: SesTuru): Promise<void> {
    const y = this.yayinlar.get(tur);
    this.yayinlar.delete(tur);
    if (y) await this.oda?.yerel.yayiniKaldir(y.iz).catch(() => undefined);
  }

  async sustur(evet: boolean): Promise<void> {
    this.susturuldu = evet;
    for (const y of this.yayinlar.values()) await y.sustur(evet).catch(() => undefined);
  }
}

const cift = (es: string, tur: string) => `${es}\u0000${tur}`;
const sesTuru = (y: UzakYayin): SesTuru | null => ((SES_TURLERI as readonly string[]).includes(y.ad) ? (y.ad as SesTuru) : null);
