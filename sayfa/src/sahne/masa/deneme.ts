// Test fixture of the desks' component tests: jsdom has no PointerEvent, so pointer events
// would lose their coordinates, and its canvas cannot draw (the zones still come from the
// panels' drawing code through a context that paints nothing).
export function masaSayfasiKur(): void {
  HTMLCanvasElement.prototype.getContext = (() => null) as typeof HTMLCanvasElement.prototype.getContext;
  if ('PointerEvent' in window) return;
  class IsaretciOlayi extends MouseEvent {
    pointerId: number;
    pointerType: string;
    constructor(tur: string, o: PointerEventInit = {}) {
      super(tur, o);
      this.pointerId = o.pointerId ?? 1;
      this.pointerType = o.pointerType ?? 'mouse';
    }
  }
  (window as unknown as { PointerEvent: unknown }).PointerEvent = IsaretciOlayi;
}
