// The page's one call manager, for the screens that show or start calls (the watcher makes it).
import { useSyncExternalStore } from 'react';
import type { AramaDurumuKaydi, AramaYoneticisi } from './arama';

let yonetici: AramaYoneticisi | null = null;
const dinleyiciler = new Set<() => void>();
const duyur = () => dinleyiciler.forEach((f) => f());

// Rooms connected for a call rather than a voice channel (no last channel, no join toast).
export const aramaOdalari = new Set<string>();

export function yoneticiAyarla(y: AramaYoneticisi | null): () => void {
  yonetici = y;
  duyur();
  const birak = y?.abone(duyur);
  return () => {
    birak?.();
    if (yonetici === y) {
      yonetici = null;
      duyur();
    }
  };
}

const abone = (f: () => void) => {
  dinleyiciler.add(f);
  return () => void dinleyiciler.delete(f);
};

const BOS: AramaDurumuKaydi = { arama: null, izlenen: null, panel: false, sekme: 'call', zilBaslangic: 0 };

export function useArama(): { y: AramaYoneticisi | null; d: AramaDurumuKaydi } {
  const y = useSyncExternalStore(abone, () => yonetici);
  const d = useSyncExternalStore(abone, () => yonetici?.durum ?? BOS);
  return { y, d };
}
