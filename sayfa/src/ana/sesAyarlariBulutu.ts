// The personal audio settings kept in the profile (`users/{uid}.audioSettings`), so that they
// follow the account to another device: read from the stores the page uses, applied back to
// them once per signed-in user, saved 1 s after the last change.
import { useEffect, useState } from 'react';
import { depoJsonOku, yazmalariDinle, type AyarDeposu } from '../ortak/depo';
import { EFEKT_OLAYI, efektleriOku, efektleriYaz, eskidenTabloya, tablodanEskiye, type EskiEfektDurumu } from '../ses/efektZinciri';
import { bayrakOku, MIK_KAZANC_ANAHTARI, sayiOku, SIKISTIRICI_ANAHTARI } from '../ses/sesTercihleri';
import { MONITOR_AYARI_ANAHTARI } from '../ses/monitor';
import type { KanalKipi } from '../ses/yerelGrafKurallari';
import { useUygulama } from '../uygulama';
import type { Profil } from './profil';
import { sesDurumu as paylasilanSesDurumu, type SesDurumu } from './sesDurumu';

export const GIRIS_KIPI_ANAHTARI = 'quvana_input_mode';
export const KAYIT_GECIKMESI_MS = 1000;
const GIRIS_KIPLERI: readonly KanalKipi[] = ['stereo', 'mono-left', 'mono-right'];

export interface BulutSesAyarlari {
  isMuted: boolean;
  isDeafened: boolean;
  inputMode: KanalKipi;
  delaySettings: ReturnType<typeof tablodanEskiye>['delay'];
  reverbSettings: ReturnType<typeof tablodanEskiye>['reverb'];
  noiseGateSettings: ReturnType<typeof tablodanEskiye>['gate'];
  monitorSettings: { enabled: boolean; volume: number };
  micGain: number;
  compressorEnabled: boolean;
}

const nesne = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object' && !Array.isArray(v);
const sayi = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

export function girisKipiOku(depo: Pick<AyarDeposu, 'oku'>): KanalKipi {
  const v = depo.oku(GIRIS_KIPI_ANAHTARI);
  return GIRIS_KIPLERI.includes(v as KanalKipi) ? (v as KanalKipi) : 'stereo';
}

function monitorOku(depo: AyarDeposu): { enabled: boolean; volume: number } {
  const v = depoJsonOku(depo, MONITOR_AYARI_ANAHTARI);
  if (!nesne(v)) return { enabled: false, volume: 1 };
  return { enabled: v.enabled === true, volume: sayi(v.volume) ? v.volume : 1 };
}

// The nine values as the page holds them now.
export function yerelSesAyarlari(depo: AyarDeposu, s: Pick<SesDurumu, 'durum'>): BulutSesAyarlari {
  const e = tablodanEskiye(efektleriOku(depo));
  return {
    isMuted: s.durum.sessiz,
    isDeafened: s.durum.sagir,
    inputMode: girisKipiOku(depo),
    delaySettings: e.delay,
    reverbSettings: e.reverb,
    noiseGateSettings: e.gate,
    monitorSettings: monitorOku(depo),
    micGain: sayiOku(depo, MIK_KAZANC_ANAHTARI, 1, 0, 4),
    compressorEnabled: bayrakOku(depo, SIKISTIRICI_ANAHTARI, false),
  };
}

// Applies each present, well-formed field of the account's copy; false when there is none.
export function bulutAyarlariniUygula(depo: AyarDeposu, s: Pick<SesDurumu, 'yukle'>, v: unknown): boolean {
  if (!nesne(v)) return false;
  const bayrak = (x: unknown) => (typeof x === 'boolean' ? x : undefined);
  const sessiz = bayrak(v.isMuted);
  const sagir = bayrak(v.isDeafened);
  if (sessiz !== undefined || sagir !== undefined) s.yukle({ sessiz, sagir });
  if (GIRIS_KIPLERI.includes(v.inputMode as KanalKipi)) depo.yaz(GIRIS_KIPI_ANAHTARI, v.inputMode as string);
  const eski: EskiEfektDurumu = {};
  if (nesne(v.noiseGateSettings)) eski.gate = v.noiseGateSettings;
  if (nesne(v.delaySettings)) eski.delay = v.delaySettings as EskiEfektDurumu['delay'];
  if (nesne(v.reverbSettings)) eski.reverb = v.reverbSettings as EskiEfektDurumu['reverb'];
  if (eski.gate || eski.delay || eski.reverb) efektleriYaz(depo, eskidenTabloya(eski));
  if (nesne(v.monitorSettings)) {
    const m = v.monitorSettings;
    depo.yaz(MONITOR_AYARI_ANAHTARI, JSON.stringify({ enabled: m.enabled === true, volume: sayi(m.volume) ? Math.min(4, Math.max(0, m.volume)) : 1 }));
  }
  if (sayi(v.micGain)) depo.yaz(MIK_KAZANC_ANAHTARI, String(Math.min(4, Math.max(0, v.micGain))));
  if (typeof v.compressorEnabled === 'boolean') depo.yaz(SIKISTIRICI_ANAHTARI, String(v.compressorEnabled));
  return true;
}

// Loads the account's copy the first time this user's profile arrives, then keeps it in step.
export function useSesAyarlariBulutu(uid: string, profil: Profil | null, s: SesDurumu = paylasilanSesDurumu): void {
  const u = useUygulama();
  const [yuklenen, setYuklenen] = useState<string | null>(null);
  useEffect(() => {
    if (!profil || yuklenen === uid) return;
    if (bulutAyarlariniUygula(u.depo, s, profil.audioSettings)) {
      console.log('>>> Personal audio settings loaded from Cloud database successfully!');
    }
    setYuklenen(uid);
  }, [uid, profil, yuklenen, u.depo, s]);

  const yuklendi = yuklenen === uid;
  useEffect(() => {
    if (!yuklendi) return;
    let son = JSON.stringify(yerelSesAyarlari(u.depo, s));
    let zaman: ReturnType<typeof setTimeout> | null = null;
    const bak = () => {
      const simdi = JSON.stringify(yerelSesAyarlari(u.depo, s));
      if (simdi === son) return;
      son = simdi;
      if (zaman) clearTimeout(zaman);
      zaman = setTimeout(() => {
        zaman = null;
        u.arka.belgeler
          .doc(`users/${uid}`)
          .update({ audioSettings: JSON.parse(simdi) })
          .catch((e) => console.error('Error saving audioSettings to cloud:', e));
      }, KAYIT_GECIKMESI_MS);
    };
    const birakDepo = yazmalariDinle(bak);
    const birakSes = s.abone(bak);
    window.addEventListener(EFEKT_OLAYI, bak);
    return () => {
      birakDepo();
      birakSes();
      window.removeEventListener(EFEKT_OLAYI, bak);
      if (zaman) clearTimeout(zaman);
    };
  }, [yuklendi, uid, u, s]);
}
