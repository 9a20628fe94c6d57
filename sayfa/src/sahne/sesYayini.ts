// The main screen's voice room as stage mode sees it: the raw room state with the effect
// settings (published while connected or connecting), and what the pedal board and the
// settings screen change in the app's audio. Mounted once by the main screen, which hands the
// two appliers to the bridge's action object.
import { useCallback, useEffect, useState } from 'react';
import { toast } from 'sonner';
import { hostKind } from '../platform/ortam';
import { yazmalariDinle } from '../ortak/depo';
import type { Uygulama } from '../uygulama';
import { EFEKT_OLAYI } from '../ses/efektZinciri';
import { ANA_SES_ANAHTARI, EKO_ANAHTARI, MIK_KAZANC_ANAHTARI } from '../ses/sesTercihleri';
import { GURULTU_ANAHTARI } from '../ses/monitor';
import { sesiYenile, sesModu, sesModuSec, mevcutOturum } from '../oda/sesOturumu';
import { useOdaDurumu, useSesOturumu } from '../oda/sesOturumuDurumu';
import { sahneYayinlari, sesOdasiDurumu } from '../ana/sahneYayini';
import { sahneVideolari } from './videolar';
import { useDinleyici } from '../ana/sesKatilimi';
import { efektHamOku, efektYaz } from './efektler';

type Degisiklik = { anahtar: string; deger: unknown };

// Audio settings of the stage's settings screen kept in the settings store; null = not one of them.
const DEPO_AYARLARI: Record<string, string> = {
  mikKazanc: MIK_KAZANC_ANAHTARI,
  anaSes: ANA_SES_ANAHTARI,
  eko: EKO_ANAHTARI,
  gurultu: GURULTU_ANAHTARI,
};

export function sesAyariYaz(u: Pick<Uygulama, 'depo'>, { anahtar, deger }: Degisiklik): boolean {
  const k = Object.hasOwn(DEPO_AYARLARI, anahtar) ? DEPO_AYARLARI[anahtar] : null;
  if (!k) return false;
  u.depo.yaz(k, String(deger));
  return true;
}

// A path change or rebuild: `gecis` is on while it runs.
async function yolDegistir(u: Uygulama, d: Degisiklik): Promise<void> {
  if (d.anahtar === 'sesModu') return sesModuSec(u, d.deger === 'engine' ? 'engine' : 'standard');
  const oda = mevcutOturum();
  if (!oda || !(await sesiYenile(u, oda, { attempts: 3 }))) throw new Error('ses yenilenemedi');
  toast.success('Ses yenilendi.');
}

export interface SahnedekiBen { ad: string; avatar: string; enstruman: string }

export function useSahneSesYayini(u: Uygulama, kim: SahnedekiBen) {
  const oda = useSesOturumu();
  const d = useOdaDurumu(oda);
  const dinleyici = useDinleyici();
  const [gecis, setGecis] = useState(false);
  const [surum, setSurum] = useState(0);
  useEffect(() => {
    const artir = () => setSurum((s) => s + 1);
    window.addEventListener(EFEKT_OLAYI, artir);
    const birak = yazmalariDinle(artir);
    return () => {
      window.removeEventListener(EFEKT_OLAYI, artir);
      birak();
    };
  }, []);
  useEffect(() => {
    if (!d || (!d.isConnected && !d.baglantiAsamasi)) return sesOdasiDurumu.ayarla(null);
    sesOdasiDurumu.ayarla({
      odaId: d.connectedRoomId ?? null,
      odaAdi: d.channelName ?? '',
      asama: d.baglantiAsamasi ?? '',
      bagli: d.isConnected,
      ben: {
        ...kim, sessiz: d.isMuted, sagir: d.isDeafened, dinleyici, kamera: d.cameraEnabled, ekran: d.screenShareEnabled,
        yayinVar: !dinleyici && hostKind !== 'vst' && typeof RTCPeerConnection !== 'undefined',
      },
      esler: d.peers,
      seviyeler: d.peerVolumes,
      benimSeviyem: d.localVolume,
      kirpanlar: d.kirpanlar,
      efektler: efektHamOku(u.depo, { motor: sesModu(u) === 'engine', modVar: hostKind === 'desktop', gecis, olcum: null }),
    });
  }, [u, d, gecis, surum, dinleyici, kim.ad, kim.avatar, kim.enstruman]);
  useEffect(() => sahneYayinlari.ayarla(d?.isConnected ? sahneVideolari(d) : []), [d]);
  useEffect(
    () => () => {
      sesOdasiDurumu.ayarla(null);
      sahneYayinlari.ayarla([]);
    },
    [],
  );

  const efektUygula = useCallback(
    (a: Degisiklik) => {
      if (a.anahtar !== 'sesModu' && a.anahtar !== 'sesYenile') return void efektYaz(u.depo, a.anahtar, a.deger);
      setGecis(true);
      yolDegistir(u, a)
        .catch((e) => console.error('>>> [sahne] ses yolu degistirilemedi:', e))
        .finally(() => setGecis(false));
    },
    [u],
  );
  // The audio rows of the settings screen; null for a key that is not one of them.
  const sesAyariUygula = useCallback(
    async (a: Degisiklik): Promise<boolean | null> => {
      if (a.anahtar === 'sesModu') {
        await sesModuSec(u, a.deger === 'engine' ? 'engine' : 'standard');
        return true;
      }
      return sesAyariYaz(u, a) ? true : null;
    },
    [u],
  );
  return { efektUygula, sesAyariUygula };
}
