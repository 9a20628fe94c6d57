// Whether the user's character stands on a stage: set by the stage room, read by the onboarding
// hints and the main screen. Process-wide, false until a room says otherwise.
import { useSyncExternalStore } from 'react';

let deger = false;
const dinleyenler = new Set<() => void>();

export function sahnedeYaz(evet: boolean): void {
  if (deger === evet) return;
  deger = evet;
  dinleyenler.forEach((f) => f());
}

export const sahnede = (): boolean => deger;

export function sahnedeDinle(f: () => void): () => void {
  dinleyenler.add(f);
  return () => dinleyenler.delete(f);
}

export const sahnedeMiKancasi = (): boolean => useSyncExternalStore(sahnedeDinle, sahnede, sahnede);
