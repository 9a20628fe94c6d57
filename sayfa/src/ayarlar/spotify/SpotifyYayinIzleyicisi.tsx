// Publishes the user's now-playing status while signed in, and marks the profile linked
// when a sign-in has just finished (also in another window, through the storage event).
import { useEffect } from 'react';
import { toast } from 'sonner';
import type { SpotifyDurumu } from './birlikteDinleme';
import { SPOTIFY_ANAHTARLARI, spotifyAyari, spotifyBagliMi, spotifyJetonSil, spotifyJetonTazele, spotifyJetonu, type TazelemeOrtami } from './spotify';
import { hostKind } from '../../platform/ortam';
import { useUygulama } from '../../uygulama';
import { SpotifyYayini, suAnCalan, yayinDongusuBaslat } from './spotifyYayini';

export function SpotifyYayinIzleyicisi({ uid }: { uid: string | null }) {
  const { arka, depo, kopru } = useUygulama();
  useEffect(() => {
    if (!uid) return;
    const belge = arka.belgeler.doc(`users/${uid}`);
    const durumOku = async (): Promise<SpotifyDurumu | null> => {
      const d = (await belge.get()).data() as Record<string, unknown> | undefined;
      return d?.spotifyStatus && typeof d.spotifyStatus === 'object' ? (d.spotifyStatus as SpotifyDurumu) : null;
    };
    const bagliIsaretle = async (zorla: boolean) => {
      const eski = await durumOku();
      if (zorla || !eski?.isConnected) await belge.set({ spotifyStatus: { ...(eski ?? {}), isConnected: true, updatedAt: Date.now() } }, { merge: true });
    };
    const yeniGeldiMi = () => {
      if (depo.oku(SPOTIFY_ANAHTARLARI.yeniGeldi) !== '1') return;
      depo.yaz(SPOTIFY_ANAHTARLARI.yeniGeldi, null);
      if (!depo.oku(SPOTIFY_ANAHTARLARI.erisim)) return;
      toast.success('Spotify hesabı başarıyla bağlandı!');
      void bagliIsaretle(true).catch((e) => console.error('Firestore spotifyStatus update error:', e));
    };
    yeniGeldiMi();
    if (spotifyBagliMi(depo)) void bagliIsaretle(false).catch((e) => console.error('Firestore spotifyStatus update error:', e));
    const depoOlayi = (e: StorageEvent) => {
      if (e.key === SPOTIFY_ANAHTARLARI.yeniGeldi) yeniGeldiMi();
    };
    window.addEventListener('storage', depoOlayi);

    const api = spotifyAyari().api;
    const t: TazelemeOrtami = {
      depo,
      web: hostKind === 'web' || !kopru,
      cagir: (k, a) => (kopru ? kopru.invoke(k, a) : Promise.reject('Kabuk koprusu yok')),
    };
    const dur = api
      ? yayinDongusuBaslat(
          new SpotifyYayini({
            jetonu: () => spotifyJetonu(t),
            tazele: () => spotifyJetonTazele(t),
            sor: (j) => suAnCalan(api, j),
            durumOku,
            durumYaz: (d) => belge.set({ spotifyStatus: d }, { merge: true }),
            calmiyorYaz: (simdi) => belge.update({ 'spotifyStatus.isPlaying': false, 'spotifyStatus.updatedAt': simdi }),
            jetonSil: () => spotifyJetonSil(depo),
            hata: (m, sure) => toast.error(m, sure ? { duration: sure } : undefined),
            simdi: Date.now,
          }),
        )
      : () => undefined;
    return () => {
      window.removeEventListener('storage', depoOlayi);
      dur();
    };
  }, [arka, depo, kopru, uid]);
  return null;
}
