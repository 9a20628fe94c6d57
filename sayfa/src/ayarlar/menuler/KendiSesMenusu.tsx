// The quick audio menu with the stored audio state as its host: the main screen opens it from
// the own microphone button until a room hosts it with its live state.
import { useEffect, useState } from 'react';
import { kayitliAyarlaBaslat, MIC_KEY, OUTPUT_CHANGED_EVENT, OUTPUT_KEY } from '../../ses/monitor';
import { useUygulama } from '../../uygulama';
import { kayitliYol } from '../../ses/sesYolu';
import { ANA_SES_ANAHTARI, bayrakOku, MIK_KAZANC_ANAHTARI, sayiOku, SIKISTIRICI_ANAHTARI } from '../../ses/sesTercihleri';
import { SesMenusu } from './SesMenusu';

function useTarayiciCihazlari(): { mikler: MediaDeviceInfo[]; cikislar: MediaDeviceInfo[] } {
  const [liste, setListe] = useState<MediaDeviceInfo[]>([]);
  useEffect(() => {
    const md = navigator.mediaDevices;
    if (!md?.enumerateDevices) return;
    const oku = () => void md.enumerateDevices().then(setListe).catch(() => setListe([]));
    oku();
    md.addEventListener?.('devicechange', oku);
    return () => md.removeEventListener?.('devicechange', oku);
  }, []);
  return { mikler: liste.filter((d) => d.kind === 'audioinput' && d.deviceId), cikislar: liste.filter((d) => d.kind === 'audiooutput' && d.deviceId) };
}

export function KendiSesMenusu({ sagir, setSagir, ayarlariAc }: { sagir: boolean; setSagir(v: boolean): void; ayarlariAc?: () => void }) {
  const { motor, depo } = useUygulama();
  const { mikler, cikislar } = useTarayiciCihazlari();
  const [kazanc, setKazanc] = useState(() => sayiOku(depo, MIK_KAZANC_ANAHTARI, 1, 0, 4));
  const [sikistirici, setSikistirici] = useState(() => bayrakOku(depo, SIKISTIRICI_ANAHTARI, false));
  const [ses, setSes] = useState(() => sayiOku(depo, ANA_SES_ANAHTARI, 1, 0, 1));
  const [mik, setMik] = useState(() => depo.oku(MIC_KEY));
  const [cikis, setCikis] = useState(() => depo.oku(OUTPUT_KEY));
  // a running monitor restarts with the stored devices; nothing running needs nothing
  const yenidenBaslat = async () => {
    try {
      if (!motor.connected) return true;
      const s = (await motor.monitorStats()).stats as { running?: boolean } | undefined;
      if (s?.running) await kayitliAyarlaBaslat(motor, depo);
      return true;
    } catch {
      return false;
    }
  };
  return (
    <SesMenusu yol={kayitliYol(depo)} mikrofonlar={mikler} seciliMikrofon={mik}
      mikrofonSec={(id) => { depo.yaz(MIC_KEY, id); setMik(id); }}
      micGain={kazanc} setMicGain={(v) => { depo.yaz(MIK_KAZANC_ANAHTARI, String(v)); setKazanc(v); }}
      compressorEnabled={sikistirici} setCompressorEnabled={(v) => { depo.yaz(SIKISTIRICI_ANAHTARI, String(v)); setSikistirici(v); }}
      cikislar={cikislar} seciliCikis={cikis}
      cikisSec={(id) => { depo.yaz(OUTPUT_KEY, id); setCikis(id); window.dispatchEvent(new CustomEvent(OUTPUT_CHANGED_EVENT, { detail: id })); }}
      kulaklikSesi={ses} setKulaklikSesi={(v) => { depo.yaz(ANA_SES_ANAHTARI, String(v)); setSes(v); }}
      isDeafened={sagir} setIsDeafened={setSagir} motoruYenidenBaslat={yenidenBaslat} ayarlariAc={ayarlariAc} />
  );
}
