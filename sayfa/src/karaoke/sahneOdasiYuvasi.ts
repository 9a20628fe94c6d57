// The stage room shown as the voice room's "Sahne Odası" view. It lives in a higher layer, so
// the shell fills this slot (before the main screen first renders); while it is empty the view
// reads "Yakında".
import type { ComponentType, MouseEvent } from 'react';
import type { OdaEsi } from '../oda/odaKurallari';

export interface SahneOdasiGirdisi {
  roomId: string;
  localId: string;
  localName: string;
  accountId: string | null;
  peers: readonly OdaEsi[];
  peerVolumes: Readonly<Record<string, number>>;
  setPeerSpatial(peerId: string, gain: number, pan: number, brightness?: number): void;
  clearPeerSpatial(peerId: string): void;
  setPeerTelsiz(peerId: string, on: boolean, fromHolder: boolean): void;
  toplulukId: string | null;
  kanalId: string | null;
  kanalAdi: string;
  toplulukAdi: string;
  konserKanali: boolean;
  /** Community moderator (owner or administrator). */
  moderator: boolean;
  onKisiMenusu?(e: MouseEvent, peerId: string, ad: string, uid: string | null): void;
}

export const sahneOdasiYuvasi: { bilesen: ComponentType<SahneOdasiGirdisi> | null } = { bilesen: null };
