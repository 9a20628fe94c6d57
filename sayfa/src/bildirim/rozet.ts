// The unread count on the taskbar button. Linux desktops have no overlay icon on a
// window's taskbar button, so on this host the badge draws nothing; the count rules
// stay here so that a host with a drawer can use them.

export function rozetSayisi(sayi: unknown): number {
  return typeof sayi === 'number' && Number.isFinite(sayi) ? Math.max(0, Math.floor(sayi)) : 0;
}

export function rozetMetni(sayi: number): string {
  return sayi > 9 ? '9+' : String(sayi);
}

export type RozetCizici = (metin: string | null) => Promise<void>;

// Draws only when the count changed; a failed draw is forgotten so the next call tries again.
export function rozetKur(cizici: RozetCizici | null, uyar: (...a: unknown[]) => void = console.warn) {
  let son: number | null = null;
  return async (sayi: unknown): Promise<void> => {
    const n = rozetSayisi(sayi);
    if (!cizici || n === son) return;
    son = n;
    try {
      await cizici(n === 0 ? null : rozetMetni(n));
    } catch (e) {
      uyar('[rozet] gorev cubugu rozeti ayarlanamadi:', e);
      son = null;
    }
  };
}
