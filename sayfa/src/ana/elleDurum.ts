// The user's manual status ("none", "away", "dnd"): kept in the browser, written to the
// profile as `manualStatus`, shared by the sidebar footer and the stage mode.
import { toast } from 'sonner';
import { useEffect, useState } from 'react';
import type { ElleDurum } from '../ortak/model/durum';
import { yerelOku, yerelYaz } from '../ortak/depo';

export const ELLE_DURUM_ANAHTARI = 'quvana_manual_status';

const dinleyiciler = new Set<(d: ElleDurum) => void>();

export function elleDurumOku(): ElleDurum {
  const v = yerelOku(ELLE_DURUM_ANAHTARI);
  return v === 'away' || v === 'dnd' ? v : 'none';
}

const METIN: Record<ElleDurum, string> = {
  dnd: 'Durumun: Rahatsız Etmeyin. Bildirimler susturuldu.',
  away: 'Durumun: Uzakta.',
  none: 'Durumun: Çevrimiçi.',
};

export function elleDurumAyarla(d: ElleDurum, yaz: (alanlar: Record<string, unknown>) => Promise<unknown>): void {
  yerelYaz(ELLE_DURUM_ANAHTARI, d);
  dinleyiciler.forEach((f) => f(d));
  yaz({ manualStatus: d }).catch(() => undefined); // the local choice stands either way
  toast(METIN[d]);
}

export function useElleDurum(): ElleDurum {
  const [d, setD] = useState(elleDurumOku);
  useEffect(() => {
    dinleyiciler.add(setD);
    return () => void dinleyiciler.delete(setD);
  }, []);
  return d;
}
