// The ear-training coach's worker: {ornekler, hiz, secenek} in, {olcum} or {hata} out.
import { olc } from './kulakOlcumu';

self.onmessage = (e: MessageEvent<{ ornekler: Float32Array; hiz: number }>) => {
  try {
    (self as unknown as Worker).postMessage({ olcum: olc(e.data.ornekler, e.data.hiz) });
  } catch (h) {
    (self as unknown as Worker).postMessage({ hata: h instanceof Error ? h.message : String(h) });
  }
};
