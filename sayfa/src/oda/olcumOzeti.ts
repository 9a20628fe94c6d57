// The anonymous summary of one room visit: per-peer series of the two-second measurements,
// reduced to percentiles and uploaded to the gate's "/olcum".
import type { GecikmeDokumu } from './gecikmeDokumu';
import { tekYon } from './gecikmeDokumu';
import type { KapiOrtami } from './kapiOrtami';
import type { EsOlcumu, EsSayaci } from './teshis';
import { yerelOku } from '../ortak/depo';

const EN_COK_ES = 32;
const EN_COK_DEGER = 1800;
export const GONDERME_ARASI_MS = 600_000;
const JETON_OMRU_MS = 3_000_000;

// The value at index ceil(p / 100 × n) − 1 of the sorted series, rounded to 0.1.
export function ozetYuzdeligi(d: number[], p: number): number {
  const s = [...d].sort((a, b) => a - b);
  const v = s[Math.max(0, Math.ceil((p / 100) * s.length) - 1)] ?? 0;
  return Math.round(v * 10) / 10;
}
const iki = (d: number[]) => [ozetYuzdeligi(d, 50), ozetYuzdeligi(d, 95)];
const cogu = (say: Map<string, number>) => [...say].sort((a, b) => b[1] - a[1])[0]?.[0] ?? null;

interface Dizi {
  rtt: number[];
  tampon: number[];
  titreme: number[];
  tekYon: number[];
  yol: Map<string, number>;
  gecis: Map<string, number>;
  udpBekleniyordu: boolean;
  alt: Map<string, number[]>;
  kodek: number[];
  giris: number[];
  cikis: number[];
  toplam: number[];
  tahmini: number;
}

const ekle = (d: number[], x: number) => d.length < EN_COK_DEGER && d.push(x);
const say = (m: Map<string, number>, k: string) => m.set(k, (m.get(k) ?? 0) + 1);

export function oturumKimligi(): string {
  const harfler = 'abcdefghijklmnopqrstuvwxyz0123456789';
  return [...crypto.getRandomValues(new Uint8Array(16))].map((b) => harfler[b % 36]).join('');
}

export interface OzetBilgisi {
  platform: string;
  ses: string; // "vst", "tarayici", "motor-asio", "motor-wasapi"
  udp: boolean;
  surum: string;
}

export class OzetToplayici {
  private esler = new Map<string, Dizi>();
  private enCokEs = 0;

  constructor(
    private readonly bilgi: OzetBilgisi,
    private readonly bas: number,
    readonly oturum = oturumKimligi(),
  ) {}

  tikEkle(olcumler: Record<string, EsOlcumu>, dokumler: Record<string, GecikmeDokumu | null>, udpBeklenenler: ReadonlySet<string>): void {
    this.enCokEs = Math.max(this.enCokEs, Object.keys(olcumler).length);
    for (const [k, o] of Object.entries(olcumler)) {
      if (!(o.rttMs > 0)) continue;
      let d = this.esler.get(k);
      if (!d) {
        if (this.esler.size >= EN_COK_ES) continue;
        d = { rtt: [], tampon: [], titreme: [], tekYon: [], yol: new Map(), gecis: new Map(), udpBekleniyordu: false, alt: new Map(), kodek: [], giris: [], cikis: [], toplam: [], tahmini: 0 };
        this.esler.set(k, d);
      }
      ekle(d.rtt, o.rttMs);
      ekle(d.tampon, o.tamponMs);
      ekle(d.titreme, o.titremeMs);
      ekle(d.tekYon, tekYon(o));
      say(d.yol, o.yol);
      if (o.gecis) say(d.gecis, o.gecis);
      d.udpBekleniyordu ||= udpBeklenenler.has(k);
      for (const [etiket, ms] of Object.entries(o.alt ?? {})) {
        const s = d.alt.get(etiket) ?? [];
        ekle(s, ms);
        d.alt.set(etiket, s);
      }
      const g = dokumler[k];
      if (g) {
        ekle(d.kodek, g.kodek);
        if (g.giris !== null) ekle(d.giris, g.giris);
        if (g.cikis !== null) ekle(d.cikis, g.cikis);
        ekle(d.toplam, g.toplam);
        if (g.tahmini) d.tahmini++;
      }
    }
  }

  ozet(simdi: number, sayaclar: Record<string, EsSayaci> = {}): Record<string, unknown> | null {
    const esler: Record<string, unknown> = {};
    for (const [k, d] of this.esler) {
      if (d.rtt.length < 3) continue;
      const e: Record<string, unknown> = {
        yol: cogu(d.yol),
        gecis: cogu(d.gecis),
        udpBekleniyordu: d.udpBekleniyordu,
        ornek: d.rtt.length,
        rtt: iki(d.rtt),
        tampon: iki(d.tampon),
        titreme: ozetYuzdeligi(d.titreme, 50),
        tekYon: iki(d.tekYon),
      };
      if (d.alt.size) e.alt = Object.fromEntries([...d.alt].map(([et, s]) => [et, iki(s)]));
      const s = sayaclar[k];
      if (s) e.teshis = s;
      if (d.toplam.length) {
        const a: Record<string, unknown> = {
          kodek: ozetYuzdeligi(d.kodek, 50),
          giris: d.giris.length ? iki(d.giris) : null,
          cikis: d.cikis.length ? iki(d.cikis) : null,
          toplam: iki(d.toplam),
        };
        if (d.tahmini > d.toplam.length / 2) a.tahminli = true;
        e.asama = a;
      }
      esler[k] = e;
    }
    if (!Object.keys(esler).length) return null;
    return {
      v: 1,
      oturum: this.oturum,
      ...this.bilgi,
      sureSn: Math.round((simdi - this.bas) / 1000),
      esSayisi: this.enCokEs,
      esler,
    };
  }
}

export const OLCUM_KAPALI_ANAHTARI = 'quvana_olcum_kapali';

// Uploads summaries; the ID token is kept 50 minutes and refreshed when a room is joined.
export class OzetGonderici {
  private jeton: { deger: string; zaman: number } | null = null;

  constructor(
    private readonly o: KapiOrtami,
    private readonly kapali: () => boolean = () => yerelOku(OLCUM_KAPALI_ANAHTARI) === '1',
    private readonly isaret: ((adres: string, veri: Blob) => boolean) | null = typeof navigator !== 'undefined' && navigator.sendBeacon ? (a, v) => navigator.sendBeacon(a, v) : null,
  ) {}

  async jetonYenile(): Promise<void> {
    const j = await this.o.jeton();
    this.jeton = j ? { deger: j, zaman: this.o.simdi() } : null;
  }

  async gonder(ozet: Record<string, unknown> | null, sunucuRtt: Record<string, number>, ayrilirken: boolean): Promise<boolean> {
    if (!ozet || this.kapali()) return false;
    const kapi = this.o.kapi();
    if (!kapi) return false;
    if (!this.jeton || this.o.simdi() - this.jeton.zaman >= JETON_OMRU_MS) await this.jetonYenile();
    if (!this.jeton) return false;
    const kayit = Object.keys(sunucuRtt).length ? { ...ozet, sunucuRtt } : ozet;
    const govde = JSON.stringify({ jeton: this.jeton.deger, kayit });
    const adres = `${kapi}/olcum`;
    if (ayrilirken && this.isaret?.(adres, new Blob([govde], { type: 'text/plain' }))) return true;
    try {
      const r = await this.o.istek(adres, { method: 'POST', headers: { 'Content-Type': 'text/plain' }, body: govde, keepalive: ayrilirken });
      return r.ok;
    } catch {
      return false;
    }
  }
}
