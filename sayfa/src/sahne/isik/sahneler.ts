// The console's presets: the scenes (laid over the defaults), the small panel's instant buttons,
// the fixture masks and the names of the selector values.
import { varsayilanIsik, type IsikDurumu } from '../etkinlik';

export type IsikYamasi = Partial<IsikDurumu>;

export const SAHNELER: readonly { ad: string; degerler: IsikYamasi }[] = [
  { ad: 'Konser Başlıyor', degerler: { hareket: true, salon: 15, sis: 30 } },
  { ad: 'Balad', degerler: { renk: 2, guc: 55, sov: false, salon: 8, sis: 60, gobo: 3, zoom: 30, hiz: 25 } },
  { ad: 'Romantik', degerler: { renk: 3, renk2: 1, karisim: 3, guc: 70, salon: 10, sis: 50, hiz: 30, gobo: 1 } },
  { ad: 'Coşku', degerler: { renk: 6, hareket: true, desen: 2, kovala: 2, salon: 5, hiz: 70, lazer: 1, sis: 60 } },
  { ad: 'Rave', degerler: { renk: 2, renk2: 3, karisim: 1, hareket: true, desen: 5, kovala: 4, hiz: 90, lazer: 2, sis: 80, salon: 0 } },
  { ad: 'Final', degerler: { renk: 5, renk2: 6, karisim: 4, hareket: true, desen: 4, kovala: 5, salon: 30, lazer: 3, sis: 50 } },
  { ad: 'Karartma', degerler: { guc: 0, sov: false, salon: 0 } },
  { ad: 'Işıkları Aç', degerler: {} },
];

export const sahneHedefi = (degerler: IsikYamasi): IsikDurumu => ({ ...varsayilanIsik, ...degerler });

// The small panel's buttons: applied at once, the shot counters kept so no shot fires.
const sayaclar = (d: IsikDurumu) => ({ konfeti: d.konfeti, pyro: d.pyro });
export const konserBasliyor = (d: IsikDurumu): IsikDurumu => ({ ...varsayilanIsik, hareket: true, salon: 15, ...sayaclar(d) });
export const isiklariAc = (d: IsikDurumu): IsikDurumu => ({ ...varsayilanIsik, ...sayaclar(d) });
export const KARARTMA: IsikYamasi = { guc: 0, sov: false, flas: false, salon: 0 };
/** The console's B key: the panel's blackout and the laser off. */
export const TAM_KARARTMA: IsikYamasi = { ...KARARTMA, lazer: 0 };

export const MASKELER: readonly { ad: string; maske: number }[] = [
  { ad: 'Hepsi', maske: 0b11111111 },
  { ad: 'Tek', maske: 0b01010101 },
  { ad: 'Çift', maske: 0b10101010 },
  { ad: 'Yok', maske: 0 },
];
export const FIKSTUR_SAYISI = 8;
export const maskeBiti = (maske: number, k: number): boolean => ((maske >> k) & 1) === 1;
export const maskeDegistir = (maske: number, k: number): number => maske ^ (1 << k);

export const KARISIMLAR = ['Tek Renk', 'Tek-Çift', 'Sol-Sağ', 'Geçiş', 'Kovala'] as const;
export const DESENLER = ['Dalga', 'Çapraz', 'Daire', 'Sekiz', 'Seyirciye', 'Rastgele'] as const;
export const KOVALAMALAR = ['Sabit', 'Sırayla', 'Dalga', 'Ortadan', 'Pırıltı', 'Nabız', 'Tek-Çift'] as const;
export const GOBOLAR = ['Açık', 'Yıldız', 'Noktalar', 'Halka', 'Çizgiler'] as const;
export const LAZERLER = ['Kapalı', 'Yelpaze', 'Tarama', 'Çapraz'] as const;
