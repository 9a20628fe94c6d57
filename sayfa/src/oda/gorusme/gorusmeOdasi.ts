// One joined lesson call: the media-server room seen through `GorusmeMedyaOdasi` (a real
// client library is adapted to it by the loader; tests use a fake room), a snapshot the
// screens render, chat as text streams on the topic "sohbet", and the end reason.
import {
  bitisNedeni,
  mesajTemizle,
  rolOku,
  sohbetEdebilir,
  type BitisNedeni,
  type Rol,
  type SesIsleme,
} from './gorusmeCekirdek';

export interface GKatilimci {
  kimlik: string;
  ad: string;
  metadata: string;
  yayinIzni: boolean;
  aboneIzni: boolean;
  mikrofon: boolean;
  kamera: boolean;
  konusuyor: boolean;
  kameraIzi: MediaStreamTrack | null;
  ekranIzi: MediaStreamTrack | null;
}

export type GOlay =
  | { tur: 'degisti' }
  | { tur: 'yeniden' }
  | { tur: 'yenidenBaglandi' }
  | { tur: 'koptu'; neden?: number }
  | { tur: 'metin'; kimden: string; konu: string; metin: string };

export interface GYayinSecenegi {
  kaynak: 'microphone' | 'camera';
  ad: string;
  stereo?: boolean;
  dtx?: boolean;
  yedekli?: boolean;
  enCokBit?: number;
  simulcast?: boolean;
}

export interface GorusmeMedyaOdasi {
  baglan(adres: string, bilet: string, s: { otomatikAbone: boolean }): Promise<void>;
  ayril(): Promise<void>;
  ben(): GKatilimci;
  uzaklar(): GKatilimci[];
  dinle(f: (o: GOlay) => void): () => void;
  herseyeAboneOl(): void;
  metinGonder(metin: string, s: { konu: string; hedefler: string[] }): Promise<void>;
  yayinla(iz: MediaStreamTrack, s: GYayinSecenegi): Promise<void>;
  yayiniKaldir(iz: MediaStreamTrack): Promise<void>;
  sustur(kaynak: 'microphone' | 'camera', evet: boolean): Promise<void>;
}

export type GOdaKurucu = (a: { uyarlanirAkis: false; dinamikYayin: true; yayinKalkincaDurdur: false }) => GorusmeMedyaOdasi;
// No media-server library ships in this build: the default loader answers null.
export type GKutuphaneYukleyici = () => Promise<GOdaKurucu | null>;
export const gorusmeKutuphanesiYok: GKutuphaneYukleyici = async () => null;

export type Evre = 'bagli-degil' | 'baglaniyor' | 'bagli' | 'yeniden' | 'kapandi';

export interface Kisi {
  kimlik: string;
  ad: string;
  rol: Rol;
  ben: boolean;
  mikrofon: boolean;
  kamera: boolean;
  konusuyor: boolean;
  kameraIzi: MediaStreamTrack | null;
  ekranIzi: MediaStreamTrack | null;
}

export interface Mesaj {
  id: string;
  kimlik: string;
  ad: string;
  metin: string;
  zaman: number;
}

export interface Anlik {
  evre: Evre;
  kisiler: Kisi[];
  bekleyenler: { kimlik: string; ad: string }[];
  reddedilenler: { kimlik: string; ad: string }[];
  benimRolum: Rol;
  ogretmenVar: boolean;
  izinli: boolean;
  mesajlar: Mesaj[];
  ekranPaylasiyorum: boolean;
  ekranSeciliyor: boolean;
  uyari: string | null;
  bitis: BitisNedeni | null;
  sesEngelli: boolean;
}

export const BAGLANTI_SURESI_MS = 10_000;
const SOHBET = 'sohbet';

export interface OdaOrtami {
  simdi(): number;
  rastgele(): number;
  gunluk(...p: unknown[]): void;
}

const varsayilanOrtam: OdaOrtami = { simdi: () => Date.now(), rastgele: Math.random, gunluk: (...p) => console.log(...p) };

export class GorusmeOdasi {
  private oda: GorusmeMedyaOdasi | null = null;
  private evre: Evre = 'bagli-degil';
  private bitis: BitisNedeni | null = null;
  private mesajlar: Mesaj[] = [];
  private gonderimler: number[] = [];
  private gelenler = new Map<string, number[]>();
  private dinleyiciler = new Set<(a: Anlik) => void>();
  private birak: (() => void) | null = null;
  private hicYayinIzni = true;
  private sonRol: Rol = null;
  private yayinBekliyor = false;
  private yayinladi = false;
  private mikrofonAcik = true;
  private izler: { mikrofon: MediaStreamTrack | null; kamera: MediaStreamTrack | null } = { mikrofon: null, kamera: null };
  private isleme: SesIsleme | null = null;
  private kuyruk: Promise<unknown> = Promise.resolve();
  private son: Anlik;

  constructor(
    readonly benimAdim: string,
    private readonly kurucu: GKutuphaneYukleyici = gorusmeKutuphanesiYok,
    private readonly o: OdaOrtami = varsayilanOrtam,
  ) {
    this.son = this.hesapla();
  }

  anlik(): Anlik {
    return this.son;
  }

  abone(f: (a: Anlik) => void): () => void {
    this.dinleyiciler.add(f);
    return () => this.dinleyiciler.delete(f);
  }

  private yenile(): void {
    this.son = this.hesapla();
    for (const f of [...this.dinleyiciler]) f(this.son);
  }

  private hesapla(): Anlik {
    const ben = this.oda?.ben() ?? null;
    const uzaklar = this.oda?.uzaklar() ?? [];
    const kisi = (k: GKatilimci, benMi: boolean): Kisi => ({
      kimlik: k.kimlik,
      ad: k.ad,
      rol: rolOku(k.kimlik, k.metadata),
      ben: benMi,
      mikrofon: k.mikrofon,
      kamera: k.kamera,
      konusuyor: k.konusuyor,
      kameraIzi: k.kameraIzi,
      ekranIzi: k.ekranIzi,
    });
    const hepsi = uzaklar.map((k) => kisi(k, false));
    const iceride = hepsi.filter((k) => k.rol === 'ogretmen' || k.rol === 'konuk');
    const sira = [...iceride.filter((k) => k.rol === 'ogretmen'), ...iceride.filter((k) => k.rol === 'konuk')];
    const benimRolum = ben ? rolOku(ben.kimlik, ben.metadata) : null;
    const kisiler = ben && this.evre !== 'kapandi' ? [kisi(ben, true), ...sira] : sira;
    const liste = (r: Rol) => hepsi.filter((k) => k.rol === r).map((k) => ({ kimlik: k.kimlik, ad: k.ad }));
    return {
      evre: this.evre,
      kisiler,
      bekleyenler: [
        ...liste('bekleyen'),
        ...hepsi.filter((k) => k.rol === null && k.kimlik.startsWith('konuk-')).map((k) => ({ kimlik: k.kimlik, ad: k.ad })),
      ],
      reddedilenler: liste('reddedildi'),
      benimRolum,
      ogretmenVar: hepsi.some((k) => k.rol === 'ogretmen') || benimRolum === 'ogretmen',
      izinli: Boolean(ben?.yayinIzni),
      mesajlar: this.mesajlar,
      ekranPaylasiyorum: false,
      ekranSeciliyor: false,
      uyari: null,
      bitis: this.bitis,
      sesEngelli: false,
    };
  }

  async baglan(adres: string, bilet: string): Promise<void> {
    this.evre = 'baglaniyor';
    this.yenile();
    const kur = await this.kurucu();
    if (!kur) {
      this.evre = 'bagli-degil';
      this.yenile();
      throw new Error('gorusme kutuphanesi yok');
    }
    const oda = kur({ uyarlanirAkis: false, dinamikYayin: true, yayinKalkincaDurdur: false });
    this.oda = oda;
    this.birak = oda.dinle((e) => this.olay(e));
    let z: ReturnType<typeof setTimeout> | undefined;
    try {
      await Promise.race([
        oda.baglan(adres, bilet, { otomatikAbone: true }),
        new Promise((_, red) => {
          z = setTimeout(() => red(new Error(`gorusme baglantisi ${BAGLANTI_SURESI_MS} ms icinde bitmedi`)), BAGLANTI_SURESI_MS);
        }),
      ]);
    } catch (e) {
      this.birak?.();
      this.birak = null;
      this.oda = null;
      this.evre = 'bagli-degil';
      this.yenile();
      throw e;
    } finally {
      clearTimeout(z);
    }
    this.evre = 'bagli';
    this.izinleriDenetle();
    this.yenile();
  }

  private izinleriDenetle(): void {
    const ben = this.oda?.ben();
    if (!ben) return;
    this.sonRol = rolOku(ben.kimlik, ben.metadata);
    if (ben.yayinIzni) this.hicYayinIzni = false;
    if (ben.aboneIzni) this.oda?.herseyeAboneOl();
    if (!ben.yayinIzni && this.yayinladi) this.yayinBekliyor = true;
    if (ben.yayinIzni && this.yayinBekliyor) {
      this.yayinBekliyor = false;
      void this.sirada(() => this.hepsiniYayinla());
    }
  }

  private olay(e: GOlay): void {
    if (e.tur === 'yeniden') this.evre = 'yeniden';
    else if (e.tur === 'yenidenBaglandi') {
      this.evre = 'bagli';
      this.izinleriDenetle();
    } else if (e.tur === 'koptu') {
      this.bitis = bitisNedeni(e.neden, this.hicYayinIzni, this.sonRol);
      this.evre = 'kapandi';
      this.temizle();
    } else if (e.tur === 'metin') this.mesajGeldi(e.kimden, e.konu, e.metin);
    else this.izinleriDenetle();
    this.yenile();
  }

  private temizle(): void {
    for (const iz of [this.izler.mikrofon, this.izler.kamera]) iz?.stop();
    this.izler = { mikrofon: null, kamera: null };
    this.birak?.();
    this.birak = null;
  }

  private sirada<T>(f: () => Promise<T>): Promise<T> {
    const p = this.kuyruk.then(f, f);
    this.kuyruk = p.catch(() => undefined);
    return p;
  }

  // Once per visit: the microphone, then the camera; waits for the right to publish.
  yayinla(mikrofon: MediaStreamTrack | null, kamera: MediaStreamTrack | null, mikrofonAcik: boolean, isleme: SesIsleme) {
    return this.sirada(async () => {
      if (this.yayinladi) return;
      this.yayinladi = true;
      this.izler = { mikrofon, kamera };
      this.mikrofonAcik = mikrofonAcik;
      this.isleme = isleme;
      if (!this.oda?.ben().yayinIzni) {
        this.yayinBekliyor = true;
        return;
      }
      await this.hepsiniYayinla();
    });
  }

  static mikrofonSecenegi(isleme: SesIsleme, iz: MediaStreamTrack): GYayinSecenegi {
    const muzik = isleme.stereo && !isleme.yanki;
    const kanal = iz.getSettings?.().channelCount ?? 1;
    return muzik && kanal !== 1
      ? { kaynak: 'microphone', ad: 'mikrofon', stereo: true, dtx: false, yedekli: false, enCokBit: 192_000 }
      : { kaynak: 'microphone', ad: 'mikrofon', stereo: false, dtx: false, yedekli: true, enCokBit: 128_000 };
  }

  private async hepsiniYayinla(): Promise<void> {
    const oda = this.oda;
    if (!oda) return;
    const { mikrofon, kamera } = this.izler;
    if (mikrofon && this.isleme) {
      try {
        await oda.yayinla(mikrofon, GorusmeOdasi.mikrofonSecenegi(this.isleme, mikrofon));
        if (!this.mikrofonAcik) await oda.sustur('microphone', true);
      } catch (e) {
        this.o.gunluk('>>> [gorusme] mikrofon yayinlanamadi:', e);
      }
    }
    if (kamera) {
      try {
        await oda.yayinla(kamera, { kaynak: 'camera', ad: 'kamera', simulcast: true });
      } catch (e) {
        this.o.gunluk('>>> [gorusme] kamera yayinlanamadi:', e);
      }
    }
  }

  mikrofon(acik: boolean): Promise<void> {
    return this.sirada(async () => {
      this.mikrofonAcik = acik;
      if (this.oda && this.yayinladi && !this.yayinBekliyor) await this.oda.sustur('microphone', !acik);
      else if (this.izler.mikrofon) this.izler.mikrofon.enabled = acik;
    });
  }

  async mesajGonder(metin: string): Promise<'tamam' | 'bos' | 'baglanti-yok' | 'sik'> {
    const t = mesajTemizle(metin);
    if (!t) return 'bos';
    if (!this.oda || this.evre !== 'bagli') return 'baglanti-yok';
    const simdi = this.o.simdi();
    this.gonderimler = this.gonderimler.filter((z) => simdi - z < 1000);
    if (this.gonderimler.length >= 3) return 'sik';
    this.gonderimler.push(simdi);
    const hedefler = this.oda
      .uzaklar()
      .filter((k) => sohbetEdebilir(rolOku(k.kimlik, k.metadata)))
      .map((k) => k.kimlik);
    try {
      await this.oda.metinGonder(t, { konu: SOHBET, hedefler });
    } catch {
      return 'baglanti-yok';
    }
    const ben = this.oda.ben();
    this.mesajEkle({ id: `ben-${simdi}`, kimlik: ben.kimlik, ad: ben.ad || this.benimAdim, metin: t, zaman: simdi });
    this.yenile();
    return 'tamam';
  }

  private mesajEkle(m: Mesaj): void {
    this.mesajlar = [...this.mesajlar, m].slice(-200);
  }

  private mesajGeldi(kimden: string, konu: string, metin: string): void {
    if (konu !== SOHBET || !this.oda?.ben().aboneIzni) return;
    const k = this.oda.uzaklar().find((x) => x.kimlik === kimden);
    if (!k || !sohbetEdebilir(rolOku(k.kimlik, k.metadata))) return;
    const t = mesajTemizle(metin);
    if (!t) return;
    const simdi = this.o.simdi();
    const son = (this.gelenler.get(kimden) ?? []).filter((z) => simdi - z < 1000);
    if (son.length >= 5) return;
    this.gelenler.set(kimden, [...son, simdi]);
    const ek = Array.from({ length: 4 }, () => Math.floor(this.o.rastgele() * 36).toString(36)).join('');
    this.mesajEkle({ id: `${kimden}-${simdi}-${ek}`, kimlik: kimden, ad: k.ad, metin: t, zaman: simdi });
  }

  async ayril(): Promise<void> {
    const oda = this.oda;
    if (!oda || this.evre === 'kapandi') return;
    await oda.ayril();
  }
}
