// What the chat shows but other parts of the app own: a conversation's call (header controls
// and the call tab), the partner's profile panel, the voice channel the user is in, and the
// person menu. The shell replaces these (assign before the main screen first renders); until
// then the chat shows none of them.
import type { ComponentType } from 'react';
import type { MenuAcik } from '../BaglamMenusu';

export interface SohbetKisisi {
  accountId: string;
  userName: string;
  userUsername: string;
}

export const sohbetYuvalari: {
  // Whether the conversation's call tab shows instead of its messages.
  useAramaSekmesinde(es: string | null): boolean;
  AramaBasligi: ComponentType<{ es: string; grup: string[] | null; grupAdi: string }>;
  AramaSekmesi: ComponentType<{ es: string; ad: string; avatar: string; altyazi: string }>;
  ProfilPaneli: ComponentType<{ uid: string }>;
  // The voice channel the user is connected to, if any.
  sesKanali(): { id: string; ad: string } | null;
  KisiMenusu: ComponentType<{ k: SohbetKisisi; konum: MenuAcik; kapat(): void }>;
} = {
  useAramaSekmesinde: () => false,
  AramaBasligi: () => null,
  AramaSekmesi: () => null,
  ProfilPaneli: () => null,
  sesKanali: () => null,
  KisiMenusu: () => null,
};
