// The voice room's shared karaoke store: the stage video playing now ({vid, pid}) and the
// engine's karaoke state. Interface sounds (cues, the call ring) keep quiet while a video plays.
import { useSyncExternalStore } from 'react';

export interface SahneVideosu {
  vid: string;
  pid: number;
}

export interface KaraokeDurumu {
  sahneVideo: SahneVideosu | null;
  motor: Record<string, unknown> | null; // the engine's last "karaoke_durum"
}

let deger: KaraokeDurumu = { sahneVideo: null, motor: null };
const dinleyiciler = new Set<() => void>();

export const karaokeDeposu = {
  oku: (): KaraokeDurumu => deger,
  dinle(f: () => void): () => void {
    dinleyiciler.add(f);
    return () => void dinleyiciler.delete(f);
  },
  yaz(yeni: Partial<KaraokeDurumu>): void {
    deger = { ...deger, ...yeni };
    for (const f of [...dinleyiciler]) f();
  },
};

// A karaoke video is playing.
export const karaokeVideosuVar = (): boolean => !!deger.sahneVideo;

export function useKaraokeVideosu(): boolean {
  return useSyncExternalStore(karaokeDeposu.dinle, karaokeVideosuVar);
}
