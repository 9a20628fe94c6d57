// The process-wide shared lyric store: the karaoke panel tells the stage screen which
// workshop lyrics belong to the song now playing.
import type { Satir } from './sozModeli';

export interface PaylasilanSoz {
  dosyaAdi: string; // the uploaded file's name
  ad: string; // project name
  satirlar: Satir[];
}

type Dinleyici = (deger: PaylasilanSoz | null) => void;

let deger: PaylasilanSoz | null = null;
const dinleyiciler = new Set<Dinleyici>();

export const sozDeposu = {
  oku: (): PaylasilanSoz | null => deger,
  /** Returns the unsubscribe function. */
  dinle(geri: Dinleyici): () => void {
    dinleyiciler.add(geri);
    return () => dinleyiciler.delete(geri);
  },
  /** Listeners hear only a different object. */
  yaz(yeni: PaylasilanSoz | null): void {
    if (yeni === deger) return;
    deger = yeni;
    for (const d of [...dinleyiciler]) d(deger);
  },
};
