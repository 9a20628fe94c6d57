// Starting and ending the music-service link: the shell listens for the redirect and
// exchanges the code; the page opens the authorisation page and stores what comes back.
import { toast } from 'sonner';
import type { Arka } from '../../arka';
import type { AyarDeposu } from '../../ortak/depo';
import type { KabukKoprusu } from '../../platform/kopru';
import {
  pkceOzeti,
  pkceRastgele,
  SPOTIFY_ANAHTARLARI,
  spotifyAyari,
  spotifyHataAciklamasi,
  spotifyJetonKaydet,
  spotifyJetonSil,
  spotifyKimligi,
  spotifyKimligiBul,
  spotifyKimligiGecerli,
  yetkiAdresi,
  type JetonYaniti,
  type SpotifyAyari,
} from './spotify';

export interface BaglantiOrtami {
  depo: AyarDeposu;
  kopru: KabukKoprusu | null;
  arka: Arka;
  uid: string | null;
  masaustu: boolean;
  ac: (adres: string) => Promise<void>;
  ayar?: SpotifyAyari;
}

const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

// The profile says linked; the old status stays otherwise.
export async function bagliYaz(arka: Arka, uid: string): Promise<void> {
  const b = await arka.belgeler.doc(`users/${uid}`).get();
  const eski = (b.data() as Record<string, unknown> | undefined)?.spotifyStatus;
  const eskiNesne = eski && typeof eski === 'object' ? (eski as Record<string, unknown>) : {};
  await arka.belgeler.doc(`users/${uid}`).set({ spotifyStatus: { ...eskiNesne, isConnected: true, updatedAt: Date.now() } }, { merge: true });
}

export async function spotifyBaglan(o: BaglantiOrtami): Promise<void> {
  const ayar = o.ayar ?? spotifyAyari();
  const istemci = spotifyKimligi(o.depo, ayar);
  if (!spotifyKimligiGecerli(istemci)) {
    toast.error('Spotify bağlantısı için kimlik yok', { description: 'Aşağıdaki adımlarla kendi Developer uygulamanı bağlayabilirsin.' });
    return;
  }
  if (!o.masaustu || !o.kopru) {
    toast.error('Spotify bağlantısı masaüstü uygulamasından kurulmalı.');
    return;
  }
  const kopru = o.kopru;
  try {
    const dogrulayici = pkceRastgele(32);
    const durum = pkceRastgele(16);
    const ozet = await pkceOzeti(dogrulayici);
    await kopru.invoke('start_spotify_oauth_server', { clientId: istemci, codeVerifier: dogrulayici, state: durum });
    const kapatlar: (() => void)[] = [];
    let bitti = false;
    const birak = () => {
      bitti = true;
      kapatlar.splice(0).forEach((k) => k());
    };
    const dinle = async (olay: string, f: (v: unknown) => void) => {
      const k = await kopru.listen(olay, (e) => {
        if (bitti) return;
        birak();
        f(e.payload);
      });
      if (bitti) k();
      else kapatlar.push(k);
    };
    await dinle('spotify-token-received', (y) => {
      if (!spotifyJetonKaydet(o.depo, y as JetonYaniti)) {
        toast.error('Spotify erişim jetonu alınamadı.');
        return;
      }
      o.depo.yaz(SPOTIFY_ANAHTARLARI.yeniGeldi, '1');
      toast.success('Spotify hesabı başarıyla bağlandı!');
      if (o.uid) void bagliYaz(o.arka, o.uid).catch((e) => console.error('Firestore spotifyStatus update error:', e));
    });
    await dinle('spotify-auth-error', (v) => {
      const hata = (v as { error?: unknown } | null)?.error;
      const mesaj = typeof hata === 'string' && hata ? hata : 'Bilinmeyen hata';
      console.error('>>> [spotify] yetkilendirme basarisiz:', mesaj);
      toast.error('Spotify bağlanamadı', { description: spotifyHataAciklamasi(mesaj), duration: 12_000 });
    });
    await o.ac(yetkiAdresi(ayar.yetki, { istemci, ozet, durum }));
    toast('Spotify giriş sayfası tarayıcınızda açıldı.');
  } catch (e) {
    console.error('>>> [spotify] baglanti baslatilamadi:', e);
    toast.error('Spotify bağlantısı başlatılamadı', { description: hataMetni(e) });
  }
}

export async function spotifyBaglantisiniKes(o: Pick<BaglantiOrtami, 'depo' | 'arka' | 'uid'>): Promise<void> {
  if (!o.uid) return;
  try {
    spotifyJetonSil(o.depo);
    await o.arka.belgeler.doc(`users/${o.uid}`).set({ spotifyStatus: null }, { merge: true });
    toast.success('Spotify bağlantısı kesildi.');
  } catch (e) {
    console.error('Disconnect error:', e);
    toast.error('Bağlantı kesilemedi.');
  }
}

// The field's text, or an id found inside it; false when it is not a valid id.
export function spotifyKimligiKaydet(depo: AyarDeposu, girdi: string, ayar?: SpotifyAyari): boolean {
  const aday = spotifyKimligiBul(girdi, ayar) ?? girdi.trim();
  if (!spotifyKimligiGecerli(aday)) {
    toast.error('Client ID 32 haneli olmalı', { description: "Spotify panelindeki Client ID'yi olduğu gibi yapıştır; Client Secret değil." });
    return false;
  }
  depo.yaz(SPOTIFY_ANAHTARLARI.istemci, aday);
  toast.success('Spotify Client ID kaydedildi.');
  return true;
}
