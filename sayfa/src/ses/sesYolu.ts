// The audio path as the stored mode and driver, and the path switch the settings use when
// the host gives none: the stored pair changes and the change is announced.
import { useEffect, useState } from 'react';
import type { AyarDeposu } from '../ortak/depo';
import { BACKEND_KEY } from './monitor';
import { yolMotorAyari, yolSec, type SesYolu } from './sesYoluTercihleri';

export const SES_KIPI_ANAHTARI = 'quvana_audio_mode';
export const SES_KAYNAGI_OLAYI = 'quvana-audio-source-changed';

export const motorKipinde = (depo: AyarDeposu) => depo.oku(SES_KIPI_ANAHTARI) === 'engine';
export const kayitliYol = (depo: AyarDeposu): SesYolu => yolSec(depo.oku(SES_KIPI_ANAHTARI) ?? 'standard', depo.oku(BACKEND_KEY));

export function yolKaydet(depo: AyarDeposu, yol: SesYolu): void {
  const a = yolMotorAyari(yol);
  depo.yaz(SES_KIPI_ANAHTARI, a.kip);
  if (a.surucu) depo.yaz(BACKEND_KEY, a.surucu);
  if (typeof window !== 'undefined') window.dispatchEvent(new Event(SES_KAYNAGI_OLAYI));
}

// The stored path, followed when it changes anywhere.
export function useKayitliYol(depo: AyarDeposu): SesYolu {
  const [yol, setYol] = useState(() => kayitliYol(depo));
  useEffect(() => {
    const oku = () => setYol(kayitliYol(depo));
    window.addEventListener(SES_KAYNAGI_OLAYI, oku);
    return () => window.removeEventListener(SES_KAYNAGI_OLAYI, oku);
  }, [depo]);
  return yol;
}
