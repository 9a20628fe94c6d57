// The page's diagnostics: console capture, batching to the shell, error reports and day summaries.
import { argumanlariBirlestir, EN_UZUN_MESAJ } from './bicim';
import { alanVeMesaj } from './alan';
import { Bastirici, tekrarOneki, type Kayit, type Seviye } from './bastirici';
import { gizle, imza, sirlariGizle } from './gizle';
import {
  ozetGovdesi,
  ozeteSay,
  ozetOku,
  raporSay,
  sayacOku,
  yeniOzet,
  yerelGun,
  type GunOzeti,
} from './ozet';

export const ANAHTAR = {
  kapali: 'quvana_gunluk_kapali',
  tuz: 'quvana_gunluk_tuz',
  ozet: 'quvana_gunluk_ozet',
  bekleyen: 'quvana_gunluk_ozet_bekleyen',
  sayac: 'quvana_gunluk_sayac',
} as const;

export const HALKA_BOYU = 2000;
export const PARTI_SINIRI = 4000;
export const YEDEK_SATIR = 200;
export const RAPOR_GECIKMESI_MS = 4000;
export const EN_BUYUK_GOVDE = 204_800;

export interface Depo {
  getItem(k: string): string | null;
  setItem(k: string, v: string): void;
  removeItem(k: string): void;
}

export interface GunlukOrtami {
  simdi(): number;
  depo: Depo | null;
  kabukVar(): boolean;
  invoke(komut: string, argumanlar: Record<string, unknown>): Promise<unknown>;
  // POSTs a body as text/plain; true on a 2xx answer.
  gonder(adres: string, govde: string | Uint8Array, keepalive?: boolean): Promise<boolean>;
  sikistir(metin: string): Promise<string | Uint8Array>;
  webMi: boolean;
  platformKodu: string | null;
  surum(): string | null;
  isletim(): string | null;
  siteAdresi(): string;
  gecikmeKipi(): string;
  rastgeleHex(bayt: number): string;
}

export interface RaporBaglami {
  sayfa?: string | null;
  konser?: boolean;
}

export interface KullanimDurumu {
  giris?: boolean;
  yol?: string | null;
  oda?: boolean;
  kisi?: number;
  sekme?: string | null;
  ekran?: boolean;
  kamera?: boolean;
}

const HEX32 = /^[0-9a-f]{32}$/;

function depoOku(d: Depo | null, k: string): string | null {
  try {
    return d?.getItem(k) ?? null;
  } catch {
    return null;
  }
}
function depoYaz(d: Depo | null, k: string, v: string | null): void {
  try {
    if (v == null) d?.removeItem(k);
    else d?.setItem(k, v);
  } catch {
    // storage full or blocked: keep going without it
  }
}

// A 32-hex value from storage, created and stored when missing or malformed.
export function hexKimlik(o: Pick<GunlukOrtami, 'depo' | 'rastgeleHex'>, anahtar: string): string {
  const var_ = depoOku(o.depo, anahtar);
  if (var_ && HEX32.test(var_)) return var_;
  const yeni = o.rastgeleHex(16);
  depoYaz(o.depo, anahtar, yeni);
  return yeni;
}

export class Gunlukcu {
  readonly tuz: string;
  private bastirici: Bastirici;
  private halka: Kayit[] = [];
  private parti: Kayit[] = [];
  private ozet: GunOzeti;
  private kabukBozuk = false;
  private raporBekliyor = false;
  baglam: RaporBaglami = {};
  kullanim: KullanimDurumu = {};
  girisGoruldu = false;

  constructor(private o: GunlukOrtami) {
    this.tuz = hexKimlik(o, ANAHTAR.tuz);
    this.bastirici = new Bastirici((k) => imza(k.a, gizle(k.m, this.tuz)));
    this.ozet = ozetOku(depoOku(o.depo, ANAHTAR.ozet)) ?? yeniOzet(yerelGun(o.simdi()));
  }

  raporlarKapali(): boolean {
    return depoOku(this.o.depo, ANAHTAR.kapali) === '1';
  }

  raporIzinli(): boolean {
    if (this.raporlarKapali() || !this.o.platformKodu || !this.o.surum()) return false;
    return !this.o.webMi || this.girisGoruldu;
  }

  kullanimAyarla(d: KullanimDurumu): void {
    this.kullanim = { ...this.kullanim, ...d };
    if (d.giris) this.girisGoruldu = true;
  }

  // One console line: area, message, suppression, acceptance, and a report for errors.
  kaydet(s: Seviye, metin: string, yigin?: string): void {
    try {
      const { alan, mesaj } = alanVeMesaj(metin);
      const kayit: Kayit = { z: this.o.simdi(), s, a: alan, m: mesaj.slice(0, EN_UZUN_MESAJ) };
      const cikti = this.bastirici.gecir(kayit);
      for (const k of cikti) this.kabul(k);
      if (s === 'hata' && cikti.includes(kayit)) this.raporPlanla(kayit, yigin);
    } catch {
      // logging never throws into the caller
    }
  }

  private kabul(k: Kayit): void {
    this.halka.push(k);
    if (this.halka.length > HALKA_BOYU) this.halka.splice(0, this.halka.length - HALKA_BOYU);
    const gun = yerelGun(k.z);
    if (gun !== this.ozet.gun) {
      const biten = this.ozet;
      this.ozet = yeniOzet(gun);
      void this.ozetGonder(biten);
    }
    ozeteSay(this.ozet, k.s, k.n ?? 1, () => {
      const m = k.n ? k.m.replace(tekrarOneki(k.n), '') : k.m;
      return imza(k.a, gizle(m, this.tuz));
    });
    if (this.o.kabukVar()) {
      this.parti.push({ ...k, m: sirlariGizle(k.m) });
      if (this.parti.length > PARTI_SINIRI) this.parti.splice(0, this.parti.length - PARTI_SINIRI);
    }
  }

  // Every second: sweep the suppressor, then hand the batch to the shell (or its fallback).
  async bosalt(): Promise<void> {
    try {
      for (const k of this.bastirici.supur(this.o.simdi())) this.kabul(k);
      if (this.parti.length === 0 || !this.o.kabukVar()) return;
      const parti = this.parti;
      this.parti = [];
      if (!this.kabukBozuk) {
        try {
          await this.o.invoke('gunluk_yaz', { satirlar: parti.map(({ a, s, m, z }) => ({ a, s, m, z })) });
          return;
        } catch {
          this.kabukBozuk = true;
        }
      }
      await this.yedegeYaz(parti);
    } catch {
      // guarded like every step
    }
  }

  private async yedegeYaz(parti: Kayit[]): Promise<void> {
    const DUZEY: Record<Seviye, string> = { hata: 'ERROR', uyari: 'WARN', bilgi: 'LOG' };
    const msg = parti
      .slice(-YEDEK_SATIR)
      .map((k) => `[${DUZEY[k.s]}] >>> [${k.a}] ${k.m.replace(/\n/g, ' ')}`)
      .join('\n');
    try {
      await this.o.invoke('console_log', { msg });
    } catch {
      // nothing more to try
    }
  }

  ozetSakla(): void {
    depoYaz(this.o.depo, ANAHTAR.ozet, JSON.stringify(this.ozet));
  }

  // After 90 s and then hourly: roll the day over, or retry a summary that could not be sent.
  async gunDenetle(): Promise<void> {
    const bugun = yerelGun(this.o.simdi());
    if (this.ozet.gun !== bugun) {
      const biten = this.ozet;
      this.ozet = yeniOzet(bugun);
      this.ozetSakla();
      await this.ozetGonder(biten);
      return;
    }
    const bekleyen = ozetOku(depoOku(this.o.depo, ANAHTAR.bekleyen));
    if (bekleyen) await this.ozetGonder(bekleyen);
  }

  async ozetGonder(oz: GunOzeti): Promise<boolean> {
    const { bilgi, uyari, hata } = oz.seviye;
    if (bilgi + uyari + hata === 0 || oz.gun === yerelGun(this.o.simdi()) || this.raporlarKapali()) return false;
    let tamam = false;
    if (this.raporIzinli()) tamam = await this.yukle({ ...this.kimlik(), ...ozetGovdesi(oz) });
    if (tamam) depoYaz(this.o.depo, ANAHTAR.bekleyen, null);
    else depoYaz(this.o.depo, ANAHTAR.bekleyen, JSON.stringify(oz));
    return tamam;
  }

  kimlik() {
    return {
      kimlik: this.tuzKimlik(),
      surum: this.o.surum(),
      platform: this.o.platformKodu,
      isletim: this.o.isletim(),
    };
  }

  private kimlikDegeri: string | null = null;
  tuzKimlik(): string {
    this.kimlikDegeri ??= hexKimlik(this.o, 'quvana_istatistik_kimlik');
    return this.kimlikDegeri;
  }

  private raporPlanla(kayit: Kayit, yigin?: string): void {
    if (this.raporBekliyor || !this.raporIzinli()) return;
    const mesaj = gizle(kayit.m, this.tuz);
    const i = imza(kayit.a, mesaj);
    const sayac = raporSay(sayacOku(depoOku(this.o.depo, ANAHTAR.sayac)), yerelGun(this.o.simdi()), i);
    if (!sayac) return;
    depoYaz(this.o.depo, ANAHTAR.sayac, JSON.stringify(sayac));
    this.raporBekliyor = true;
    setTimeout(() => {
      this.raporBekliyor = false;
      void this.raporGonder(kayit, i, yigin);
    }, RAPOR_GECIKMESI_MS);
  }

  async raporGonder(kayit: Kayit, imzaMetni: string, yigin?: string): Promise<boolean> {
    if (!this.raporIzinli()) return false;
    let motor: string[] = [];
    if (this.o.kabukVar()) {
      try {
        const y = await this.o.invoke('gunluk_motor_kuyrugu', { adet: 150 });
        if (Array.isArray(y)) motor = y.map(String);
        else if (typeof y === 'string') motor = y.split('\n');
      } catch {
        // the engine's tail is left out
      }
    }
    const simdi = this.o.simdi();
    const sinir = simdi - Math.min(3 * 60_000 + RAPOR_GECIKMESI_MS, 10 * 60_000);
    const son = this.halka.filter((k) => k.z >= sinir).slice(-400);
    const g = (m: string) => gizle(m, this.tuz);
    const govde: Record<string, unknown> = {
      ...this.kimlik(),
      tur: 'hata',
      z: kayit.z,
      imza: imzaMetni,
      alan: g(kayit.a),
      mesaj: g(kayit.m).slice(0, 2000),
      baglam: {
        yol: this.kullanim.yol ?? null,
        kip: this.o.gecikmeKipi(),
        odada: Boolean(this.kullanim.oda),
        kisi: this.kullanim.kisi ?? 0,
        konser: Boolean(this.baglam.konser),
        sayfa: this.baglam.sayfa ?? null,
      },
      son: son.map((k) => ({ z: k.z, s: k.s, a: g(k.a), m: g(k.m).slice(0, 600) })),
      motor: motor.slice(-150).map((l) => g(l).slice(0, 400)),
    };
    if (yigin) govde.yigin = g(yigin).slice(0, 4000);
    return this.yukle(govde);
  }

  async yukle(kayit: unknown): Promise<boolean> {
    try {
      const govde = await this.o.sikistir(JSON.stringify(kayit));
      if (govde.length > EN_BUYUK_GOVDE) return false;
      return await this.o.gonder(`${this.o.siteAdresi()}/gunluk`, govde);
    } catch {
      return false;
    }
  }

  // For tests and the settings screen.
  get sonKayitlar(): readonly Kayit[] {
    return this.halka;
  }
  get bekleyenParti(): readonly Kayit[] {
    return this.parti;
  }
  get gunOzeti(): GunOzeti {
    return this.ozet;
  }

  // Console capture: each call still prints, then is recorded.
  konsoluYakala(konsol: Console): void {
    const eski = { log: konsol.log.bind(konsol), warn: konsol.warn.bind(konsol), error: konsol.error.bind(konsol) };
    const sar =
      (ad: 'log' | 'warn' | 'error', s: Seviye) =>
      (...argumanlar: unknown[]) => {
        eski[ad](...argumanlar);
        const hata = ad === 'error' ? argumanlar.find((a): a is Error => a instanceof Error) : undefined;
        this.kaydet(s, argumanlariBirlestir(argumanlar), hata?.stack);
      };
    konsol.log = sar('log', 'bilgi');
    konsol.warn = sar('warn', 'uyari');
    konsol.error = sar('error', 'hata');
  }
}
