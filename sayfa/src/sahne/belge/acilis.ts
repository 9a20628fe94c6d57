// The splash's timeline (play, exit, close) and the return, on an injected clock, and its
// looping music. Drawing and the page's elements come in through `AcilisOrtami`.

export const ACILIS_TAM = 4.0; // letters complete
export const CIKIS_SON = 3.95;
export const DONUS_HIZ = 1.6;
export const DONUS_BEKLE = 0.3;
export const DONUS_ARTIK = 0.9;

export interface AcilisOrtami {
  saat(): number; // seconds
  kareIste(f: () => void): void;
  azHareket(): boolean;
  // Draws one frame of the wave at splash time t and exit time e; returns the timeline's values.
  ciz(t: number, e: number, donus: boolean): { settle: number; zoom: number; opaklik: number };
  temizle(opak: boolean): void;
  siniflar(s: string[]): void; // the splash element's states
  goster(acik: boolean): void;
  opaklik(v: number | null): void;
  kaydirmaKilidi(kilit: boolean): void;
  heroBaslat(tekKare: boolean): void;
  heroDurdur(): void;
  gorunumHazirla(): void; // compositing hint for the stage view
  portalAc(): void; // the stage view plays its entry
  gorunumCikis(acik: boolean): void; // the stage view's exit animation toward the logo
  gorunumSade(sure: number): void; // drop the entry, plain style and hint after `sure` ms
  igneDusur(): void;
  tik(f: number): void;
  titret(guc: number, sure: number): void;
  muzikBaslat(): void;
  muzikSol(ms: number): void;
  kapatYolla(): void; // posts "sahne-kapat"
  logoVar(): boolean;
  hata(ne: 'acilis' | 'donus', e: unknown): void;
}

export class Acilis {
  bitti = false;
  gorunur = false;
  bas: number | null = null; // splash clock start
  cikis: number | null = null; // exit clock start
  donus: number | null = null; // return start
  private kapiAcik = false;
  private heroHazir = false;
  private kapatildi = false;
  private donusKapi = false;
  private hataVar = { acilis: false, donus: false };
  private opak = 1;

  constructor(private o: AcilisOrtami) {}

  oynat(): void {
    const o = this.o;
    o.siniflar([]);
    o.goster(true);
    o.opaklik(null);
    this.gorunur = true;
    o.kaydirmaKilidi(true);
    this.kapiAcik = false;
    this.heroHazir = false;
    o.heroDurdur();
    this.bitti = false;
    this.bas = null;
    this.cikis = null;
    this.donus = null;
    o.temizle(true);
    o.muzikBaslat();
    this.bas = o.saat();
    if (o.azHareket()) {
      o.siniflar(['slogan', 'hazir']);
      this.bas = o.saat() - 8;
      this.kare();
    } else o.kareIste(() => this.kare());
  }

  // Any key, button, pointer press or skipping preference.
  bitir(): void {
    if (this.bitti) return;
    const o = this.o;
    this.bitti = true;
    o.siniflar(['slogan', 'hazir', 'cikis']);
    try {
      o.igneDusur();
    } catch (e) {
      console.warn('[acilis] ses calinamadi:', e);
    }
    o.muzikSol(2600);
    o.titret(0.8, 220);
    if (o.azHareket()) return this.kapat();
    const simdi = o.saat();
    if (this.bas === null || simdi - this.bas < ACILIS_TAM) this.bas = simdi - ACILIS_TAM;
    this.cikis = simdi;
  }

  private kare(): void {
    if (!this.gorunur || this.donus !== null) return;
    const o = this.o;
    const simdi = o.saat();
    const t = simdi - (this.bas ?? simdi);
    if (!this.bitti) o.siniflar(t > 4.9 ? ['slogan', 'hazir'] : t > 4.1 ? ['slogan'] : []);
    const e = this.cikis === null ? -1 : simdi - this.cikis;
    try {
      const v = o.ciz(t, e, false);
      if (v.settle > 0 && !this.heroHazir) {
        this.heroHazir = true;
        o.heroBaslat(false);
        o.gorunumHazirla();
      }
      if (v.zoom > 0 && !this.kapiAcik) {
        this.kapiAcik = true;
        o.temizle(true);
        o.siniflar(['slogan', 'hazir', 'cikis', 'kapi']);
        o.portalAc();
        o.kaydirmaKilidi(false);
      }
      if (Math.abs(v.opaklik - this.opak) > 0.002) {
        this.opak = v.opaklik;
        o.opaklik(v.opaklik);
      }
    } catch (err) {
      if (!this.hataVar.acilis) o.hata('acilis', err);
      this.hataVar.acilis = true;
    }
    if (e >= CIKIS_SON) return this.kapat();
    if (o.azHareket() && this.cikis === null) return;
    o.kareIste(() => this.kare());
  }

  kapat(): void {
    const o = this.o;
    this.gorunur = false;
    o.heroBaslat(o.azHareket());
    o.goster(false);
    o.siniflar([]);
    o.opaklik(null);
    this.opak = 1;
    o.kaydirmaKilidi(false);
    o.gorunumSade(1600);
  }

  // The return to normal mode; false when it cannot animate (the caller closes at once).
  donusBaslat(): boolean {
    const o = this.o;
    if (o.azHareket() || this.gorunur || !o.logoVar()) return false;
    this.donus = o.saat();
    this.bas = this.donus - 8;
    this.kapiAcik = true;
    this.heroHazir = true;
    this.donusKapi = true;
    this.kapatildi = false;
    this.gorunur = true;
    o.goster(true);
    o.siniflar(['cikis', 'donus', 'kapi']);
    o.temizle(false);
    o.gorunumCikis(true);
    o.tik(300);
    o.titret(0.4, 120);
    o.kareIste(() => this.donusKaresi());
    return true;
  }

  private donusKaresi(): void {
    const o = this.o;
    const g = o.saat() - (this.donus ?? 0);
    const e = Math.max(0, CIKIS_SON - DONUS_HIZ * g);
    if (e < 1.8 && this.donusKapi) {
      this.donusKapi = false;
      o.siniflar(['cikis', 'donus']);
      o.gorunumCikis(false);
      o.heroDurdur();
    }
    try {
      o.ciz(o.saat() - (this.bas ?? 0), e, true);
    } catch (err) {
      if (!this.hataVar.donus) o.hata('donus', err);
      this.hataVar.donus = true;
    }
    const kapanis = CIKIS_SON / DONUS_HIZ + DONUS_BEKLE;
    if (g >= kapanis && !this.kapatildi) {
      this.kapatildi = true;
      o.kapatYolla();
    }
    if (g < kapanis + DONUS_ARTIK) o.kareIste(() => this.donusKaresi());
  }
}

// The splash music: one looping element over the accepted addresses, faded in 50 ms steps.
export interface SesOgesi {
  volume: number;
  loop: boolean;
  play(): Promise<void>;
  pause(): void;
  kaynaklar(adresler: string[]): void;
  bosalt(): void;
  hataDinle(f: () => void): void;
}

export class AcilisMuzigi {
  adresler: string[] = [];
  private oge: SesOgesi | null = null;
  private solma: ReturnType<typeof setInterval> | null = null;

  constructor(private yeni: () => SesOgesi) {}

  baslat(kosul: { bitti: boolean; sesAcik: boolean }): void {
    if (this.oge || kosul.bitti || !kosul.sesAcik || !this.adresler.length) return;
    const a = this.yeni();
    this.oge = a;
    a.loop = true;
    a.kaynaklar(this.adresler);
    a.volume = 0;
    const unut = () => {
      if (this.oge === a) this.oge = null;
    };
    a.hataDinle(unut);
    a.play().then(
      () => undefined,
      (e) => {
        console.warn('[acilis] ses calinamadi:', e);
        unut();
      },
    );
    this.sol(a, 0.5, 1600);
  }

  var(): boolean {
    return this.oge !== null;
  }

  birak(ms: number): void {
    const a = this.oge;
    if (!a) return;
    this.oge = null;
    this.sol(a, 0, ms, () => {
      a.pause();
      a.bosalt();
    });
  }

  private sol(a: SesOgesi, hedef: number, ms: number, bitince?: () => void): void {
    if (this.solma) clearInterval(this.solma);
    const adim = Math.max(1, Math.round(ms / 50));
    const bas = a.volume;
    let i = 0;
    const z = setInterval(() => {
      i++;
      a.volume = Math.min(1, Math.max(0, bas + ((hedef - bas) * i) / adim));
      if (i >= adim) {
        clearInterval(z);
        if (this.solma === z) this.solma = null;
        bitince?.();
      }
    }, 50);
    this.solma = z;
  }
}
