// Listening along: the follower's record `listenAlong` in their own profile, the host's
// followers found by a query on it, and the host's live now-playing status.
import type { Arka } from '../../arka';
import { deleteField } from '../../arka/belgeler';

export const BIRLIKTE_DINLEME_OMRU = 12 * 60 * 60 * 1000;

export interface BirlikteDinleme {
  hostUid: string;
  hostName: string;
  hostAvatar: string;
  startedAt: number;
}

export interface Dinleyici {
  uid: string;
  name: string;
  avatar: string;
  startedAt: number;
}

export interface SpotifyDurumu {
  isConnected?: boolean;
  updatedAt?: number;
  isPlaying?: boolean;
  trackName?: string;
  artistName?: string;
  albumArt?: string;
  trackUrl?: string;
  progressMs?: number;
  durationMs?: number;
}

type Nesne = Record<string, unknown>;
const metin = (x: unknown) => (typeof x === 'string' ? x : '');

// A record older than 12 hours counts as absent.
export function birlikteDinlemeOku(v: unknown, simdi: number): BirlikteDinleme | null {
  if (!v || typeof v !== 'object') return null;
  const o = v as Nesne;
  if (!metin(o.hostUid)) return null;
  const startedAt = typeof o.startedAt === 'number' ? o.startedAt : 0;
  if (simdi - startedAt > BIRLIKTE_DINLEME_OMRU) return null;
  return { hostUid: metin(o.hostUid), hostName: metin(o.hostName), hostAvatar: metin(o.hostAvatar), startedAt };
}

export function dinleyiciListesi(belgeler: { id: string; data: Nesne | undefined }[], simdi: number): Dinleyici[] {
  return belgeler
    .map(({ id, data }) => ({ id, d: data ?? {}, kayit: birlikteDinlemeOku(data?.listenAlong, simdi) }))
    .filter((x) => x.kayit)
    .map(({ id, d, kayit }) => ({
      uid: id,
      name: metin(d.fullName) || metin(d.username) || 'Müzisyen',
      avatar: metin(d.avatar),
      startedAt: kayit!.startedAt,
    }))
    .sort((a, b) => a.startedAt - b.startedAt);
}

export async function birlikteDinlemeBaslat(
  arka: Arka,
  uid: string | null | undefined,
  ev: { uid?: string | null; name?: string | null; avatar?: string | null },
  simdi = Date.now(),
): Promise<void> {
  if (!uid || !ev.uid) throw new Error('Eksik kullanici bilgisi');
  if (uid === ev.uid) throw new Error('Kendini dinleyemezsin');
  await arka.belgeler.doc(`users/${uid}`).update({
    listenAlong: { hostUid: ev.uid, hostName: ev.name || 'Müzisyen', hostAvatar: ev.avatar || '', startedAt: simdi },
  });
}

export async function birlikteDinlemeBitir(arka: Arka, uid: string): Promise<void> {
  await arka.belgeler.doc(`users/${uid}`).update({ listenAlong: deleteField() });
}

export function birlikteDinlemeIzle(arka: Arka, uid: string, f: (k: BirlikteDinleme | null) => void): () => void {
  return arka.belgeler.doc(`users/${uid}`).onSnapshot(
    (b) => f(birlikteDinlemeOku((b.data() as Nesne | undefined)?.listenAlong, Date.now())),
    (e) => {
      console.warn('>>> [birlikte dinleme] kendi oturumum izlenemedi:', e);
      f(null);
    },
  );
}

export function dinleyicileriIzle(arka: Arka, evSahibi: string, f: (d: Dinleyici[]) => void): () => void {
  return arka.belgeler
    .collection('users')
    .where('listenAlong.hostUid', '==', evSahibi)
    .onSnapshot(
      (s) => f(dinleyiciListesi(s.docs.map((d) => ({ id: d.id, data: d.data() as Nesne | undefined })), Date.now())),
      (e) => {
        console.warn('>>> [birlikte dinleme] dinleyiciler izlenemedi:', e);
        f([]);
      },
    );
}

export function evSahibiDurumuIzle(arka: Arka, evSahibi: string, f: (d: SpotifyDurumu | null) => void): () => void {
  return arka.belgeler.doc(`users/${evSahibi}`).onSnapshot(
    (b) => {
      const d = (b.data() as Nesne | undefined)?.spotifyStatus;
      f(d && typeof d === 'object' ? (d as SpotifyDurumu) : null);
    },
    (e) => {
      console.warn('>>> [birlikte dinleme] ev sahibinin durumu izlenemedi:', e);
      f(null);
    },
  );
}
