// Data the sidebar shows but other parts of the app own: unread and mention counts per
// channel, and the direct-message list. Those parts replace these hooks with theirs
// (assign before the main screen first renders); until then they show nothing.
import { createElement, type ReactNode } from 'react';

export interface KanalOkunma {
  okunmamis: boolean;
  etiket: number; // mentions
}

export const kanalVerisi: {
  useKanalOkunma(toplulukId: string): Record<string, KanalOkunma | undefined>;
  useDmListesi(): ReactNode;
  // The bell: unread count and the panel's items (requests, invitations, notifications);
  // kapat closes the panel (an item that acts closes it).
  useZil(kapat: () => void): { sayi: number; icerik: ReactNode | null; goruldu(): void };
} = {
  useKanalOkunma: () => BOS,
  useDmListesi: () =>
    createElement(
      'p',
      { 'data-henuz-yok': 'dm', className: 'px-2 py-3 text-xs leading-relaxed text-muted-foreground' },
      'Direkt mesajlar henüz hazır değil.',
    ),
  useZil: () => BOS_ZIL,
};

const BOS_ZIL = { sayi: 0, icerik: null, goruldu: () => undefined };
const BOS: Record<string, KanalOkunma | undefined> = {};
