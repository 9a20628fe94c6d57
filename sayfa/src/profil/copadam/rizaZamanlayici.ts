// When the consent dialog may open: 15 s after the screen is ready for the companion, and then
// only while the figure is shown, the window visible and no other dialog open; otherwise again
// every 10 s, until the question is answered.
export const ILK_GECIKME_MS = 15_000;
export const YENIDEN_MS = 10_000;

export interface RizaOrtami {
  cevaplandi(): boolean;
  // the figure is shown, the window visible, no modal dialog open
  uygun(): boolean;
  goster(): void;
  zaman?: { setTimeout(f: () => void, ms: number): ReturnType<typeof setTimeout>; clearTimeout(i: ReturnType<typeof setTimeout>): void };
}

export function rizaZamanlayici(o: RizaOrtami): () => void {
  // called unbound: the browser's timers refuse another `this`
  const z = o.zaman ?? { setTimeout: (f: () => void, ms: number) => setTimeout(f, ms), clearTimeout: (i: ReturnType<typeof setTimeout>) => clearTimeout(i) };
  let id: ReturnType<typeof setTimeout> | null = null;
  const dene = () => {
    id = null;
    if (o.cevaplandi()) return;
    if (o.uygun()) o.goster();
    else id = z.setTimeout(dene, YENIDEN_MS);
  };
  id = z.setTimeout(dene, ILK_GECIKME_MS);
  return () => {
    if (id !== null) z.clearTimeout(id);
    id = null;
  };
}

// Another modal dialog on the page (ours is not yet shown when this is asked).
export const modalAcikMi = (belge: Document = document): boolean =>
  !!belge.querySelector('[role="dialog"][aria-modal="true"], [role="alertdialog"], dialog[open]');
