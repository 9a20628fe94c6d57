// The main screen's audio state as the settings screen receives it; where the host gives
// none, the stored values stand in so that the cards still set what the room reads.
import { useState } from 'react';
import type { AyarDeposu } from '../../ortak/depo';
import { GURULTU_ANAHTARI } from '../../ses/monitor';
import { ANA_SES_ANAHTARI, bayrakOku, EKO_ANAHTARI, MIK_KAZANC_ANAHTARI, sayiOku, SIKISTIRICI_ANAHTARI } from '../../ses/sesTercihleri';

export interface SesDenetimleri {
  micGain: number;
  setMicGain(v: number): void;
  masterVolume: number;
  setMasterVolume(v: number): void;
  compressorEnabled: boolean;
  setCompressorEnabled(v: boolean): void;
  isMuted: boolean;
  setIsMuted(v: boolean): void;
  isDeafened: boolean;
  setIsDeafened(v: boolean): void;
  echoCancellationOn?: boolean;
  noiseReductionOn?: boolean;
  applyAudioConstraints(eko: boolean, gurultu: boolean, zorla?: boolean): void;
}

export function useSesDenetimleri(depo: AyarDeposu, verilen: Partial<SesDenetimleri>): SesDenetimleri {
  const [ana, setAna] = useState(() => sayiOku(depo, ANA_SES_ANAHTARI, 1, 0, 1));
  const [kazanc, setKazanc] = useState(() => sayiOku(depo, MIK_KAZANC_ANAHTARI, 1, 0, 4));
  const [sikistirici, setSikistirici] = useState(() => bayrakOku(depo, SIKISTIRICI_ANAHTARI, false));
  const [eko, setEko] = useState(() => bayrakOku(depo, EKO_ANAHTARI, true));
  const [gurultu, setGurultu] = useState(() => bayrakOku(depo, GURULTU_ANAHTARI, false));
  const [sessiz, setSessiz] = useState(false);
  const [sagir, setSagir] = useState(false);
  const kendi: SesDenetimleri = {
    masterVolume: ana,
    setMasterVolume: (v) => (depo.yaz(ANA_SES_ANAHTARI, String(v)), setAna(v)),
    micGain: kazanc,
    setMicGain: (v) => (depo.yaz(MIK_KAZANC_ANAHTARI, String(v)), setKazanc(v)),
    compressorEnabled: sikistirici,
    setCompressorEnabled: (v) => (depo.yaz(SIKISTIRICI_ANAHTARI, String(v)), setSikistirici(v)),
    isMuted: sessiz,
    setIsMuted: setSessiz,
    isDeafened: sagir,
    setIsDeafened: setSagir,
    echoCancellationOn: eko,
    noiseReductionOn: gurultu,
    applyAudioConstraints: (e, g) => {
      depo.yaz(EKO_ANAHTARI, String(e));
      depo.yaz(GURULTU_ANAHTARI, String(g));
      setEko(e);
      setGurultu(g);
    },
  };
  const tanimli = Object.fromEntries(Object.entries(verilen).filter(([, v]) => v !== undefined));
  return { ...kendi, ...tanimli };
}
