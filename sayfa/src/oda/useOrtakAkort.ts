// The shared tuner of a room: the own microphone's reading published under the room, and the
// others' readings while the panel is open.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useUygulama } from '../uygulama';
import { CERCEVE, YUMUSATMA } from './akortAleti';
import { akortEsleri, akortGirdisi, akortYolu, mikrofonHatasi, OrtakAkortIzleyici, type AkortEsi, type OrtakOkuma } from './ortakAkort';
import type { Gorulme } from './tazelik';

// how often the others' list is looked at again, so that entries nobody rewrites drop out
const TAZELIK_ARALIGI_MS = 500;

interface Calisan {
  akis: MediaStream;
  baglam: AudioContext;
  kare: number;
}

export interface OrtakAkort {
  calisiyor: boolean;
  okuma: OrtakOkuma | null;
  hata: string | null;
  esler: AkortEsi[];
  baslat(): Promise<void>;
  durdur(): void;
}

export function useOrtakAkort(g: { odaId: string | null; uid: string | null; ad: string; enstruman?: string; acik: boolean }): OrtakAkort {
  const { arka } = useUygulama();
  const { odaId, uid, acik } = g;
  const [calisiyor, setCalisiyor] = useState(false);
  const [okuma, setOkuma] = useState<OrtakOkuma | null>(null);
  const [hata, setHata] = useState<string | null>(null);
  const [esler, setEsler] = useState<AkortEsi[]>([]);
  const calisan = useRef<Calisan | null>(null);
  const kimlik = useRef(g);
  kimlik.current = g;

  const girdiRef = useCallback((oda: string, u: string) => arka.db.ref(`${akortYolu(oda)}/${u}`), [arka]);

  // In the room the own entry goes when the connection drops; entering and leaving clear it.
  useEffect(() => {
    if (!odaId || !uid) return;
    const r = girdiRef(odaId, uid);
    void r.onDisconnect().remove().catch(() => undefined);
    void r.remove().catch(() => undefined);
    return () => {
      void r.onDisconnect().cancel().catch(() => undefined);
      void r.remove().catch(() => undefined);
    };
  }, [girdiRef, odaId, uid]);

  // The others, while the panel is open.
  useEffect(() => {
    setEsler([]);
    if (!acik || !odaId) return;
    const gorulmeler = new Map<string, Gorulme>();
    let son: unknown = null;
    const guncelle = () => setEsler(akortEsleri(son, kimlik.current.uid, gorulmeler, Date.now()));
    const birak = arka.db.ref(akortYolu(odaId)).on(
      'value',
      (a) => {
        son = a.val();
        guncelle();
      },
      (e) => console.warn('>>> [akort] oda okunamadi (Firebase kurali?):', e),
    );
    const z = setInterval(guncelle, TAZELIK_ARALIGI_MS);
    return () => {
      birak();
      clearInterval(z);
    };
  }, [arka, acik, odaId]);

  const durdur = useCallback(() => {
    const c = calisan.current;
    calisan.current = null;
    setOkuma(null);
    setCalisiyor(false);
    if (!c) return;
    cancelAnimationFrame(c.kare);
    void c.baglam.close().catch(() => undefined);
    c.akis.getTracks().forEach((t) => t.stop());
    const { odaId: oda, uid: u } = kimlik.current;
    if (oda && u) void girdiRef(oda, u).remove().catch(() => undefined);
  }, [girdiRef]);

  const baslat = useCallback(async () => {
    if (calisan.current) return;
    setHata(null);
    let akis: MediaStream;
    try {
      akis = await navigator.mediaDevices.getUserMedia({ audio: true, video: false });
    } catch (e) {
      console.warn('>>> [akort] mikrofon acilamadi:', e);
      setHata(mikrofonHatasi(e));
      return;
    }
    const baglam = new AudioContext();
    void baglam.resume().catch(() => undefined);
    const cozumleyici = baglam.createAnalyser();
    cozumleyici.fftSize = CERCEVE;
    cozumleyici.smoothingTimeConstant = YUMUSATMA;
    baglam.createMediaStreamSource(akis).connect(cozumleyici);
    const izleyici = new OrtakAkortIzleyici();
    const cerceve = new Float32Array(cozumleyici.fftSize);
    const c: Calisan = { akis, baglam, kare: 0 };
    let yazmaHatasi = false;
    const dongu = (simdi: number) => {
      if (calisan.current !== c) return;
      c.kare = requestAnimationFrame(dongu);
      if (!izleyici.algila(simdi)) return;
      cozumleyici.getFloatTimeDomainData(cerceve);
      const r = izleyici.cerceve(cerceve, baglam.sampleRate, simdi);
      if (!r) return;
      setOkuma(r.okuma);
      const { odaId: oda, uid: u, ad, enstruman } = kimlik.current;
      if (!r.yaz || !oda || !u) return;
      girdiRef(oda, u)
        .set(akortGirdisi(r.okuma, ad, enstruman, Date.now()))
        .catch((e) => {
          if (!yazmaHatasi) console.warn('>>> [akort] yazilamadi (Firebase kurali?):', e);
          yazmaHatasi = true;
        });
    };
    calisan.current = c;
    c.kare = requestAnimationFrame(dongu);
    setCalisiyor(true);
  }, [girdiRef]);

  // Closing the panel or leaving the room switches the tuner off.
  useEffect(() => {
    if (!acik || !odaId) durdur();
  }, [acik, odaId, durdur]);
  useEffect(() => durdur, [durdur]);

  return { calisiyor, okuma, hata, esler, baslat, durdur };
}
