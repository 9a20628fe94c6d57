// Reading the graph's analysers: byte level, time samples, and the brightest loud source.
import { byteLevel, measureLevels, spectralCentroid } from './seviye';

export function baytSeviyesi(a: AnalyserNode): number {
  const v = new Uint8Array(a.frequencyBinCount);
  a.getByteFrequencyData(v);
  return byteLevel(v);
}

export function ornekler(a: AnalyserNode): Float32Array<ArrayBuffer> {
  const v = new Float32Array(a.fftSize);
  a.getFloatTimeDomainData(v);
  return v;
}

// The spectral centroid of the loudest candidate above -50 dB RMS, or null when all are quieter.
export function enGucluTini(adaylar: AnalyserNode[], hiz: number): number | null {
  let en: AnalyserNode | null = null;
  let enRms = -50;
  for (const a of adaylar) {
    const r = measureLevels(ornekler(a)).rms;
    if (r > enRms) {
      enRms = r;
      en = a;
    }
  }
  if (!en) return null;
  const s = new Float32Array(en.frequencyBinCount);
  en.getFloatFrequencyData(s);
  return spectralCentroid(s, hiz, en.fftSize);
}
