// The tuner panel's microphone: its own stream and audio context, apart from the room's graph.
import { useCallback, useEffect, useRef, useState } from 'react';
import { hafifModAcik } from '../ortak/kit/hafifMod';
import { AkortIzleyici, CERCEVE, YUMUSATMA, type AkortOkumasi } from './akortAleti';

const HAFIF_KARE_MS = 1000 / 60;

interface Calisan {
  akis: MediaStream;
  baglam: AudioContext;
  kaynak: MediaStreamAudioSourceNode;
  kare: number;
}

export function useAkortAleti() {
  const [calisiyor, setCalisiyor] = useState(false);
  const [okuma, setOkuma] = useState<AkortOkumasi>(() => new AkortIzleyici().okuma);
  const calisan = useRef<Calisan | null>(null);

  const durdur = useCallback(() => {
    const c = calisan.current;
    calisan.current = null;
    if (!c) return;
    cancelAnimationFrame(c.kare);
    c.kaynak.disconnect();
    void c.baglam.close().catch(() => {});
    c.akis.getTracks().forEach((t) => t.stop());
    setCalisiyor(false);
  }, []);

  const baslat = useCallback(async () => {
    if (calisan.current) return;
    let akis: MediaStream | null = null;
    try {
      akis = await navigator.mediaDevices.getUserMedia({ audio: true, video: false });
      const baglam = new AudioContext();
      const cozumleyici = baglam.createAnalyser();
      cozumleyici.fftSize = CERCEVE;
      cozumleyici.smoothingTimeConstant = YUMUSATMA;
      const kaynak = baglam.createMediaStreamSource(akis);
      kaynak.connect(cozumleyici);
      const izleyici = new AkortIzleyici();
      const cerceve = new Float32Array(cozumleyici.fftSize);
      let son = -Infinity;
      const c: Calisan = { akis, baglam, kaynak, kare: 0 };
      const dongu = (simdi: number) => {
        if (calisan.current !== c) return;
        c.kare = requestAnimationFrame(dongu);
        if (hafifModAcik() && simdi - son < HAFIF_KARE_MS) return;
        son = simdi;
        cozumleyici.getFloatTimeDomainData(cerceve);
        const yeni = izleyici.cerceve(cerceve, baglam.sampleRate, simdi);
        if (yeni) setOkuma(yeni);
      };
      calisan.current = c;
      c.kare = requestAnimationFrame(dongu);
      setCalisiyor(true);
    } catch (e) {
      akis?.getTracks().forEach((t) => t.stop());
      console.error('Failed to start tuner microphone:', e);
    }
  }, []);

  useEffect(() => durdur, [durdur]);

  return { calisiyor, okuma, baslat, durdur };
}
