// Peers' screen-share sound: one hidden audio element per peer ("audio_screen_{peer}"), made on
// first use with the chosen output. It sounds only while the user watches that share, the user
// has not muted it, and the own engine capture is off (that capture would take it back in).
import type { AyarDeposu } from '../ortak/depo';
import { ekranSesiAnahtari } from './jamOdasi';
import { cikisCihaziOku } from '../ses/monitor';

export { ekranSesiAnahtari };
export const ekranSessizAnahtari = (es: string) => `quvana_screen_mute_${es}`;
export const EKRAN_SESI_VARSAYILAN = 0.8;

export function ekranSesiSeviyesi(deger: string | null): number {
  const x = deger === null || deger.trim() === '' ? NaN : Number(deger);
  return Number.isFinite(x) ? Math.min(1, Math.max(0, x)) : EKRAN_SESI_VARSAYILAN;
}

export const ekranSesiKapali = (o: { izleniyor: boolean; sessiz: boolean; motorYakaliyor: boolean }) =>
  !o.izleniyor || o.sessiz || o.motorYakaliyor;

type SesOgesi = HTMLAudioElement & { setSinkId?: (id: string) => Promise<void> };

export interface EkranSesiOrtami {
  depo: AyarDeposu;
  izlenenler(): ReadonlySet<string>;
  motorYakaliyor(): boolean;
  belge?(): Document | null;
  log?(...a: unknown[]): void;
}

export class EkranSesleri {
  private akislar = new Map<string, MediaStream>();
  private ogeler = new Map<string, SesOgesi>();
  private gorunumler = new Set<() => void>();
  private surum = 0;

  constructor(private readonly o: EkranSesiOrtami) {}

  seviye(es: string): number {
    return ekranSesiSeviyesi(this.o.depo.oku(ekranSesiAnahtari(es)));
  }
  sessiz(es: string): boolean {
    return this.o.depo.oku(ekranSessizAnahtari(es)) === '1';
  }
  seviyeAyarla(es: string, v: number): void {
    this.o.depo.yaz(ekranSesiAnahtari(es), String(Math.min(1, Math.max(0, v))));
    this.uygula();
  }
  sessizAyarla(es: string, s: boolean): void {
    this.o.depo.yaz(ekranSessizAnahtari(es), s ? '1' : null);
    this.uygula();
  }

  // The peer's screen audio track (null: gone).
  iz(es: string, iz: MediaStreamTrack | null): void {
    if (iz) this.akislar.set(es, new MediaStream([iz]));
    else this.akislar.delete(es);
    const a = this.ogeler.get(es) ?? (iz ? this.ogeYap(es) : null);
    if (a) a.srcObject = this.akislar.get(es) ?? null;
    this.uygula();
  }

  // Volume and mute of every element, after any change of its inputs.
  uygula(): void {
    const izlenen = this.o.izlenenler();
    const motor = this.o.motorYakaliyor();
    for (const [es, a] of this.ogeler) {
      a.volume = this.seviye(es);
      a.muted = ekranSesiKapali({ izleniyor: izlenen.has(es), sessiz: this.sessiz(es), motorYakaliyor: motor });
      if (a.srcObject && !a.muted) void Promise.resolve().then(() => a.play()).catch((e) => this.o.log?.('>>> [ses] ekran sesi calinamadi:', e));
    }
    this.surum++;
    for (const f of [...this.gorunumler]) f();
  }

  get anlik(): number {
    return this.surum;
  }
  gorunumAbone(f: () => void): () => void {
    this.gorunumler.add(f);
    return () => void this.gorunumler.delete(f);
  }

  kapat(): void {
    for (const a of this.ogeler.values()) {
      a.srcObject = null;
      a.remove();
    }
    this.ogeler.clear();
    this.akislar.clear();
  }

  private ogeYap(es: string): SesOgesi | null {
    const b = this.o.belge ? this.o.belge() : typeof document !== 'undefined' ? document : null;
    if (!b) return null;
    const a = b.createElement('audio') as SesOgesi;
    a.id = `audio_screen_${es}`;
    a.autoplay = true;
    a.hidden = true;
    const cikis = cikisCihaziOku(this.o.depo);
    if (cikis && cikis !== 'default') a.setSinkId?.(cikis).catch((e) => this.o.log?.('>>> [ses] ekran sesi cikisi ayarlanamadi:', e));
    b.body.appendChild(a);
    this.ogeler.set(es, a);
    return a;
  }
}
