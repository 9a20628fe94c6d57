// The three latency modes of the voice path.
import { yerelOku, yerelYaz } from '../ortak/depo';

export const GECIKME_KIPI_ANAHTARI = 'quvana_gecikme_kipi';
export const UYARLANIR_PAKET_ANAHTARI = 'quvana_uyarlanir_paket';
export const GECIKME_KIPI_OLAYI = 'quvana-gecikme-kipi';

export type GecikmeKipiId = 'dusuk' | 'normal' | 'kalite';

export interface GecikmeKipi {
  id: GecikmeKipiId;
  kod: number; // playout mode sent to the engine's network
  ad: string;
  tamponMs: number | null; // null: the engine's own
  aciklama: string;
}

export const GECIKME_KIPLERI: readonly GecikmeKipi[] = [
  {
    id: 'dusuk',
    kod: 1,
    ad: 'En Düşük Gecikme',
    tamponMs: 0,
    aciklama: 'Sesi neredeyse hiç bekletmez. Bağlantı takılınca o an kısa bir çıtırtı duyarsın.',
  },
  {
    id: 'normal',
    kod: 0,
    ad: 'Normal',
    tamponMs: null,
    aciklama: 'Önerilen. Sıradan dalgalanmayı karşılar; bağlantı sık takılıp ses kesiliyorsa Rahat’ı seç.',
  },
  {
    id: 'kalite',
    kod: 2,
    ad: 'Rahat',
    tamponMs: 80,
    aciklama: 'Senin ya da karşındakinin bağlantısı sık takılıyorsa: ses biraz daha geç gelir ama kesilmez.',
  },
];

export function gecikmeKipiBul(id: string | null | undefined): GecikmeKipi {
  return GECIKME_KIPLERI.find((k) => k.id === id) ?? GECIKME_KIPLERI[1];
}

export function gecikmeKipiOku(): GecikmeKipiId {
  const d = yerelOku(GECIKME_KIPI_ANAHTARI);
  return d === 'dusuk' || d === 'kalite' ? d : 'normal';
}

export function gecikmeKipiYaz(id: GecikmeKipiId): void {
  yerelYaz(GECIKME_KIPI_ANAHTARI, id);
  window.dispatchEvent(new CustomEvent(GECIKME_KIPI_OLAYI, { detail: id }));
}

export function uyarlanirPaketAcik(): boolean {
  return yerelOku(UYARLANIR_PAKET_ANAHTARI) !== 'false';
}
