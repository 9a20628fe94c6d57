// The games' synthesised sounds through Web Audio: each sound is a short list of tones and noise
// bursts, scheduled on the audio clock so the note-rain backing keeps time whatever the frames do.

export type Parca =
  | { tur: 'ton'; dalga: OscillatorType; hz: number; sure: number; kazanc: number; kayma?: number; gecikme?: number }
  | { tur: 'gurultu'; suzgec: BiquadFilterType; hz: number; sure: number; kazanc: number };

const ton = (dalga: OscillatorType, hz: number, sure: number, kazanc: number, kayma?: number, gecikme?: number): Parca => ({
  tur: 'ton',
  dalga,
  hz,
  sure,
  kazanc,
  ...(kayma === undefined ? {} : { kayma }),
  ...(gecikme === undefined ? {} : { gecikme }),
});
const gurultu = (suzgec: BiquadFilterType, hz: number, sure: number, kazanc: number): Parca => ({ tur: 'gurultu', suzgec, hz, sure, kazanc });

export const ACIK_SES = 0.2;
export const EN_YUKSEK_SES = 0.4;

export function topTiki(hiz: number): Parca[] {
  const t = Math.min(1, hiz / 400);
  if (t < 0.03) return [];
  return [ton('triangle', 2400 + 1800 * t, 0.03, 0.25 * t + 0.05), gurultu('highpass', 3000, 0.02, 0.4 * t)];
}

export function bantSesi(hiz: number): Parca[] {
  const t = Math.min(1, hiz / 400);
  return t < 0.05 ? [] : [ton('sine', 140, 0.08, 0.35 * t, 0.7)];
}

export const cepSesi = (): Parca[] => [ton('sine', 180, 0.18, 0.5, 0.5), gurultu('lowpass', 800, 0.08, 0.25)];

export const istakaSesi = (g: number): Parca[] => [ton('triangle', 900, 0.04, 0.2 + 0.3 * g, 0.6), gurultu('bandpass', 2200, 0.03, 0.3 * g + 0.1)];

export function langirtVurusu(hiz: number): Parca[] {
  const t = Math.min(1, hiz / 120);
  return [ton('square', 600 + 400 * t, 0.04, 0.12 + 0.18 * t, 0.5)];
}

export const langirtDuvari = (): Parca[] => [ton('triangle', 220, 0.05, 0.15, 0.8)];

export function golSesi(bizim: boolean): Parca[] {
  const notalar = bizim ? [523, 659, 784, 1047] : [392, 330, 262];
  return notalar.map((hz, i) => ton('square', hz, 0.22, 0.18, undefined, i * 0.09));
}

export const davul = (): Parca[] => [ton('sine', 140, 0.16, 0.7, 0.35)];
export const trampet = (): Parca[] => [gurultu('bandpass', 1800, 0.12, 0.35), ton('triangle', 220, 0.06, 0.2, 0.7)];
export const hihat = (): Parca[] => [gurultu('highpass', 7000, 0.04, 0.12)];
export const basNotasi = (hz: number, sure: number): Parca[] => [ton('sawtooth', hz, sure, 0.12), ton('sine', hz / 2, sure, 0.25)];
export const melodiNotasi = (hz: number): Parca[] => [ton('square', hz, 0.18, 0.1)];
export const kacisSesi = (): Parca[] => [ton('sawtooth', 110, 0.12, 0.12, 0.6)];

const SESSIZ = 0.0001;

/** Plays sound recipes into one context through a master gain. */
export class OyunSesi {
  readonly ana: GainNode;
  private gurultuTamponu = new Map<number, AudioBuffer>();

  constructor(readonly ctx: BaseAudioContext, seviye = ACIK_SES) {
    this.ana = ctx.createGain();
    this.ana.gain.value = seviye;
    this.ana.connect(ctx.destination);
  }

  seviye(v: number): void {
    this.ana.gain.setValueAtTime(Math.min(EN_YUKSEK_SES, Math.max(0, v)), this.ctx.currentTime);
  }

  /** Plays the parts at `zaman` on the audio clock (now when omitted or past). */
  cal(parcalar: readonly Parca[], zaman = 0): void {
    const t0 = Math.max(zaman, this.ctx.currentTime);
    for (const p of parcalar) {
      if (p.kazanc <= 0) continue;
      if (p.tur === 'ton') this.tonCal(p, t0 + (p.gecikme ?? 0));
      else this.gurultuCal(p, t0);
    }
  }

  private zarf(kazanc: number, t: number, sure: number): GainNode {
    const g = this.ctx.createGain();
    g.gain.setValueAtTime(SESSIZ, t);
    g.gain.linearRampToValueAtTime(kazanc, t + 0.004);
    g.gain.exponentialRampToValueAtTime(SESSIZ, t + sure);
    g.connect(this.ana);
    return g;
  }

  private tonCal(p: Extract<Parca, { tur: 'ton' }>, t: number): void {
    const o = this.ctx.createOscillator();
    o.type = p.dalga;
    o.frequency.setValueAtTime(p.hz, t);
    if (p.kayma) o.frequency.exponentialRampToValueAtTime(p.hz * p.kayma, t + p.sure);
    o.connect(this.zarf(p.kazanc, t, p.sure));
    o.start(t);
    o.stop(t + p.sure + 0.02);
  }

  private gurultuCal(p: Extract<Parca, { tur: 'gurultu' }>, t: number): void {
    const kaynak = this.ctx.createBufferSource();
    kaynak.buffer = this.tampon(p.sure);
    const s = this.ctx.createBiquadFilter();
    s.type = p.suzgec;
    s.frequency.value = p.hz;
    const g = this.ctx.createGain();
    g.gain.value = p.kazanc;
    kaynak.connect(s).connect(g).connect(this.ana);
    kaynak.start(t);
  }

  // White noise fading as (1 − i/n)³, one buffer per length.
  private tampon(sure: number): AudioBuffer {
    const var_ = this.gurultuTamponu.get(sure);
    if (var_) return var_;
    const n = Math.max(1, Math.round(sure * this.ctx.sampleRate));
    const b = this.ctx.createBuffer(1, n, this.ctx.sampleRate);
    const v = b.getChannelData(0);
    for (let i = 0; i < n; i++) v[i] = (Math.random() * 2 - 1) * (1 - i / n) ** 3;
    this.gurultuTamponu.set(sure, b);
    return b;
  }
}

let paylasilan: OyunSesi | null = null;

/** The one context all games share; null where the page has no Web Audio. */
export function oyunSesi(): OyunSesi | null {
  if (paylasilan) return paylasilan;
  const Ctx = typeof window === 'undefined' ? undefined : window.AudioContext;
  if (!Ctx) return null;
  paylasilan = new OyunSesi(new Ctx(), 0);
  return paylasilan;
}

/** Game open: the sounds at their level; closed: silent. */
export function oyunSesiAc(acik: boolean): OyunSesi | null {
  const s = oyunSesi();
  if (!s) return null;
  s.seviye(acik ? ACIK_SES : 0);
  if (acik && s.ctx instanceof AudioContext && s.ctx.state === 'suspended') void s.ctx.resume().catch(() => undefined);
  return s;
}
