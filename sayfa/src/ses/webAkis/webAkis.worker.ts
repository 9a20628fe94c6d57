// Worker entry of the browser audio path: the relay client with the browser's WebCodecs,
// WebTransport or WebSocket session and clock.
/// <reference lib="webworker" />
import { RelayAudioClient } from './istemci';
import { oturumAc } from './oturum';

const kapsam = self as unknown as DedicatedWorkerGlobalScope;

const istemci = new RelayAudioClient({
  simdi: () => performance.now(),
  rastgele: (b) => crypto.getRandomValues(b),
  yanitla: (m) => kapsam.postMessage(m),
  log: (...a) => console.log(...a),
  uyar: (...a) => console.warn(...a),
  zamanla: (f, ms) => setTimeout(f, ms),
  iptal: (z) => clearTimeout(z as ReturnType<typeof setTimeout>),
  oturumAc,
  kodlayiciDestekli: async (a) => (await AudioEncoder.isConfigSupported(a as AudioEncoderConfig)).supported === true,
  kodlayiciYap(a, cikti, hata) {
    const k = new AudioEncoder({
      output: (parca) => {
        const v = new Uint8Array(parca.byteLength);
        parca.copyTo(v);
        cikti(v, parca.duration ?? null);
      },
      error: hata,
    });
    k.configure(a as AudioEncoderConfig);
    return {
      get durum() {
        return k.state;
      },
      get kuyruk() {
        return k.encodeQueueSize;
      },
      kodla(pcm, zamanUs) {
        const veri = new AudioData({ format: 'f32', sampleRate: 48000, numberOfFrames: pcm.length, numberOfChannels: 1, timestamp: zamanUs, data: pcm as Float32Array<ArrayBuffer> });
        try {
          k.encode(veri);
        } finally {
          veri.close();
        }
      },
      kapat() {
        if (k.state !== 'closed') k.close();
      },
    };
  },
  cozucuYap(kanal, cikti, hata) {
    const c = new AudioDecoder({
      output: (veri) => {
        try {
          const kanallar = Array.from({ length: veri.numberOfChannels }, (_, i) => {
            const p = new Float32Array(veri.numberOfFrames);
            veri.copyTo(p, { planeIndex: i, format: 'f32-planar' });
            return p;
          });
          cikti(kanallar);
        } finally {
          veri.close();
        }
      },
      error: hata,
    });
    c.configure({ codec: 'opus', sampleRate: 48000, numberOfChannels: kanal });
    return {
      get durum() {
        return c.state;
      },
      get kuyruk() {
        return c.decodeQueueSize;
      },
      coz(veri, zamanUs) {
        c.decode(new EncodedAudioChunk({ type: 'key', timestamp: zamanUs, data: veri as Uint8Array<ArrayBuffer> }));
      },
      kapat() {
        if (c.state !== 'closed') c.close();
      },
    };
  },
});

kapsam.onmessage = (e: MessageEvent<Record<string, unknown>>) => istemci.mesaj(e.data);
