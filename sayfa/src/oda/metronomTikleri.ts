// Local clicks of the shared metronome: every 25 ms the beats of the next 200 ms are
// placed on the audio context's clock through its output time stamp, so a click sounds
// at its server time however late the timer fires.
import {
  ILERI_BAKIS_MS,
  PENCEREDE_EN_COK_VURUS,
  ZAMANLAYICI_ARALIGI_MS,
  penceredekiVuruslar,
  type MetronomKaydi,
} from './metronom';

export interface MetronomGirisi {
  ctx: AudioContext;
  giris: AudioNode;
}

export interface TikDurumu {
  kayit: MetronomKaydi | null;
  kayma: number;
  sessiz: boolean;
  ses: number;
}

// One planned click, for displays and tests: its server time and the local time it is due.
export interface PlanliTik {
  no: number;
  olcudeki: number;
  sunucu: number;
  yerel: number;
}

const KAYMA_ADIMI_MS = 3;
// Closer than this to the context's clock a click could not start on time.
const EN_AZ_ONDE_S = 0.003;
const UNUTMA_HEDEFI = 32;

const ILK_VURUS_HZ = 1600;
const VURUS_HZ = 1000;
const ILK_VURUS_TEPE = 0.9;
const VURUS_TEPE = 0.55;
const SESSIZLIK = 0.0001;

export function tikCal(ctx: BaseAudioContext, hedef: AudioNode, t: number, ilk: boolean, ses: number): OscillatorNode {
  const osc = ctx.createOscillator();
  const kazanc = ctx.createGain();
  osc.type = 'sine';
  osc.frequency.value = ilk ? ILK_VURUS_HZ : VURUS_HZ;
  kazanc.gain.setValueAtTime(SESSIZLIK, t);
  kazanc.gain.exponentialRampToValueAtTime(Math.max(SESSIZLIK, (ilk ? ILK_VURUS_TEPE : VURUS_TEPE) * ses), t + 0.002);
  kazanc.gain.exponentialRampToValueAtTime(SESSIZLIK, t + 0.045);
  osc.connect(kazanc).connect(hedef);
  osc.start(t);
  osc.stop(t + 0.06);
  osc.onended = () => kazanc.disconnect();
  return osc;
}

export class TikZamanlayici {
  private durum: TikDurumu = { kayit: null, kayma: 0, sessiz: false, ses: 0.8 };
  private anahtar = '';
  private kayma = 0;
  private islenen: number[] = [];
  private calanlar = new Set<OscillatorNode>();
  private zamanlayici: ReturnType<typeof setInterval> | null = null;

  constructor(
    private readonly girisAl: () => MetronomGirisi | null,
    private readonly fark: () => number,
    private readonly planlandi?: (t: PlanliTik) => void,
  ) {}

  // Scheduling restarts when the timing, the mode, the leader, the silence or the shift
  // (in 3 ms steps) changes; clicks already placed are stopped then.
  ayarla(d: TikDurumu): void {
    this.durum = d;
    const k = d.kayit;
    const calsin = !!k?.acik && !d.sessiz;
    const anahtar = calsin && k ? [k.baslangic, k.bpm, k.olcu, k.mod, k.lider, Math.round(d.kayma / KAYMA_ADIMI_MS)].join('|') : '';
    if (anahtar === this.anahtar) return;
    this.anahtar = anahtar;
    this.durdur();
    if (!anahtar) return;
    this.kayma = d.kayma;
    this.zamanlayici = setInterval(() => this.tik(), ZAMANLAYICI_ARALIGI_MS);
    this.tik();
  }

  kapat(): void {
    this.anahtar = '';
    this.durdur();
  }

  private durdur(): void {
    if (this.zamanlayici) clearInterval(this.zamanlayici);
    this.zamanlayici = null;
    this.islenen = [];
    for (const o of this.calanlar) {
      try {
        o.stop();
      } catch {
        // already ended
      }
    }
    this.calanlar.clear();
  }

  private tik(): void {
    const k = this.durum.kayit;
    const g = this.girisAl();
    if (!k || !g || g.ctx.state !== 'running') return;
    const { ctx, giris } = g;
    const damga = ctx.getOutputTimestamp?.();
    // A context that has not output yet stamps zeros: then the current clocks pair up.
    const damgali = !!damga?.performanceTime && damga.contextTime !== undefined;
    const perf = damgali ? damga!.performanceTime! : performance.now();
    const ctxZaman = damgali ? damga!.contextTime! : ctx.currentTime;
    const fark = this.fark();
    const simdi = perf + performance.timeOrigin + fark;
    for (const v of penceredekiVuruslar(k, simdi, simdi + ILERI_BAKIS_MS, this.kayma)) {
      if (this.islenen.includes(v.no)) continue;
      this.islenen.push(v.no);
      const t = ctxZaman + (v.zaman - simdi) / 1000;
      if (t < ctx.currentTime + EN_AZ_ONDE_S) continue;
      const osc = tikCal(ctx, giris, t, v.olcudeki === 0, this.durum.ses);
      this.calanlar.add(osc);
      osc.addEventListener('ended', () => this.calanlar.delete(osc));
      this.planlandi?.({ no: v.no, olcudeki: v.olcudeki, sunucu: v.zaman, yerel: v.zaman - fark });
    }
    if (this.islenen.length > PENCEREDE_EN_COK_VURUS) this.islenen = this.islenen.slice(-UNUTMA_HEDEFI);
  }
}
