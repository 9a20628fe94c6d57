// The page's voice session as components follow it: the session object as it is made, its
// state, and whether (and where) this page is connected.
import { useEffect, useState, useSyncExternalStore } from 'react';
import { mevcutOturum, oturumDinle } from './sesOturumu';
import type { OdaDurumu, SesOdasi } from './sesOdasi';

const bosAbone = () => () => undefined;

export function useSesOturumu(): SesOdasi | null {
  const [oda, setOda] = useState<SesOdasi | null>(mevcutOturum);
  useEffect(() => oturumDinle(setOda), []);
  return oda;
}

export function useOdaDurumu(oda: SesOdasi | null): OdaDurumu | null {
  return useSyncExternalStore(
    oda ? (f) => oda.abone(f) : bosAbone,
    () => oda?.durum ?? null,
  );
}

// Whether this page is connected to a voice room (the own status shows jamming then).
export function useSesBagli(): boolean {
  return !!useOdaDurumu(useSesOturumu())?.isConnected;
}

// The voice room this page is connected to, if any.
export function useBagliOda(): string | null {
  const d = useOdaDurumu(useSesOturumu());
  return d?.isConnected ? d.connectedRoomId ?? null : null;
}
