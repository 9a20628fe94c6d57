// What the relay client needs from its surroundings: the clock, randomness, the datagram
// session, the Opus coder and decoder, and the worklets' ports. The worker fills it with the
// browser's; the tests with doubles.
import type { DatagramOturumu, RelayAdresi } from './oturum';

export interface KodlayiciAyari {
  codec: 'opus';
  sampleRate: 48000;
  numberOfChannels: 1;
  bitrate: 64000;
  opus: { frameDuration: number; complexity: number; usedtx: boolean; application: 'lowdelay' };
}

export interface Kodlayici {
  readonly durum: string; // "configured", "closed", ...
  readonly kuyruk: number; // frames waiting
  kodla(pcm: Float32Array, zamanUs: number): void;
  kapat(): void;
}

export interface Cozucu {
  readonly durum: string;
  readonly kuyruk: number;
  coz(veri: Uint8Array, zamanUs: number): void;
  kapat(): void;
}

// The message port of a worklet as the worker sees it.
export interface Port {
  postMessage(m: unknown, aktar?: Transferable[]): void;
  onmessage: ((e: MessageEvent) => void) | null;
}

export interface IstemciOrtami {
  simdi(): number; // ms
  rastgele(b: Uint8Array): void;
  yanitla(m: Record<string, unknown>): void;
  log(...a: unknown[]): void;
  uyar(...a: unknown[]): void;
  zamanla(f: () => void, ms: number): unknown;
  iptal(z: unknown): void;
  oturumAc(r: RelayAdresi): DatagramOturumu;
  kodlayiciDestekli(a: KodlayiciAyari): Promise<boolean>;
  // `cikti` gets each encoded frame and its duration in µs (null when unknown).
  kodlayiciYap(a: KodlayiciAyari, cikti: (veri: Uint8Array, sureUs: number | null) => void, hata: (e: unknown) => void): Kodlayici;
  // `cikti` gets the decoded channels (planar).
  cozucuYap(kanal: number, cikti: (kanallar: Float32Array[]) => void, hata: (e: unknown) => void): Cozucu;
}

export function kodlayiciAyari(kare: number): KodlayiciAyari {
  return {
    codec: 'opus',
    sampleRate: 48000,
    numberOfChannels: 1,
    bitrate: 64000,
    opus: { frameDuration: Math.round((kare / 48) * 1000), complexity: 6, usedtx: false, application: 'lowdelay' },
  };
}
