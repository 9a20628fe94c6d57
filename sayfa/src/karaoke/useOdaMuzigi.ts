// The room's music for the jam room: the shared record, and the own listening-and-analysis of
// what is heard in the channel, whose result is shared with the room.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useUygulama } from '../uygulama';
import { eskizCozumle } from '../ses/eskiz';
import { BLOK, BOS_ANALIZ, OdaAnalizi, odaMuzigiKaydi, odaMuzigiOku, odaMuzigiYolu, type AnalizHali, type AnalizKaynagi, type OdaMuzigi } from './odaMuzigi';

// The given streams that carry sound, mixed at 1/n into a script processor; with none, the
// microphone is opened for the listening and closed with it.
async function kaynakAc(akislar: readonly (MediaStream | null)[]): Promise<AnalizKaynagi> {
  let acilan: MediaStream | null = null;
  let sesli = akislar.filter((a): a is MediaStream => !!a && a.getAudioTracks().length > 0);
  if (!sesli.length) {
    acilan = await navigator.mediaDevices.getUserMedia({ audio: true, video: false });
    sesli = [acilan];
  }
  const baglam = new AudioContext();
  const kapat = () => {
    acilan?.getTracks().forEach((t) => t.stop());
    void baglam.close().catch(() => undefined);
  };
  try {
    void baglam.resume().catch(() => undefined);
    const toplam = baglam.createGain();
    toplam.gain.value = 1 / sesli.length;
    for (const a of sesli) baglam.createMediaStreamSource(a).connect(toplam);
    const isleyici = baglam.createScriptProcessor(BLOK, 1, 1);
    const sessiz = baglam.createGain();
    sessiz.gain.value = 0;
    toplam.connect(isleyici);
    isleyici.connect(sessiz).connect(baglam.destination);
    return {
      ornekHizi: baglam.sampleRate,
      dinle: (f) => {
        isleyici.onaudioprocess = (e) => f(e.inputBuffer.getChannelData(0));
      },
      kapat: () => {
        isleyici.onaudioprocess = null;
        isleyici.disconnect();
        kapat();
      },
    };
  } catch (e) {
    kapat();
    throw e;
  }
}

export interface OdaMuzigiDurumu {
  ortak: OdaMuzigi | null;
  hal: AnalizHali;
  baslat(): void;
  iptal(): void;
}

export function useOdaMuzigi(g: { odaId: string | null; uid: string | null; kaynaklar: () => readonly (MediaStream | null)[] }): OdaMuzigiDurumu {
  const { arka } = useUygulama();
  const { odaId } = g;
  const [ortak, setOrtak] = useState<OdaMuzigi | null>(null);
  const [hal, setHal] = useState<AnalizHali>(BOS_ANALIZ);
  const girdi = useRef(g);
  girdi.current = g;

  useEffect(() => {
    setOrtak(null);
    if (!odaId) return;
    return arka.db.ref(odaMuzigiYolu(odaId)).on(
      'value',
      (a) => setOrtak(odaMuzigiOku(a.val())),
      () => setOrtak(null),
    );
  }, [arka, odaId]);

  const analiz = useRef<OdaAnalizi | null>(null);
  if (!analiz.current) {
    analiz.current = new OdaAnalizi({
      kaynakAc: () => kaynakAc(girdi.current.kaynaklar()),
      cozumle: eskizCozumle,
      bildir: setHal,
      bitti: (h) => {
        const { odaId: oda, uid } = girdi.current;
        if (!oda || !uid || (h.bpm === null && h.ton === null)) return;
        arka.db
          .ref(odaMuzigiYolu(oda))
          .set(odaMuzigiKaydi(h.bpm, h.ton, uid, Date.now()))
          .catch((e) => console.warn('[oda muzigi] paylasilamadi (kural yayinlanmamis olabilir):', e));
      },
    });
  }
  useEffect(() => () => analiz.current?.iptal(), []);

  const baslat = useCallback(() => void analiz.current?.baslat(), []);
  const iptal = useCallback(() => analiz.current?.iptal(), []);
  return { ortak, hal, baslat, iptal };
}
