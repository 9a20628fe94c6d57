// The browser microphone for the standard mode: the chosen device first, the default if it fails.
import type { AyarDeposu } from '../ortak/depo';
import { readAgc } from './opus';
import type { YakalamaAyari } from './yerelGrafTurleri';

export async function mikrofonAc(y: YakalamaAyari, oku: AyarDeposu['oku']): Promise<MediaStream> {
  const istek = (cihaz: string | null): MediaStreamConstraints => ({
    audio: {
      ...(cihaz ? { deviceId: { exact: cihaz } } : {}),
      echoCancellation: y.echoCancellation,
      noiseSuppression: y.noiseSuppression,
      autoGainControl: readAgc(oku),
      channelCount: 2,
      sampleRate: 48000,
    },
    video: false,
  });
  const secili = y.deviceId && y.deviceId !== 'default' ? y.deviceId : null;
  if (secili) {
    try {
      return await navigator.mediaDevices.getUserMedia(istek(secili));
    } catch (e) {
      console.warn('>>> [ses] secili cihaz acilamadi, varsayilana dusuluyor:', (e as { name?: string })?.name ?? e);
    }
  }
  return navigator.mediaDevices.getUserMedia(istek(null));
}
