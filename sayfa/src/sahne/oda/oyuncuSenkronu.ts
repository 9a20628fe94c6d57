// The presence service of one open stage room: reads the other players' records (and, in a
// running concert, the nine cells around the own one), writes the own record under its throttle,
// carries the speech line, and removes the own record on leaving. Times are on the server's
// clock (local clock plus the tree's offset), so writers with wrong clocks still compare.
import type { Gorulme } from '../../oda/tazelik';
import { hucreAnahtari, kayitlariBirlestir, kayitYaz, kayitYolu, komsuHucreler, BALON_MS, sozKirp, yazmaliMi, type OyuncuDurumu, type OyuncuKaydi, type SonYazim } from './kayit';

// What the service needs of the realtime tree (the page's Agac).
export interface AgacRef {
  on(tur: 'value', geri: (a: { val(): unknown }) => void, iptal?: (e: unknown) => void): () => void;
  set(v: unknown): Promise<void>;
  remove(): Promise<void>;
  onDisconnect(): { remove(): Promise<void>; cancel(): Promise<void> };
}
export interface AgacBaglantisi {
  ref(yol: string): AgacRef;
}

export interface SenkronSecenekleri {
  /** A concert channel whose event runs: listeners write into cells. */
  aktif: boolean;
  /** The local player holds a crew role. */
  ekip: boolean;
}

export interface SenkronDurumu {
  remotePlayers: OyuncuKaydi[];
  bubbles: Record<string, string>;
}

const BIRLESTIRME_MS = 5000;

export class OyuncuSenkronu {
  durum: SenkronDurumu = { remotePlayers: [], bubbles: {} };
  private secenek: SenkronSecenekleri = { aktif: false, ekip: false };
  private fark = 0;
  private anlik = new Map<string, unknown>();
  private bitirenler: (() => void)[] = [];
  private hucreBitirenler = new Map<string, () => void>();
  private hucre: string | null = null;
  private gorulen = new Map<string, Gorulme>();
  private son: SonYazim | null = null;
  private sonDurum: OyuncuDurumu | null = null;
  private yol: string | null = null;
  private soz: { metin: string; at: number } | null = null;
  private sozZamani: ReturnType<typeof setTimeout> | null = null;
  private hataVar = false;
  private kapandi = false;
  private dinleyiciler = new Set<() => void>();

  constructor(
    private readonly db: AgacBaglantisi,
    private readonly oda: string,
    private readonly localId: string,
    private readonly accountId: string | null,
    private readonly yerelSaat: () => number = Date.now,
  ) {
    this.bitirenler.push(db.ref('.info/serverTimeOffset').on('value', (a) => {
      const v = a.val();
      this.fark = typeof v === 'number' && Number.isFinite(v) ? v : 0;
    }));
    this.bitirenler.push(this.dinle('game_positions', 'game_positions'));
    const t = setInterval(() => this.birlestir(), BIRLESTIRME_MS);
    this.bitirenler.push(() => clearInterval(t));
  }

  /** The synced clock. */
  simdi(): number {
    return this.yerelSaat() + this.fark;
  }

  abone(f: () => void): () => void {
    this.dinleyiciler.add(f);
    return () => void this.dinleyiciler.delete(f);
  }

  ayarla(s: SenkronSecenekleri): void {
    this.secenek = s;
    if (!s.aktif) this.hucreyeGec(null);
  }

  private get kova(): boolean {
    return this.secenek.aktif && !this.secenek.ekip;
  }

  private dinle(anahtar: string, yol: string): () => void {
    return this.db.ref(`rooms/${this.oda}/${yol}`).on(
      'value',
      (a) => {
        this.anlik.set(anahtar, a.val());
        this.birlestir();
      },
      (e) => {
        if (anahtar !== 'game_positions') this.hata('>>> [oyun] konum kovasi okunamadi (RTDB kurali?):', e);
      },
    );
  }

  private hata(metin: string, e: unknown): void {
    if (this.hataVar) return;
    this.hataVar = true;
    console.warn(metin, e);
  }

  // The nine cells around the own one, moved when the own cell changes.
  private hucreyeGec(h: string | null): void {
    if (h === this.hucre) return;
    this.hucre = h;
    const yeni = new Set(h ? komsuHucreler(h) : []);
    for (const [k, bitir] of this.hucreBitirenler)
      if (!yeni.has(k)) {
        bitir();
        this.hucreBitirenler.delete(k);
        this.anlik.delete(`konum/${k}`);
      }
    for (const k of yeni) if (!this.hucreBitirenler.has(k)) this.hucreBitirenler.set(k, this.dinle(`konum/${k}`, `konum/${k}`));
    this.birlestir();
  }

  birlestir(): void {
    if (this.kapandi) return;
    // game_positions first, cells after: later sources win
    const kaynaklar = [this.anlik.get('game_positions'), ...[...this.anlik].filter(([k]) => k !== 'game_positions').map(([, v]) => v)];
    const remotePlayers = kayitlariBirlestir(kaynaklar, this.localId, this.gorulen, this.simdi());
    const bubbles: Record<string, string> = {};
    for (const k of remotePlayers) if (k.say) bubbles[k.id] = k.say;
    if (this.soz && this.simdi() - this.soz.at < BALON_MS) bubbles[this.localId] = this.soz.metin;
    this.durum = { remotePlayers, bubbles };
    for (const f of [...this.dinleyiciler]) f();
  }

  /** Offers the local state; written only when the throttle lets it through. */
  publish(d: OyuncuDurumu, zorla = false): void {
    if (this.kapandi || !this.accountId) return;
    this.sonDurum = d;
    // crew write into game_positions but still read the listeners' cells around them
    if (this.secenek.aktif) this.hucreyeGec(hucreAnahtari(d.x, d.y));
    const simdi = this.simdi();
    if (!zorla && !yazmaliMi(this.son, d, simdi)) return;
    this.son = { zaman: simdi, durum: d };
    const yol = kayitYolu(this.localId, d, this.kova);
    if (yol !== this.yol) {
      const eski = this.yol;
      this.yol = yol;
      if (eski) this.kaldir(eski);
      void this.ref(yol).onDisconnect().remove().catch(() => undefined);
    }
    this.ref(yol).set(kayitYaz(d, { at: simdi, accountId: this.accountId, soz: this.soz })).catch((e) => this.hata('>>> [oyun] konum yazilamadi (Firebase kurali?):', e));
  }

  sayLine(metin: string): void {
    const t = sozKirp(metin);
    if (!t || this.kapandi) return;
    const soz = { metin: t, at: this.simdi() };
    this.soz = soz;
    if (this.sozZamani) clearTimeout(this.sozZamani);
    this.sozZamani = setTimeout(() => {
      if (this.soz === soz) this.soz = null;
      this.birlestir();
    }, BALON_MS);
    this.birlestir();
    if (this.sonDurum) this.publish({ ...this.sonDurum, moving: false }, true);
  }

  private ref(yol: string): AgacRef {
    return this.db.ref(`rooms/${this.oda}/${yol}`);
  }

  private kaldir(yol: string): void {
    const r = this.ref(yol);
    void r.onDisconnect().cancel().catch(() => undefined);
    void r.remove().catch(() => undefined);
  }

  kapat(): void {
    if (this.kapandi) return;
    this.kapandi = true;
    for (const f of this.bitirenler) f();
    for (const f of this.hucreBitirenler.values()) f();
    this.hucreBitirenler.clear();
    if (this.sozZamani) clearTimeout(this.sozZamani);
    if (this.yol) this.kaldir(this.yol);
    this.yol = null;
    this.gorulen.clear();
    this.dinleyiciler.clear();
  }
}
