// The voice room's low-latency path over UDP: the desktop engine (`engineUdp`) or the phone
// build's native audio core (`mobilUdp`), both behind one interface.
import { toast } from 'sonner';
import type { KomutAdi, KomutArgumanlari, KomutYaniti } from '../motor/komutlar';
import { yerelOku } from '../ortak/depo';
import { hostKind } from '../platform/ortam';
import { uygulama } from '../uygulama';
import { gecikmeKipiBul, gecikmeKipiOku, uyarlanirPaketAcik } from './gecikme';

export type KomutFonksiyonu = <K extends KomutAdi>(ad: K, arg: KomutArgumanlari[K], ms?: number) => Promise<KomutYaniti<K>>;

export interface UdpEsi {
  kimlik: string;
  ip?: string | null;
  port?: number | null;
  anahtar?: string | null;
  tel?: number | null;
  aktarma?: string | null;
}

export interface Aktarici {
  adres: string;
  bilet: string;
}

export interface AktariciAyari {
  adres: string | null;
  bilet: string | null;
  gizli: boolean;
  aktaricilar: Aktarici[];
}

export interface IlanAdresi {
  ip: string | null;
  port: number;
  lanIp: string | null;
  lanPort: number;
  anahtar: string;
  tel: number;
  aktarma: string;
}

export type EsDurumu = Record<string, unknown> & { kimlik?: string };
export type Seviyeler = Record<string, number>;

export interface UdpTasiyici {
  tazele(): Promise<boolean>;
  readonly advertisedAddress: IlanAdresi;
  setPeers(esler: UdpEsi[]): Promise<void>;
  aktariciAyarla(aktaricilar: Aktarici[], gizli?: boolean): Promise<void>;
  uyarlanirAyarla(acik: boolean): Promise<void>;
  kipAyarla(kod: number): Promise<void>;
  setPeerOutput(gain: number, pan: number, kimlik: string, parlak?: number): Promise<void>;
  gonder(acik: boolean): Promise<void>;
  disconnectPeer(): Promise<void>;
  onUdpDurumu(f: (esler: EsDurumu[]) => void): () => void;
  onSeviye(f: (s: Seviyeler) => void): () => void;
}

export interface TasiyiciOrtami {
  komut?: KomutFonksiyonu;
  uyari?: (metin: string) => void;
  gecikmeKodu?: () => number;
  uyarlanir?: () => boolean;
}

const DURUM_ARALIGI_MS = 1000;
const SEVIYE_ARALIGI_MS = 80;
const SEVIYE_HATA_SINIRI = 5;
const UYARI_SURESI_MS = 10_000;

export const ESKI_SURUM_UYARISI =
  'Odadaki birinin Quvana sürümü eski; onunla düşük gecikmeli bağlantı kurulamıyor. Güncellerse gecikme düşer.';
export const YENI_SURUM_UYARISI =
  "Odadaki birinin Quvana sürümü seninkinden yeni; düşük gecikmeli bağlantı için Quvana'yı güncelle.";

const motorKomutu: KomutFonksiyonu = (ad, arg, ms) => uygulama().motor.istek(ad, arg, ms);

const metinMi = (x: unknown): x is string => typeof x === 'string';
const sayiMi = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);

// The entries of a level map that are finite numbers ≥ 0; null when it is not a map.
export function seviyeSuz(s: unknown): Seviyeler | null {
  if (s === null || typeof s !== 'object' || Array.isArray(s)) return null;
  const o: Seviyeler = {};
  for (const [k, v] of Object.entries(s)) if (sayiMi(v) && v >= 0) o[k] = v;
  return o;
}

export class EngineUdpTransport implements UdpTasiyici {
  bilgi: (KomutYaniti<'udp_bilgi'> & Record<string, unknown>) | null = null;
  esler: UdpEsi[] = [];
  aktarici: AktariciAyari | null = null;
  sonGonder: boolean | null = null;
  protected readonly komut: KomutFonksiyonu;
  private readonly uyari: (metin: string) => void;
  private readonly gecikmeKodu: () => number;
  private readonly uyarlanir: () => boolean;
  private readonly verilenUyarilar = new Set<string>();
  private durumDinleyicileri = new Set<(e: EsDurumu[]) => void>();
  private seviyeDinleyicileri = new Set<(s: Seviyeler) => void>();
  private durumZamani: ReturnType<typeof setInterval> | null = null;
  private seviyeZamani: ReturnType<typeof setInterval> | null = null;
  private seviyeBekliyor = false;
  private seviyeHatasi = 0;

  constructor(o: TasiyiciOrtami = {}) {
    this.komut = o.komut ?? motorKomutu;
    this.uyari = o.uyari ?? ((m) => toast.warning(m, { duration: UYARI_SURESI_MS }));
    this.gecikmeKodu = o.gecikmeKodu ?? (() => gecikmeKipiBul(gecikmeKipiOku()).kod);
    this.uyarlanir = o.uyarlanir ?? uyarlanirPaketAcik;
  }

  async tazele(): Promise<boolean> {
    try {
      const b = await this.komut('udp_bilgi', {}, 2000);
      this.bilgi = b;
      const hazir = b.hazir === true && metinMi(b.anahtar) && b.anahtar !== '' && sayiMi(b.port) && b.port > 0;
      if (hazir) this.seviyeHatasi = 0;
      return hazir;
    } catch {
      this.bilgi = null;
      return false;
    }
  }

  get advertisedAddress(): IlanAdresi {
    const b = (this.bilgi ?? {}) as Record<string, unknown>;
    const disIp = metinMi(b.public_ip) && b.public_ip !== '' ? b.public_ip : null;
    const disPort = sayiMi(b.public_port) && b.public_port > 0 ? b.public_port : null;
    const port = sayiMi(b.port) ? b.port : 0;
    const dis = disIp !== null && disPort !== null;
    return {
      ip: dis ? disIp : null,
      port: dis ? disPort : port,
      lanIp: metinMi(b.local_ip) && b.local_ip !== '' ? b.local_ip : null,
      lanPort: port,
      anahtar: metinMi(b.anahtar) ? b.anahtar : '',
      tel: sayiMi(b.tel) ? b.tel : 2,
      aktarma: metinMi(b.aktarma) ? b.aktarma : '',
    };
  }

  private birKez(anahtar: string, metin: string): void {
    if (this.verilenUyarilar.has(anahtar)) return;
    this.verilenUyarilar.add(anahtar);
    this.uyari(metin);
  }

  async setPeers(girdi: UdpEsi[]): Promise<void> {
    const kabul: UdpEsi[] = [];
    for (const e of girdi) {
      if (!e.ip || !e.port || !e.anahtar) continue;
      const tel = sayiMi(e.tel) ? e.tel : 1;
      if (tel < 2) this.birKez('eski:' + e.kimlik, ESKI_SURUM_UYARISI);
      else if (tel > 2) this.birKez('yeni:' + e.kimlik, YENI_SURUM_UYARISI);
      else kabul.push(e);
    }
    this.esler = kabul;
    if (this.aktarici) await this.aktariciGonder();
    try {
      await this.komut('udp_esler', {
        esler: kabul.map((e) => ({ kimlik: e.kimlik, ip: e.ip!, port: e.port!, anahtar: e.anahtar!, aktarma: e.aktarma ?? null })),
      });
    } catch (e) {
      console.warn('>>> [motor-udp] es listesi yollanamadi:', String(e));
    }
    await this.kipAyarla(this.gecikmeKodu());
    await this.uyarlanirAyarla(this.uyarlanir());
    this.yoklamalariGozden();
  }

  disconnectPeer(): Promise<void> {
    return this.setPeers([]);
  }

  private async sessiz(p: Promise<unknown>): Promise<void> {
    await p.catch(() => undefined);
  }

  private aktariciGonder(): Promise<void> {
    const a = this.aktarici!;
    return this.sessiz(this.komut('udp_aktarici', { adres: a.adres, bilet: a.bilet, gizli: a.gizli, aktaricilar: a.aktaricilar }));
  }

  aktariciAyarla(aktaricilar: Aktarici[], gizli = false): Promise<void> {
    this.aktarici = { adres: aktaricilar[0]?.adres ?? null, bilet: aktaricilar[0]?.bilet ?? null, gizli, aktaricilar };
    return this.aktariciGonder();
  }

  uyarlanirAyarla(acik: boolean): Promise<void> {
    return this.sessiz(this.komut('udp_uyarlanir', { acik }));
  }

  kipAyarla(kip: number): Promise<void> {
    return this.sessiz(this.komut('udp_kip', { kip }));
  }

  setPeerOutput(gain: number, pan: number, kimlik: string, parlak = 1): Promise<void> {
    return this.sessiz(this.komut('udp_kazanc', { kimlik, gain, pan, parlak }));
  }

  async gonder(acik: boolean): Promise<void> {
    if (this.sonGonder === acik) return;
    this.sonGonder = acik;
    try {
      await this.komut('udp_gonder', { acik });
    } catch {
      this.sonGonder = null;
    }
  }

  onUdpDurumu(f: (e: EsDurumu[]) => void): () => void {
    this.durumDinleyicileri.add(f);
    this.yoklamalariGozden();
    return () => {
      this.durumDinleyicileri.delete(f);
      this.yoklamalariGozden();
    };
  }

  onSeviye(f: (s: Seviyeler) => void): () => void {
    this.seviyeDinleyicileri.add(f);
    this.yoklamalariGozden();
    return () => {
      this.seviyeDinleyicileri.delete(f);
      this.yoklamalariGozden();
    };
  }

  private yoklamalariGozden(): void {
    const esVar = this.esler.length > 0;
    if (esVar && this.durumDinleyicileri.size > 0) {
      this.durumZamani ??= setInterval(() => void this.durumSor(), DURUM_ARALIGI_MS);
    } else if (this.durumZamani !== null) {
      clearInterval(this.durumZamani);
      this.durumZamani = null;
      for (const f of [...this.durumDinleyicileri]) f([]);
    }
    if (esVar && this.seviyeDinleyicileri.size > 0 && this.seviyeHatasi < SEVIYE_HATA_SINIRI) {
      this.seviyeZamani ??= setInterval(() => void this.seviyeSor(), SEVIYE_ARALIGI_MS);
    } else this.seviyeDurdur();
  }

  private seviyeDurdur(): void {
    if (this.seviyeZamani !== null) clearInterval(this.seviyeZamani);
    this.seviyeZamani = null;
  }

  private async durumSor(): Promise<void> {
    try {
      const y = await this.komut('udp_durum', {}, 1500);
      const esler = Array.isArray(y.esler) ? (y.esler as EsDurumu[]) : [];
      if (this.durumZamani === null) return;
      for (const f of [...this.durumDinleyicileri]) f(esler);
    } catch {
      // the next tick asks again
    }
  }

  private async seviyeSor(): Promise<void> {
    if (this.seviyeBekliyor) return;
    this.seviyeBekliyor = true;
    try {
      const s = seviyeSuz((await this.komut('udp_seviye', {}, 400)).s);
      if (s === null) throw new Error('seviye listesi degil');
      this.seviyeHatasi = 0;
      if (this.seviyeZamani === null) return;
      for (const f of [...this.seviyeDinleyicileri]) f(s);
    } catch {
      if (++this.seviyeHatasi >= SEVIYE_HATA_SINIRI && this.seviyeZamani !== null) {
        this.seviyeDurdur();
        console.log('>>> [udp] motor es seviyesi bildirmiyor (eski surum?); halkalar WebRTC kopyasindan.');
      }
    } finally {
      this.seviyeBekliyor = false;
    }
  }
}

// ---------------------------------------------------------------- phone

export const MOBIL_SES_ANAHTARI = 'quvana_mobil_dusuk_gecikme';

export function mobilSesUygun(tur: string = hostKind, ua: string = typeof navigator !== 'undefined' ? navigator.userAgent : ''): boolean {
  return tur === 'mobile' && /android/i.test(ua);
}

export function mobilSesTercihi(oku: (a: string) => string | null = yerelOku): boolean {
  try {
    return oku(MOBIL_SES_ANAHTARI) !== 'false';
  } catch {
    return true;
  }
}

export type KabukCagrisi = (komut: string, arg: Record<string, unknown>) => Promise<unknown>;

const kabukCagrisi: KabukCagrisi = async (komut, arg) => (await import('../platform/kopru')).invoke(komut, arg);

async function mobilIstek(kabuk: KabukCagrisi, istek: Record<string, unknown>): Promise<Record<string, unknown>> {
  const y = (await kabuk('mobil_ses', { istek })) as Record<string, unknown> | null;
  if (y?.type === 'hata') throw new Error(metinMi(y.hata) && y.hata !== '' ? y.hata : 'mobil ses hatasi');
  return y ?? {};
}

export interface TelefonDurumu {
  calisiyor?: boolean;
  giris_ms?: number;
  cikis_ms?: number;
  hiz?: number;
  hizli_yol?: boolean;
  hata?: string;
}

const BEKLEME_DENEMESI = 25;
const BEKLEME_MS = 200;

export class PhoneUdpTransport extends EngineUdpTransport {
  son: TelefonDurumu | null = null;
  private readonly kabuk: KabukCagrisi;
  private readonly bekle: (ms: number) => Promise<void>;

  constructor(o: Omit<TasiyiciOrtami, 'komut'> & { kabuk?: KabukCagrisi; bekle?: (ms: number) => Promise<void> } = {}) {
    const kabuk = o.kabuk ?? kabukCagrisi;
    super({
      ...o,
      komut: ((ad: string, arg: Record<string, unknown>) => mobilIstek(kabuk, { type: ad, ...arg })) as KomutFonksiyonu,
    });
    this.kabuk = kabuk;
    this.bekle = o.bekle ?? ((ms) => new Promise((ok) => setTimeout(ok, ms)));
  }

  private iste(istek: Record<string, unknown>): Promise<Record<string, unknown>> {
    return mobilIstek(this.kabuk, istek);
  }

  async baslat(): Promise<boolean> {
    try {
      const y = await this.iste({ type: 'ses_baslat', izleme: 0 });
      if (!(y.basladi && y.destek)) {
        console.warn('>>> [mobil-ses] bu cihazda yerel ses yolu yok (Android 8+ gerekir)');
        await this.kapat();
        return false;
      }
      for (let i = 0; i < BEKLEME_DENEMESI; i++) {
        await this.bekle(BEKLEME_MS);
        if (!(await this.tazele())) continue;
        const d = ((await this.iste({ type: 'ses_durum' })).durum ?? {}) as TelefonDurumu;
        this.son = d;
        const ms = (x: unknown) => (sayiMi(x) ? x : 0).toFixed(1);
        console.log(
          `>>> [mobil-ses] acik: ${d.hiz} Hz, giris ${ms(d.giris_ms)} ms, cikis ${ms(d.cikis_ms)} ms, hizli yol ${d.hizli_yol}`,
        );
        await this.gunluguDok();
        return true;
      }
      const d = ((await this.iste({ type: 'ses_durum' })).durum ?? {}) as TelefonDurumu;
      console.warn('>>> [mobil-ses] acilamadi:', d.hata || 'UDP ucu hazir olmadi');
    } catch (e) {
      console.warn('>>> [mobil-ses] acilamadi:', e instanceof Error ? e.message : String(e));
    }
    await this.gunluguDok();
    await this.kapat();
    return false;
  }

  async gunluguDok(): Promise<void> {
    try {
      const y = await this.iste({ type: 'ses_gunluk' });
      if (Array.isArray(y.satirlar)) for (const s of y.satirlar) console.log('>>> [mobil-ses]', s);
    } catch {
      // no log to show
    }
  }

  async kapat(): Promise<void> {
    this.son = null;
    await this.iste({ type: 'ses_durdur' }).catch(() => undefined);
  }

  override async disconnectPeer(): Promise<void> {
    await super.disconnectPeer();
    await this.gunluguDok();
    await this.kapat();
  }

  get ucGecikmesi(): { girisMs: number; cikisMs: number } | null {
    const d = this.son;
    if (!d?.calisiyor) return null;
    return { girisMs: d.giris_ms ?? 0, cikisMs: d.cikis_ms ?? 0 };
  }
}

export const engineUdp = new EngineUdpTransport();
export const mobilUdp = new PhoneUdpTransport();
