// "Kayıt Al": records the own microphone stream from start to stop at 48 kHz and downloads it
// as a mono WAV file.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { dosyaIndir } from '../ortak/kit/indir';
import { ODA_KAYDI_HIZI, odaKaydiWavi, zamanDamgasi } from './geriAl';

interface Calisan {
  ctx: AudioContext;
  dugumler: AudioNode[];
  bloklar: Float32Array[];
}

const mesaj = (e: unknown) => (e instanceof Error ? e.message : String(e));

export function useOdaKaydedici(akis: () => MediaStream | null): { kaydediyor: boolean; saniye: number; baslat(): void; durdur(): void } {
  const calisan = useRef<Calisan | null>(null);
  const [kaydediyor, setKaydediyor] = useState(false);
  // whole seconds recorded so far (from the blocks, not the clock)
  const [saniye, setSaniye] = useState(0);

  const birak = () => {
    const c = calisan.current;
    calisan.current = null;
    if (!c) return null;
    for (const d of c.dugumler) d.disconnect();
    void c.ctx.close().catch(() => undefined);
    return c;
  };

  const baslat = useCallback(() => {
    const a = akis();
    if (!a || a.getAudioTracks().length === 0) {
      toast.error('Mikrofonunuz kapalı veya ses akışı bulunamadı.');
      return;
    }
    try {
      const ctx = new AudioContext({ sampleRate: ODA_KAYDI_HIZI });
      const kaynak = ctx.createMediaStreamSource(a);
      const isleyici = ctx.createScriptProcessor(4096, 1, 1);
      const sessiz = ctx.createGain();
      sessiz.gain.value = 0;
      const bloklar: Float32Array[] = [];
      let ornek = 0;
      isleyici.onaudioprocess = (e) => {
        const b = new Float32Array(e.inputBuffer.getChannelData(0));
        bloklar.push(b);
        const once = Math.floor(ornek / ODA_KAYDI_HIZI);
        ornek += b.length;
        if (Math.floor(ornek / ODA_KAYDI_HIZI) !== once) setSaniye(Math.floor(ornek / ODA_KAYDI_HIZI));
      };
      kaynak.connect(isleyici).connect(sessiz).connect(ctx.destination);
      calisan.current = { ctx, dugumler: [kaynak, isleyici, sessiz], bloklar };
      void ctx.resume().catch(() => undefined);
      setSaniye(0);
      setKaydediyor(true);
      toast.success('WAV ses kaydı başlatıldı... 🎙️');
    } catch (e) {
      birak();
      toast.error(`Ses kaydı başlatılamadı: ${mesaj(e)}`);
    }
  }, [akis]);

  const durdur = useCallback(() => {
    const c = birak();
    setKaydediyor(false);
    if (!c) return;
    try {
      const wav = odaKaydiWavi(c.bloklar);
      if (!wav) {
        toast.error('Kayıtlı ses verisi bulunamadı.');
        return;
      }
      dosyaIndir(wav, `quvana-jam-${zamanDamgasi(new Date())}`, '.wav', 'audio/wav');
      toast.success('Kayıt tamamlandı, İndirilenler klasörüne indirildi.');
    } catch (e) {
      toast.error(`WAV kodlama hatası: ${mesaj(e)}`);
    }
  }, []);

  useEffect(() => () => void birak(), []);
  return { kaydediyor, saniye, baslat, durdur };
}
