// Reading a song file in the browser: its length from the metadata alone (cheap, to refuse a
// too-long song before decoding it) and the full decode for the timeline's peaks.
import { tepeler as tepeHesapla } from './atolye';

export const metadataSuresi = (f: Blob) =>
  new Promise<number | undefined>((tamam) => {
    const adres = URL.createObjectURL(f);
    const a = new Audio();
    const bitir = (v: number | undefined) => {
      URL.revokeObjectURL(adres);
      tamam(v);
    };
    a.preload = 'metadata';
    a.onloadedmetadata = () => bitir(Number.isFinite(a.duration) ? a.duration : undefined);
    a.onerror = () => bitir(undefined);
    a.src = adres;
  });

export async function sarkiyiCoz(f: Blob): Promise<{ sure: number; tepeler: Float32Array }> {
  const b = new OfflineAudioContext(1, 1, 44_100);
  const ses = await b.decodeAudioData(await f.arrayBuffer());
  return { sure: ses.duration, tepeler: tepeHesapla(ses.getChannelData(0), ses.sampleRate) };
}
