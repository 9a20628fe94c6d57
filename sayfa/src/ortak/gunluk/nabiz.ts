// Anonymous usage pings: "acilis" once after a minute, then "nabiz" every ten minutes.
import { TEMALAR } from '../kit/tema';
import type { Gunlukcu, GunlukOrtami } from './gunlukcu';

export const ISTATISTIK_KAPALI = 'quvana_istatistik_kapali';
export const ILK_PING_MS = 60_000;
export const PING_ARALIGI_MS = 10 * 60_000;
export const YERLER = ['home', 'dashboard', 'dm', 'mesajlar', 'profile', 'jam-room', 'projects', 'kulak', 'oda', 'ekran', 'kamera'];

export interface NabizOrtami extends GunlukOrtami {
  gateBase(): string | null;
  tema(): string | null;
  hafif(): boolean;
  cekirdek(): number | null;
  bellek(): number | null;
}

const sinirla = (n: number) => Math.min(64, Math.max(0, Math.round(n || 0)));

export class Nabiz {
  private yuklenme: number;
  private acilisGitti = false;
  private odaToplam = 0;
  private odaGiris: number | null = null;
  private enCok = 0;
  readonly iz = new Set<string>();

  constructor(
    private o: NabizOrtami,
    private g: Gunlukcu,
  ) {
    this.yuklenme = o.simdi();
  }

  kapali(): boolean {
    try {
      return this.o.depo?.getItem(ISTATISTIK_KAPALI) === '1';
    } catch {
      return false;
    }
  }

  // Follows the main screen's state: time in rooms, largest room, places visited.
  durumDegisti(): void {
    const d = this.g.kullanim;
    const simdi = this.o.simdi();
    if (d.oda && this.odaGiris == null) {
      this.odaGiris = simdi;
      this.iz.add('oda');
    } else if (!d.oda && this.odaGiris != null) {
      this.odaToplam += simdi - this.odaGiris;
      this.odaGiris = null;
    }
    if (d.oda) this.enCok = Math.max(this.enCok, sinirla(d.kisi ?? 0));
    if (d.ekran) this.iz.add('ekran');
    if (d.kamera) this.iz.add('kamera');
    if (d.sekme && YERLER.includes(d.sekme)) this.iz.add(d.sekme);
  }

  govde(olay: 'acilis' | 'nabiz') {
    const d = this.g.kullanim;
    const simdi = this.o.simdi();
    const tema = this.o.tema();
    const odaSure = this.odaToplam + (this.odaGiris != null ? simdi - this.odaGiris : 0);
    return {
      v: 1,
      k: this.g.tuzKimlik(),
      s: this.o.surum(),
      p: this.o.platformKodu,
      os: this.o.isletim(),
      olay,
      sure: Math.max(0, Math.round((simdi - this.yuklenme) / 1000)),
      giris: Boolean(d.giris),
      yol: d.yol ?? null,
      kip: this.o.gecikmeKipi(),
      tema: tema && TEMALAR.some((t) => t.id === tema) ? tema : null,
      hafif: this.o.hafif(),
      cekirdek: this.o.cekirdek(),
      bellek: this.o.bellek(),
      oda: Boolean(d.oda),
      kisi: d.oda ? sinirla(d.kisi ?? 0) : 0,
      odaSure: Math.round(odaSure / 1000),
      enCokKisi: sinirla(this.enCok),
      iz: [...this.iz],
    };
  }

  async gonder(olay: 'acilis' | 'nabiz', keepalive = false): Promise<boolean> {
    if (this.kapali()) return false;
    if (this.o.webMi && !this.g.girisGoruldu) return false;
    const kapi = this.o.gateBase();
    if (!kapi || !this.o.surum()) return false;
    try {
      const tamam = await this.o.gonder(`${kapi}/studio/nabiz`, JSON.stringify(this.govde(olay)), keepalive);
      if (olay === 'acilis' && tamam) this.acilisGitti = true;
      return tamam;
    } catch {
      return false;
    }
  }

  // Called by the timers: "acilis" until one went out, then "nabiz".
  async zamanli(): Promise<void> {
    await this.gonder(this.acilisGitti ? 'nabiz' : 'acilis');
  }

  async gizlenirken(): Promise<void> {
    if (this.acilisGitti) await this.gonder('nabiz', true);
  }
}
