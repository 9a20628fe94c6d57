// Engine audio nodes: "motor-halka" plays what the engine worker sends on a port of the
// engine client, "motor-gonderici" sends the page's mix back. Packets travel between the
// worker and the rendering thread on message ports; the main thread only makes and releases.
import kaynak from './motorHalka.worklet.js?raw';
import type { MotorIstemcisi } from '../motor/istemci';
import { uygulama } from '../uygulama';
import { workletYukleyici } from './workletYukle';

export const MOTOR_HALKA_KAYNAGI: string = kaynak;
export const GERI_PAKET = 256;

export interface HalkaSecenekleri {
  hedefMs?: number;
  enAzMs?: number;
  enCokMs?: number;
  kaynakHiz?: number;
}

export interface HalkaDurumu {
  doluMs: number;
  hedefMs: number;
  bosalma: number;
  atilan: number;
}

export interface MotorDugumu {
  dugum: AudioWorkletNode;
  birak(): void;
}

type PortBaglayan = Pick<MotorIstemcisi, 'sesPortuBagla'>;

export const loadEngineWorklets = workletYukleyici(MOTOR_HALKA_KAYNAGI);

function baglantiyiKes(d: AudioNode): void {
  try {
    d.disconnect();
  } catch {
    // already detached
  }
}

// One end of a fresh channel goes to the processor, the other to the engine worker.
function motoraBagla(dugum: AudioWorkletNode, tur: 'mik' | 'sistem' | 'geri', motor: PortBaglayan): () => void {
  const kanal = new MessageChannel();
  dugum.port.postMessage({ port: kanal.port1 }, [kanal.port1]);
  return motor.sesPortuBagla(tur, kanal.port2);
}

export async function createEngineRingNode(
  ctx: BaseAudioContext,
  tur: 'mik' | 'sistem',
  secenek: HalkaSecenekleri,
  durumGeri?: (d: HalkaDurumu) => void,
  motor: PortBaglayan = uygulama().motor,
): Promise<MotorDugumu> {
  await loadEngineWorklets(ctx);
  const dugum = new AudioWorkletNode(ctx, 'motor-halka', {
    numberOfInputs: 0,
    numberOfOutputs: 1,
    outputChannelCount: [2],
    processorOptions: secenek,
  });
  if (durumGeri) dugum.port.onmessage = (e: MessageEvent<HalkaDurumu>) => durumGeri(e.data);
  const serbest = motoraBagla(dugum, tur, motor);
  return {
    dugum,
    birak: () => {
      serbest();
      dugum.port.onmessage = null;
      baglantiyiKes(dugum);
    },
  };
}

export async function createEngineReturnNode(
  ctx: BaseAudioContext,
  motor: PortBaglayan = uygulama().motor,
): Promise<MotorDugumu> {
  await loadEngineWorklets(ctx);
  const dugum = new AudioWorkletNode(ctx, 'motor-gonderici', {
    numberOfInputs: 1,
    numberOfOutputs: 1,
    channelCount: 2,
    channelCountMode: 'explicit',
    outputChannelCount: [2],
  });
  const serbest = motoraBagla(dugum, 'geri', motor);
  return {
    dugum,
    birak: () => {
      serbest();
      baglantiyiKes(dugum);
    },
  };
}

export type PcmAcici = (f: (hiz: number, ornekler: Float32Array) => void) => () => void;

// Plays a source of interleaved stereo blocks through a "motor-halka" ring. Blocks at an unusable
// rate or shorter than two samples are dropped; a new rate builds a new ring, handed to `bagla`.
export function pcmHalkasi(ctx: BaseAudioContext, ac: PcmAcici, secenek: Omit<HalkaSecenekleri, 'kaynakHiz'>, bagla: (d: AudioWorkletNode, hiz: number) => void): () => void {
  let dugum: AudioWorkletNode | null = null;
  let hiz = 0;
  let kuruluyor = false;
  let bitti = false;
  const kapat = ac((h, ornekler) => {
    if (!(h >= 8000 && h <= 384000) || ornekler.length < 2) return;
    if (h !== hiz && !kuruluyor) {
      kuruluyor = true;
      void loadEngineWorklets(ctx).then(() => {
        kuruluyor = false;
        if (bitti) return;
        if (dugum) baglantiyiKes(dugum);
        dugum = new AudioWorkletNode(ctx, 'motor-halka', {
          numberOfInputs: 0,
          outputChannelCount: [2],
          processorOptions: { ...secenek, kaynakHiz: h },
        });
        hiz = h;
        bagla(dugum, h);
      });
    }
    if (dugum && h === hiz) {
      const kopya = new Float32Array(ornekler);
      dugum.port.postMessage(kopya, [kopya.buffer]);
    }
  });
  return () => {
    bitti = true;
    kapat();
    if (dugum) baglantiyiKes(dugum);
  };
}
