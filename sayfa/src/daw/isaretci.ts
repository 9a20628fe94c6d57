// A pointer gesture followed on the window until the pointer is released or the gesture cancelled.
export function isaretciyiTakipEt(hareket: (e: PointerEvent) => void, bitis: () => void): void {
  const birak = () => {
    window.removeEventListener('pointermove', hareket);
    window.removeEventListener('pointerup', birak);
    window.removeEventListener('pointercancel', birak);
    bitis();
  };
  window.addEventListener('pointermove', hareket);
  window.addEventListener('pointerup', birak);
  window.addEventListener('pointercancel', birak);
}
