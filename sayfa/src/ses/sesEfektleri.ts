// The page's own effects on the user's sound in the browser paths: the dynamics and gate
// worklets, a stereo delay and a convolution reverb with a synthesised impulse, the
// walkie-talkie voice and its key click, and the tempo-delay rule of the effect editors.
// In engine mode the engine applies the same settings and these stay off.
import kaynak from './sesEfektleri.worklet.js?raw';
import { workletYukleyici } from './workletYukle';

export const SES_EFEKTLERI_KAYNAGI: string = kaynak;
export const loadEffectWorklets = workletYukleyici(SES_EFEKTLERI_KAYNAGI);

export interface DinamikAyari {
  komp?: boolean;
  esik?: number;
  oran?: number;
  kazanc?: number;
  atak?: number;
  birakma?: number;
  lim?: boolean;
  tavan?: number;
  limBirakma?: number;
}

// "quvana-dinamik": stereo in, stereo out; settings go in with dugum.port.postMessage(ayar).
export async function dinamikDugumu(ctx: BaseAudioContext): Promise<AudioWorkletNode> {
  await loadEffectWorklets(ctx);
  return new AudioWorkletNode(ctx, 'quvana-dinamik', { numberOfInputs: 1, numberOfOutputs: 1, outputChannelCount: [2] });
}

// "noise-gate-processor": parameters threshold (linear), enabled, reduction.
export async function kapiDugumu(ctx: BaseAudioContext): Promise<AudioWorkletNode> {
  await loadEffectWorklets(ctx);
  return new AudioWorkletNode(ctx, 'noise-gate-processor', { numberOfInputs: 1, numberOfOutputs: 1, outputChannelCount: [2] });
}

export const esikDogrusal = (db: number) => Math.pow(10, db / 20);

// ---------------------------------------------------------------- tempo

const NOTA_CARPANLARI: Record<string, number> = { '1/4': 1, '1/8.': 0.75, '1/8': 0.5, '1/16': 0.25 };
export const TEMPO_NOTALARI = Object.keys(NOTA_CARPANLARI);

export function tempoDelayTime(bpm: number, nota: string): number | null {
  const c = NOTA_CARPANLARI[nota];
  if (c === undefined || !(bpm >= 20 && bpm <= 400)) return null;
  return Math.min(2, (60 / bpm) * c);
}

// ---------------------------------------------------------------- impulse

export interface YankiParametreleri {
  sure: number;
  onGecikme: number;
  ton: number;
  genislik: number;
}

function sinirla(v: unknown, alt: number, ust: number, varsayilan: number): number {
  return typeof v === 'number' && Number.isFinite(v) ? Math.min(ust, Math.max(alt, v)) : varsayilan;
}

export function yankiParametreleri(p: Partial<YankiParametreleri> = {}): YankiParametreleri {
  return {
    sure: sinirla(p.sure, 0.2, 8, 2),
    onGecikme: sinirla(p.onGecikme, 0, 0.15, 0.02),
    ton: sinirla(p.ton, 0, 1, 0.5),
    genislik: sinirla(p.genislik, 0, 1, 0.8),
  };
}

// xorshift32 in -1..1.
export function xorshift(tohum: number): () => number {
  let x = tohum >>> 0 || 1;
  return () => {
    x ^= x << 13;
    x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5;
    x >>>= 0;
    return (x / 4294967295) * 2 - 1;
  };
}

const ERKEN_YANSIMALAR_MS = [7, 11, 17, 23, 29, 37, 43, 53, 61, 71, 79, 89];

export function buildReverbImpulse(hiz: number, param: Partial<YankiParametreleri>, tohum = 7): [Float32Array, Float32Array] {
  const { sure, onGecikme, ton, genislik } = yankiParametreleri(param);
  const P = Math.round(onGecikme * hiz);
  const boy = P + Math.ceil(hiz * (sure * 1.05 + 0.1));
  const L = new Float32Array(boy);
  const R = new Float32Array(boy);
  // early reflections
  const olcek = 0.6 + sure * 0.12;
  const isaret = xorshift(tohum);
  for (let k = 0; k < ERKEN_YANSIMALAR_MS.length; k++) {
    const yer = P + Math.round((ERKEN_YANSIMALAR_MS[k] / 1000) * hiz * olcek);
    if (yer >= boy) break;
    const genlik = 0.55 * Math.pow(0.82, k) * (isaret() > 0 ? 1 : -1);
    if (k % 2 === 0) {
      R[yer] += genlik;
      L[yer] += genlik * 0.35;
    } else {
      L[yer] += genlik;
      R[yer] += genlik * 0.35;
    }
  }
  // tail: decaying noise through a low-pass that darkens over the decay
  const bas = P + Math.round(0.008 * hiz);
  const yumusak = Math.round(0.02 * hiz);
  const c0 = 2500 + ton * 13000;
  const son = c0 * (0.12 + ton * 0.1);
  const gurultu = [xorshift(tohum * 31 + 1), xorshift(tohum * 57 + 3)];
  [L, R].forEach((kanal, k) => {
    let y = 0;
    for (let i = bas; i < boy; i++) {
      const n = i - bas;
      const t = n / hiz;
      const zarf = Math.exp(-(6.907755 / sure) * t) * Math.min(1, n / yumusak);
      const kesim = c0 * Math.pow(son / c0, Math.min(1, t / sure));
      const a = 1 - Math.exp((-2 * Math.PI * kesim) / hiz);
      y += a * (gurultu[k]() - y);
      kanal[i] += 0.5 * zarf * y;
    }
  });
  // high-pass at 100 Hz
  const a = Math.exp((-2 * Math.PI * 100) / hiz);
  for (const kanal of [L, R]) {
    let yOnce = 0;
    let xOnce = 0;
    for (let i = 0; i < boy; i++) {
      const x = kanal[i];
      yOnce = a * (yOnce + x - xOnce);
      xOnce = x;
      kanal[i] = yOnce;
    }
  }
  // width, then normalise
  let s = 0;
  for (let i = 0; i < boy; i++) {
    const orta = (L[i] + R[i]) / 2;
    const yan = ((L[i] - R[i]) / 2) * genislik;
    L[i] = orta + yan;
    R[i] = orta - yan;
    s += L[i] * L[i] + R[i] * R[i];
  }
  if (s > 0) {
    const g = 0.5 / Math.sqrt(s / 2);
    for (let i = 0; i < boy; i++) {
      L[i] *= g;
      R[i] *= g;
    }
  }
  return [L, R];
}

// ---------------------------------------------------------------- delay and reverb

export interface GecikmeAyari {
  enabled?: boolean;
  time?: number;
  feedback?: number;
  ton?: number;
  pingPong?: boolean;
  mix?: number;
}
export interface YankiAyari {
  enabled?: boolean;
  mix?: number;
  decay?: number;
  onGecikme?: number;
  ton?: number;
  genislik?: number;
}

export interface DelayReverb {
  gecikmeCikisi: AudioNode;
  yankiCikisi: AudioNode;
  gecikmeAyarla(a: GecikmeAyari): void;
  yankiAyarla(a: YankiAyari): void;
}

const BUTTERWORTH_Q = -3.0103;
const BAG_BIRAKMA_MS = 400;
const YENIDEN_KURMA_MS = 150;

function tanhEgrisi(): Float32Array<ArrayBuffer> {
  const e = new Float32Array(1025);
  for (let i = 0; i < 1025; i++) e[i] = Math.tanh((i / 1024) * 2 - 1);
  return e;
}

// An input link that exists only while its mix is above 0; it goes 400 ms after the mix
// drops to 0, unless the mix comes back first.
export function karisimBagi(kaynak: AudioNode, hedef: AudioNode) {
  let bagli = false;
  let zaman: ReturnType<typeof setTimeout> | null = null;
  return (mix: number) => {
    if (mix > 0) {
      if (zaman !== null) clearTimeout(zaman);
      zaman = null;
      if (!bagli) kaynak.connect(hedef);
      bagli = true;
    } else if (bagli && zaman === null) {
      zaman = setTimeout(() => {
        zaman = null;
        try {
          kaynak.disconnect(hedef);
        } catch {
          // already gone
        }
        bagli = false;
      }, BAG_BIRAKMA_MS);
    }
  };
}

export function DelayReverbUnit(ctx: BaseAudioContext, giris: AudioNode): DelayReverb {
  const simdi = () => ctx.currentTime;
  const ayarla = (p: AudioParam, v: number, ilk: boolean, sabit = 0.03) => {
    if (ilk) {
      p.cancelScheduledValues(simdi());
      p.setValueAtTime(v, simdi());
    } else p.setTargetAtTime(v, simdi(), sabit);
  };
  const kazanc = (v: number) => {
    const g = ctx.createGain();
    g.gain.value = v;
    return g;
  };
  const filtre = (tur: BiquadFilterType, f: number) => {
    const b = ctx.createBiquadFilter();
    b.type = tur;
    b.frequency.value = f;
    b.Q.value = BUTTERWORTH_Q;
    return b;
  };

  // ---- delay
  const ayir = ctx.createChannelSplitter(2);
  const mono = kazanc(1);
  const solYari = kazanc(0.5);
  const sagYari = kazanc(0.5);
  ayir.connect(solYari, 0);
  ayir.connect(sagYari, 1);
  solYari.connect(mono);
  sagYari.connect(mono);
  const gecikmeBagi = karisimBagi(giris, ayir);
  const hatlar = [ctx.createDelay(2.5), ctx.createDelay(2.5)];
  const sagaGiris = kazanc(1);
  mono.connect(hatlar[0]);
  mono.connect(sagaGiris).connect(hatlar[1]);
  const alcaklar = [filtre('lowpass', 8000), filtre('lowpass', 8000)];
  const doymus = hatlar.map((h, k) => {
    const w = ctx.createWaveShaper();
    w.curve = tanhEgrisi();
    h.connect(alcaklar[k]).connect(filtre('highpass', 120)).connect(w);
    return w;
  });
  const gb = { ll: kazanc(0), rr: kazanc(0), lr: kazanc(0), rl: kazanc(0) };
  doymus[0].connect(gb.ll).connect(hatlar[0]);
  doymus[1].connect(gb.rr).connect(hatlar[1]);
  doymus[0].connect(gb.lr).connect(hatlar[1]);
  doymus[1].connect(gb.rl).connect(hatlar[0]);
  const birlestir = ctx.createChannelMerger(2);
  doymus[0].connect(birlestir, 0, 0);
  doymus[1].connect(birlestir, 0, 1);
  const gecikmeCikisi = kazanc(0);
  birlestir.connect(gecikmeCikisi);
  let gecikmeIlk = true;

  // ---- reverb
  const yankiGirisi = filtre('highpass', 150);
  const yankiBagi = karisimBagi(giris, yankiGirisi);
  gecikmeCikisi.connect(yankiGirisi);
  const konv = [ctx.createConvolver(), ctx.createConvolver()];
  const konvKazanc = [kazanc(1), kazanc(0)];
  const yankiCikisi = kazanc(0);
  konv.forEach((c, k) => {
    c.normalize = false;
    yankiGirisi.connect(c).connect(konvKazanc[k]).connect(yankiCikisi);
  });
  let etkin = 0;
  let ilkDarbe = false;
  let sonParam = '';
  let kurma: ReturnType<typeof setTimeout> | null = null;
  let yankiIlk = true;
  const darbeTamponu = (p: Partial<YankiParametreleri>) => {
    const [L, R] = buildReverbImpulse(ctx.sampleRate, p);
    const b = ctx.createBuffer(2, L.length, ctx.sampleRate);
    b.copyToChannel(L as Float32Array<ArrayBuffer>, 0);
    b.copyToChannel(R as Float32Array<ArrayBuffer>, 1);
    return b;
  };

  return {
    gecikmeCikisi,
    yankiCikisi,
    gecikmeAyarla(a) {
      const time = sinirla(a.time, 0.02, 2, 0.3);
      const fb = sinirla(a.feedback, 0, 0.9, 0.4);
      const ton = sinirla(a.ton, 0, 1, 0.6);
      const mix = sinirla(a.mix, 0, 1, 0.3);
      const pp = a.pingPong === true;
      const ilk = gecikmeIlk;
      gecikmeIlk = false;
      gecikmeBagi(a.enabled ? mix : 0);
      for (const h of hatlar) ayarla(h.delayTime, time, ilk, 0.08);
      const kesim = 1200 * Math.pow(14000 / 1200, ton);
      for (const f of alcaklar) ayarla(f.frequency, kesim, ilk);
      ayarla(sagaGiris.gain, pp ? 0 : 1, ilk);
      ayarla(gb.ll.gain, pp ? 0 : fb, ilk);
      ayarla(gb.rr.gain, pp ? 0 : fb, ilk);
      ayarla(gb.lr.gain, pp ? Math.max(fb, 0.6) : 0, ilk);
      ayarla(gb.rl.gain, pp ? fb : 0, ilk);
      ayarla(gecikmeCikisi.gain, a.enabled ? mix : 0, ilk);
    },
    yankiAyarla(a) {
      const mix = sinirla(a.mix, 0, 1, 0.3);
      const ilk = yankiIlk;
      yankiIlk = false;
      const karisim = a.enabled ? mix : 0;
      yankiBagi(karisim);
      if (karisim > 0 && !ilkDarbe) {
        ilkDarbe = true;
        konv[0].buffer = darbeTamponu({});
        sonParam = JSON.stringify(yankiParametreleri({}));
      }
      ayarla(yankiCikisi.gain, karisim, ilk);
      if (!a.enabled) return;
      const istenen = yankiParametreleri({ sure: a.decay, onGecikme: a.onGecikme, ton: a.ton, genislik: a.genislik });
      const metin = JSON.stringify(istenen);
      if (metin === sonParam) return;
      sonParam = metin;
      if (kurma !== null) clearTimeout(kurma);
      kurma = setTimeout(() => {
        kurma = null;
        const bos = 1 - etkin;
        konv[bos].buffer = darbeTamponu(istenen);
        ilkDarbe = true;
        konvKazanc[bos].gain.setTargetAtTime(1, simdi(), 0.05);
        konvKazanc[etkin].gain.setTargetAtTime(0, simdi(), 0.05);
        etkin = bos;
      }, YENIDEN_KURMA_MS);
    },
  };
}

// ---------------------------------------------------------------- walkie-talkie

export interface TelsizYolu {
  giris: AudioNode;
  cikis: GainNode;
  dugumler: AudioNode[];
  birak(): void;
}

export function WalkieTalkiePath(ctx: BaseAudioContext, kaynak: AudioNode, hedef: AudioNode): TelsizYolu {
  const hp = ctx.createBiquadFilter();
  hp.type = 'highpass';
  hp.frequency.value = 320;
  hp.Q.value = 0.9;
  const lp = ctx.createBiquadFilter();
  lp.type = 'lowpass';
  lp.frequency.value = 3000;
  lp.Q.value = 0.9;
  const tepe = ctx.createBiquadFilter();
  tepe.type = 'peaking';
  tepe.frequency.value = 1500;
  tepe.Q.value = 1.2;
  tepe.gain.value = 5;
  const sekil = ctx.createWaveShaper();
  const egri = new Float32Array(1024);
  for (let i = 0; i < 1024; i++) {
    const x = -1 + (2 / 1024) * i;
    egri[i] = (7 * x) / (1 + 6 * Math.abs(x));
  }
  sekil.curve = egri;
  sekil.oversample = '2x';
  const cikis = ctx.createGain();
  cikis.gain.value = 0;
  kaynak.connect(hp).connect(lp).connect(tepe).connect(sekil).connect(cikis).connect(hedef);
  const dugumler = [hp, lp, tepe, sekil, cikis];
  return {
    giris: hp,
    cikis,
    dugumler,
    birak() {
      try {
        kaynak.disconnect(hp);
      } catch {
        // already detached
      }
      for (const d of dugumler) d.disconnect();
    },
  };
}

export function playWalkieTalkieClick(ctx: BaseAudioContext, hedef: AudioNode, basliyor: boolean, seviye = 0.18): void {
  const t0 = ctx.currentTime;
  const sure = basliyor ? 0.12 : 0.22;
  const boy = Math.max(1, Math.round(sure * ctx.sampleRate));
  const b = ctx.createBuffer(1, boy, ctx.sampleRate);
  const v = b.getChannelData(0);
  for (let i = 0; i < boy; i++) v[i] = (Math.random() * 2 - 1) * (1 - i / boy);
  const gurultu = ctx.createBufferSource();
  gurultu.buffer = b;
  const bant = ctx.createBiquadFilter();
  bant.type = 'bandpass';
  bant.frequency.value = 1800;
  bant.Q.value = 0.8;
  const gk = ctx.createGain();
  gk.gain.setValueAtTime(seviye, t0);
  gk.gain.exponentialRampToValueAtTime(0.0005, t0 + sure);
  gurultu.connect(bant).connect(gk).connect(hedef);
  const osc = ctx.createOscillator();
  osc.type = 'square';
  const og = ctx.createGain();
  og.gain.setValueAtTime(0, t0);
  if (basliyor) {
    osc.frequency.setValueAtTime(1200, t0);
    og.gain.setValueAtTime(seviye * 0.35, t0);
    og.gain.setValueAtTime(0, t0 + 0.06);
  } else {
    osc.frequency.setValueAtTime(1400, t0 + 0.04);
    osc.frequency.setValueAtTime(1000, t0 + 0.1);
    og.gain.setValueAtTime(seviye * 0.35, t0 + 0.04);
    og.gain.setValueAtTime(0, t0 + 0.16);
  }
  osc.connect(og).connect(hedef);
  gurultu.start(t0);
  gurultu.stop(t0 + sure);
  osc.start(t0);
  osc.stop(t0 + sure);
}

// The same on a context of its own, made on first use and resumed when suspended.
export function telsizTikiCal(basliyor: boolean, ortak: { ctx: AudioContext | null } = paylasilanBaglam): void {
  if (!ortak.ctx) ortak.ctx = new AudioContext();
  if (ortak.ctx.state === 'suspended') void ortak.ctx.resume();
  playWalkieTalkieClick(ortak.ctx, ortak.ctx.destination, basliyor, 0.12);
}
const paylasilanBaglam: { ctx: AudioContext | null } = { ctx: null };
