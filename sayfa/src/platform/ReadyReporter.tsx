import { useLayoutEffect } from 'react';
import { IC_KOPRU, invoke } from './kopru';

let bildirildi = false;

// Tells the shell once per page load that the first layout is done, so it can show the window.
export function acilisHazirBildir(): void {
  if (bildirildi) return;
  if ((globalThis as Record<string, unknown>)[IC_KOPRU] == null) return;
  bildirildi = true;
  invoke('acilis_hazir').catch((e) => console.warn('>>> [acilis] pencere gosterilemedi:', e));
}

export function ReadyReporter(): null {
  useLayoutEffect(acilisHazirBildir, []);
  return null;
}
