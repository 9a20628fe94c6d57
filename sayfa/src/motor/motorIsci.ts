// Worker entry: owns the engine socket so frames never pass through the page's main thread.
/// <reference lib="webworker" />
import { IsciCekirdek, type IsciCiktisi, type IsciGirdisi, type Soket } from './isciCekirdek';

const kapsam = self as unknown as DedicatedWorkerGlobalScope;

const cekirdek = new IsciCekirdek({
  soketAc: (url) => new WebSocket(url) as unknown as Soket,
  gonder: (m: IsciCiktisi, aktar?: Transferable[]) => kapsam.postMessage(m, aktar ?? []),
  kareCoz: (jpeg) =>
    createImageBitmap(new Blob([jpeg], { type: 'image/jpeg' }), {
      premultiplyAlpha: 'none',
      colorSpaceConversion: 'none',
    }),
  zamanla: (f, ms) => setTimeout(f, ms),
});

kapsam.onmessage = (e: MessageEvent<IsciGirdisi>) => cekirdek.mesaj(e.data);
