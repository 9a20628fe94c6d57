// Call links from the three desktop sources — the links the app was started with, the
// links a second start hands over, and the shell's pending-link file — as call codes,
// each code handed out once per 5 seconds whichever source brought it.
import type { KabukKoprusu } from '../../platform/kopru';
import { derinBaglantiKodu } from './gorusmeCekirdek';

export const TEKRAR_ARALIGI_MS = 5000;

export function derinBaglantilariDinle(
  geri: (kod: string) => void,
  kopru: Pick<KabukKoprusu, 'invoke' | 'listen'>,
  s: { simdi?: () => number; gunluk?: (...p: unknown[]) => void } = {},
): () => void {
  const simdi = s.simdi ?? (() => Date.now());
  const gunluk = s.gunluk ?? ((...p: unknown[]) => console.log(...p));
  let durdu = false;
  let son = { kod: '', zaman: 0 };
  let birak: (() => void) | null = null;

  const isle = (liste: unknown) => {
    if (durdu || !Array.isArray(liste)) return;
    for (const m of liste) {
      const kod = typeof m === 'string' ? derinBaglantiKodu(m) : null;
      if (!kod) continue;
      const t = simdi();
      if (kod === son.kod && t - son.zaman < TEKRAR_ARALIGI_MS) return;
      son = { kod, zaman: t };
      geri(kod);
      return;
    }
  };

  kopru
    .listen('deep-link://new-url', (o) => isle(o.payload))
    .then((f) => {
      if (durdu) f();
      else birak = f;
    })
    .catch((e) => gunluk('>>> [derin] dinlenemedi:', e instanceof Error ? e.message : String(e)));
  kopru
    .invoke('plugin:deep-link|get_current')
    .then(isle)
    .catch(() => undefined);
  kopru
    .invoke('bekleyen_derin_baglanti')
    .then((m) => typeof m === 'string' && isle([m]))
    .catch(() => undefined);

  return () => {
    durdu = true;
    birak?.();
  };
}
