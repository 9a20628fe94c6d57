import { xorshift } from './sesEfektleri';

// Test and benchmark fixtures of the audio suites: a worklet global scope in plain Node
// that evaluates a worklet module's source text as the browser would, and a seeded
// generator for scripted jitter.

export interface IslemciSinifi {
  new (secenek?: { processorOptions?: unknown }): {
    port: MessagePort;
    process(girisler: Float32Array[][], cikislar: Float32Array[][], parametreler: Record<string, Float32Array>): boolean;
  };
  parameterDescriptors?: { name: string; defaultValue?: number; minValue?: number; maxValue?: number }[];
}

export interface WorkletKapsami {
  sampleRate: number;
  currentFrame: number;
  currentTime: number;
  islemciler: Map<string, IslemciSinifi>;
  genel: Record<string, unknown>;
}

// Evaluates `kaynak` with the names a worklet module sees: sampleRate, currentFrame,
// registerProcessor, AudioWorkletProcessor (each instance gets its own MessageChannel port).
export function workletKapsami(kaynak: string, sampleRate = 48000): WorkletKapsami {
  const islemciler = new Map<string, IslemciSinifi>();
  const kapsam: Record<string, unknown> = {
    sampleRate,
    currentFrame: 0,
    currentTime: 0,
    registerProcessor: (ad: string, s: IslemciSinifi) => islemciler.set(ad, s),
    AudioWorkletProcessor: class {
      port: MessagePort;
      constructor() {
        const k = new MessageChannel();
        this.port = k.port1;
        (this as unknown as { disPort: MessagePort }).disPort = k.port2;
      }
    },
  };
  kapsam.globalThis = kapsam;
  // A worklet module sees its global scope's names as free identifiers.
  new Function('kapsam', 'with (kapsam) {\n' + kaynak + '\n}')(kapsam);
  return {
    get sampleRate() {
      return kapsam.sampleRate as number;
    },
    get currentFrame() {
      return kapsam.currentFrame as number;
    },
    set currentFrame(v: number) {
      kapsam.currentFrame = v;
      kapsam.currentTime = v / (kapsam.sampleRate as number);
    },
    get currentTime() {
      return kapsam.currentTime as number;
    },
    islemciler,
    genel: kapsam,
  };
}

// The port the page keeps of a processor made by workletKapsami.
export function disPort(islemci: object): MessagePort {
  return (islemci as { disPort: MessagePort }).disPort;
}

// The impulse's xorshift32 generator, in [0, 1].
export function tohumlu(tohum: number): () => number {
  const g = xorshift(tohum);
  return () => (g() + 1) / 2;
}

// The ring class as the module leaves it on the global scope.
export interface MotorHalkasiT {
  dolu: number;
  hedef: number;
  enAz: number;
  ms: number;
  faz: number;
  ince: number;
  atla: number;
  doluyor: boolean;
  paket: number;
  bosalma: number;
  atilan: number;
  kap: number;
  taban: number;
  okuma: number;
  sol: Float32Array;
  it(v: Float32Array): void;
  cek(kanallar: Float32Array[], n: number): void;
  degerlendir(): void;
  durum(): { doluMs: number; hedefMs: number; bosalma: number; atilan: number };
}
export type MotorHalkasiSinifi = new (hiz: number, secenek?: object) => MotorHalkasiT;

export interface SimulasyonAyari {
  jitterMs: number;
  sureSn: number;
  tohum?: number;
  paketKare?: number; // frames per engine packet
  kaymaPpm?: number; // the engine's clock against the context's
  blok?: number;
  secenek?: object;
}

export interface SimulasyonSonucu {
  bosalma: number;
  // Underruns after the warm-up (the first quarter of the run, at least 5 s).
  isinmaSonrasiBosalma: number;
  // Lowest fill minus target of each half-second window after the warm-up, in ms, leaving
  // out the window after a target step (the ring then closes the new gap by design).
  sapmalarMs: number[];
  // Mean fill of the ring: the latency it adds, in ms.
  ortalamaDoluMs: number;
  atilan: number;
  sonHedefMs: number;
}

// The engine sends a packet every paketKare frames of its clock; each arrives late by a
// uniform random 0..jitterMs (never before the one before it, as on one socket). The
// context pulls `blok` frames at its own rate. Everything runs on simulated time.
export function halkaSimulasyonu(Halka: MotorHalkasiSinifi, a: SimulasyonAyari): SimulasyonSonucu {
  const hiz = 48000;
  const paket = a.paketKare ?? 256;
  const blok = a.blok ?? 128;
  const rastgele = tohumlu(a.tohum ?? 1);
  const h = new Halka(hiz, a.secenek ?? { hedefMs: 10, enAzMs: 5, enCokMs: 120, kaynakHiz: 48000 });
  const isinma = Math.max(5, a.sureSn / 4);
  const sapmalar: number[] = [];
  const degerlendir = h.degerlendir.bind(h);
  let simdi = 0;
  let oncekiHedef = h.hedef;
  h.degerlendir = () => {
    if (simdi >= isinma && h.hedef === oncekiHedef) sapmalar.push((h.enAz - h.hedef) / h.ms);
    oncekiHedef = h.hedef;
    degerlendir();
  };
  const veri = new Float32Array(2 * paket).fill(0.25);
  const L = new Float32Array(blok);
  const R = new Float32Array(blok);
  const paketSuresi = (paket / hiz) * (1 + (a.kaymaPpm ?? 0) * 1e-6);
  const blokSuresi = blok / hiz;
  let k = 0;
  let sonVaris = 0;
  let sonrakiVaris = 0;
  const varisHesapla = () => {
    sonrakiVaris = Math.max(sonVaris, k * paketSuresi + (rastgele() * a.jitterMs) / 1000);
  };
  varisHesapla();
  let cekilen = 0;
  let isinmaBosalma = 0;
  let doluToplam = 0;
  let olcum = 0;
  while (simdi < a.sureSn) {
    simdi = cekilen * blokSuresi;
    while (sonrakiVaris <= simdi) {
      h.it(veri);
      sonVaris = sonrakiVaris;
      k++;
      varisHesapla();
    }
    h.cek([L, R], blok);
    cekilen++;
    if (simdi < isinma) isinmaBosalma = h.bosalma;
    else {
      doluToplam += h.dolu;
      olcum++;
    }
  }
  return {
    bosalma: h.bosalma,
    isinmaSonrasiBosalma: h.bosalma - isinmaBosalma,
    sapmalarMs: sapmalar,
    ortalamaDoluMs: olcum ? doluToplam / olcum / h.ms : 0,
    atilan: h.atilan,
    sonHedefMs: h.hedef / h.ms,
  };
}
