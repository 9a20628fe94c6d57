// The local audio graph's settings, records and element names, shared by its pieces.
import type { MotorIstemcisi } from '../motor/istemci';
import type { AyarDeposu } from '../ortak/depo';
import type { EsCikisi } from './esKarisimi';
import type { TelsizYolu } from './sesEfektleri';
import type { GrafKipi, KanalKipi, MonitorAyari } from './yerelGrafKurallari';

export const ANA_CIKIS_OGESI = 'quvana_master_output_audio';
export const UZAK_OGE_ONEKI = 'quvana_remote_audio_';
export const KAYNAK_DEGISTI_OLAYI = 'quvana-audio-source-changed';

export interface YakalamaAyari {
  deviceId: string;
  echoCancellation: boolean;
  noiseSuppression: boolean;
}

export interface KapiAyari {
  enabled?: boolean;
  threshold?: number;
  reduction?: number;
}

export interface GrafSecenekleri {
  mode?: GrafKipi;
  channelMode?: KanalKipi;
  capture?: Partial<YakalamaAyari>;
  monitor?: Partial<MonitorAyari>;
  micGain?: number;
  compressor?: boolean;
  muted?: boolean;
  outputDeviceId?: string;
}

// The plug-in host bridge's PCM blocks (rate, interleaved stereo samples).
export interface PcmKaynagi {
  pcmAc(dinleyici: (hiz: number, ornekler: Float32Array) => void): () => void;
}

export interface GrafOrtami {
  motor?: Pick<MotorIstemcisi, 'sesPortuBagla'>;
  depo?: AyarDeposu;
  eklenti?: PcmKaynagi;
}

export interface GrafDurumu {
  mode: GrafKipi;
  running: boolean;
  sourceChannels: number;
  error: string | null;
  deviceLabel: string;
}

export interface Uzak {
  akis: MediaStream;
  kaynak: MediaStreamAudioSourceNode;
  kazanc: GainNode;
  alcak: BiquadFilterNode;
  denge: StereoPannerNode;
  analiz: AnalyserNode;
  kirpma: AnalyserNode | null;
  oge: HTMLAudioElement;
  karisim: EsCikisi;
  udp: boolean;
  telsiz: TelsizYolu | null;
}

export const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

export function kes(d: AudioNode | null | undefined): void {
  try {
    d?.disconnect();
  } catch {
    // already detached
  }
}
