// Voice notes: the microphone recorded in the first supported format, counted in seconds,
// and handed over as an audio file when the user sends it.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { kayitBicimi, kayitDosyaAdi, sureMetni } from './mesaj';

export function useSesKaydi(ekle: (f: File) => void) {
  const [sure, setSure] = useState<number | null>(null);
  const kaydedici = useRef<MediaRecorder | null>(null);
  const iptal = useRef(false);
  const ekleRef = useRef(ekle);
  ekleRef.current = ekle;

  useEffect(() => {
    if (sure === null) return;
    const z = setInterval(() => setSure((s) => (s === null ? s : s + 1)), 1000);
    return () => clearInterval(z);
  }, [sure === null]); // eslint-disable-line react-hooks/exhaustive-deps

  useEffect(() => () => kaydedici.current?.stop(), []);

  const baslat = useCallback(async () => {
    let akis: MediaStream;
    try {
      akis = await navigator.mediaDevices.getUserMedia({ audio: true });
    } catch (e) {
      const ad = (e as { name?: string })?.name;
      toast.error(ad === 'NotAllowedError' || ad === 'SecurityError' ? 'Mikrofon izni verilmedi.' : 'Mikrofon erişimi sağlanamadı.');
      return;
    }
    const tur = kayitBicimi((t) => typeof MediaRecorder !== 'undefined' && MediaRecorder.isTypeSupported(t));
    const r = tur ? new MediaRecorder(akis, { mimeType: tur }) : new MediaRecorder(akis);
    const parcalar: Blob[] = [];
    iptal.current = false;
    r.ondataavailable = (e) => e.data.size && parcalar.push(e.data);
    r.onerror = () => toast.error('Ses kaydı sırasında hata oluştu.');
    r.onstop = () => {
      akis.getTracks().forEach((t) => t.stop());
      kaydedici.current = null;
      setSure(null);
      if (iptal.current) return;
      if (!parcalar.length) {
        toast.error('Kayıt boş çıktı, tekrar deneyin.');
        return;
      }
      const gercekTur = r.mimeType || tur || 'audio/webm';
      ekleRef.current(new File(parcalar, kayitDosyaAdi(gercekTur, Date.now()), { type: gercekTur.split(';')[0] }));
    };
    kaydedici.current = r;
    r.start();
    setSure(0);
    toast.info('Ses kaydı başladı.');
  }, []);

  const bitir = useCallback(() => kaydedici.current?.stop(), []);
  const vazgec = useCallback(() => {
    iptal.current = true;
    kaydedici.current?.stop();
    toast.info('Ses kaydı iptal edildi.');
  }, []);

  return {
    kaydediyor: sure !== null,
    metin: `KAYDEDİLİYOR... (${sureMetni(sure ?? 0)})`,
    baslat,
    bitir,
    iptal: vazgec,
  };
}
