// Pointer gestures on the figure: a press held 170 ms or moved 6 units grabs it, a release
// while grabbing throws, a quick click pushes. The click that follows is swallowed.
export interface TutamakIslemleri {
  // pointer position in the companion's units
  birim: (e: PointerEvent) => { x: number; y: number };
  yakala: (x: number, y: number) => void;
  surukle: (x: number, y: number) => void;
  birak: () => void;
  it: (x: number) => void;
}

export function tutamakBagla(hedef: Element, islem: TutamakIslemleri): () => void {
  let basis: { id: number; x: number; y: number; t: number; zamanlayici: number } | null = null;
  let tutuyor = false;
  const tikYut = (e: Event) => {
    e.stopPropagation();
    e.preventDefault();
    window.removeEventListener('click', tikYut, true);
  };
  const tutmayaBasla = (x: number, y: number) => {
    if (tutuyor) return;
    tutuyor = true;
    islem.yakala(x, y);
  };
  const bas = (e: Event) => {
    const p = e as PointerEvent;
    if (p.button !== 0) return;
    p.preventDefault();
    try {
      (hedef as Element & { setPointerCapture(id: number): void }).setPointerCapture(p.pointerId);
    } catch {
      // capture is a nicety; the window listeners still see the moves
    }
    const n = islem.birim(p);
    basis = {
      id: p.pointerId,
      ...n,
      t: performance.now(),
      zamanlayici: window.setTimeout(() => basis && tutmayaBasla(basis.x, basis.y), 170),
    };
  };
  const oynat = (e: PointerEvent) => {
    if (!basis || e.pointerId !== basis.id) return;
    const n = islem.birim(e);
    if (!tutuyor && Math.hypot(n.x - basis.x, n.y - basis.y) >= 6) tutmayaBasla(basis.x, basis.y);
    if (tutuyor) islem.surukle(n.x, n.y);
  };
  const birak = (e: PointerEvent) => {
    if (!basis || e.pointerId !== basis.id) return;
    window.clearTimeout(basis.zamanlayici);
    const n = islem.birim(e);
    if (tutuyor) islem.birak();
    else if (performance.now() - basis.t <= 510) islem.it(n.x);
    basis = null;
    tutuyor = false;
    window.addEventListener('click', tikYut, true);
    window.setTimeout(() => window.removeEventListener('click', tikYut, true), 0);
  };
  hedef.addEventListener('pointerdown', bas);
  window.addEventListener('pointermove', oynat);
  window.addEventListener('pointerup', birak);
  window.addEventListener('pointercancel', birak);
  return () => {
    if (basis) window.clearTimeout(basis.zamanlayici);
    hedef.removeEventListener('pointerdown', bas);
    window.removeEventListener('pointermove', oynat);
    window.removeEventListener('pointerup', birak);
    window.removeEventListener('pointercancel', birak);
    window.removeEventListener('click', tikYut, true);
  };
}
