// The video tiles stage mode shows over its frame: the own camera and screen while they run,
// every peer's camera or screen while it is on and its stream has arrived.
import type { SahneVideosu } from '../ana/sahneYayini';

interface Durum {
  localCameraStream: MediaStream | null;
  localScreenStream: MediaStream | null;
  peerCameraStreams: Record<string, MediaStream>;
  peerScreenStreams: Record<string, MediaStream>;
  peers: { id: string; userName: string; cameraEnabled: boolean; screenShareEnabled: boolean }[];
}

export function sahneVideolari(d: Durum | null): SahneVideosu[] {
  if (!d) return [];
  const l: SahneVideosu[] = [];
  if (d.localCameraStream) l.push({ id: 'ben:kamera', ad: 'Sen', tur: 'kamera', akis: d.localCameraStream, ben: true });
  if (d.localScreenStream) l.push({ id: 'ben:ekran', ad: 'Sen', tur: 'ekran', akis: d.localScreenStream, ben: true });
  for (const e of d.peers) {
    const ad = e.userName || 'Müzisyen';
    const kamera = d.peerCameraStreams[e.id];
    const ekran = d.peerScreenStreams[e.id];
    if (e.cameraEnabled && kamera) l.push({ id: `${e.id}:kamera`, ad, tur: 'kamera', akis: kamera, ben: false });
    if (e.screenShareEnabled && ekran) l.push({ id: `${e.id}:ekran`, ad, tur: 'ekran', akis: ekran, ben: false });
  }
  return l;
}
