// Listening to a shell event from an effect: a listener that arrives after the
// component is gone is removed at once; failures go to the console with `hata`.
import type { KabukKoprusu, KabukOlayi } from '../platform/kopru';

export function olayDinle(
  kopru: KabukKoprusu | null,
  olay: string,
  isleyici: (o: KabukOlayi) => void,
  hata: string,
  sonra?: (bitti: () => boolean) => Promise<void>,
): () => void {
  let bitti = false;
  let birak: (() => void) | undefined;
  (async () => {
    if (!kopru) throw new Error('Kabuk koprusu yok');
    const b = await kopru.listen(olay, isleyici);
    if (bitti) b();
    else birak = b;
    await sonra?.(() => bitti);
  })().catch((e) => console.warn(hata, e));
  return () => {
    bitti = true;
    birak?.();
  };
}
