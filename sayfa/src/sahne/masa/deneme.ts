// Test fixtures of the desks' component tests: fake timers, a canvas that cannot draw (the
// zones still come from the panels), and a PointerEvent for jsdom, which has none, so pointer
// events keep their coordinates.
import { cleanup } from '@testing-library/react';
import { afterEach, beforeEach, vi } from 'vitest';

function isaretciOlayiKur(): void {
  if (typeof window === 'undefined' || 'PointerEvent' in window) return;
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

export function masaTestiKur(): void {
  isaretciOlayiKur();
  beforeEach(() => {
    vi.useFakeTimers();
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
    vi.restoreAllMocks();
  });
}
