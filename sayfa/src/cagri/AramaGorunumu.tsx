// The call in a conversation: the call button of the header, the status chip with the call and
// chat switch, and the call tab (ringing in, calling out, or the room once connected).
import { useEffect, useState } from 'react';
import { useAnaEkran } from '../ana/baglam';
import { odaKimligi } from '../ana/sohbet/dmListesi';
import { mevcutOturum } from '../oda/sesOturumu';
import { grupAramasi, type Arama } from './arama';
import { useArama } from './aramaDeposu';
import { AramaDugmesi, AramaDurumCubugu, BagliArama, CalanArama } from './AramaEkrani';

export type AramaYonu = 'connected' | 'outgoing' | 'incoming';

export const aramaYonu = (a: Arama, uid: string): AramaYonu =>
  a.status === 'connected' ? 'connected' : a.callerId === uid ? 'outgoing' : 'incoming';

// The call of this conversation, when there is one.
export function useSohbetAramasi(es: string | null) {
  const { uid } = useAnaEkran();
  const { y, d } = useArama();
  const oda = es ? (es.startsWith('g') && es.includes('_') ? es : odaKimligi(uid, es)) : null;
  const arama = d.arama && d.arama.roomId === oda ? d.arama : null;
  return { y, d, oda, arama, yon: arama ? aramaYonu(arama, uid) : null };
}

// Header controls: "Sesli Ara" / "Grubu Ara", or during a call the chip, the switch and hang-up.
export function AramaBasligi({ es, grup, grupAdi }: { es: string; grup: string[] | null; grupAdi: string }) {
  const { y, d, oda, arama, yon } = useSohbetAramasi(es);
  const [baglandi, setBaglandi] = useState<number | null>(null);
  useEffect(() => setBaglandi(yon === 'connected' ? Date.now() : null), [yon]);
  if (!y || !oda) return null;
  if (!arama) {
    const ara = () => void (grup ? y.grupAra(es, grup, grupAdi) : y.dogrudanAra(es));
    return <AramaDugmesi grup={!!grup} pasif={!!d.arama} onAra={ara} />;
  }
  return (
    <AramaDurumCubugu durum={yon === 'connected' ? 'bagli' : yon === 'outgoing' ? 'ariyor' : 'gelen'} baglandi={baglandi}
      gorunum={d.sekme === 'chat' ? 'chat' : 'call'} onGorunum={(g) => y.sekmeSec(g)} onBitir={() => void y.bitir(arama.roomId)} />
  );
}

// The call tab: the ringing card, or the call's room once connected.
export function AramaSekmesi({ es, ad, avatar, altyazi }: { es: string; ad: string; avatar: string; altyazi: string }) {
  const { y, arama, yon } = useSohbetAramasi(es);
  const { profil } = useAnaEkran();
  if (!y || !arama || !yon) return null;
  if (yon === 'connected') {
    const oda = mevcutOturum();
    if (!oda) return null;
    return <BagliArama oda={oda} grup={grupAramasi(arama)} ben={{ ad: profil?.fullName || profil?.username || 'Sen', avatar: profil?.avatar ?? '' }}
      onBitir={() => void y.bitir(arama.roomId)} />;
  }
  return (
    <CalanArama yon={yon} ad={yon === 'incoming' ? arama.callerName || ad : ad} avatar={yon === 'incoming' ? arama.callerAvatar || avatar : avatar}
      grup={grupAramasi(arama)} altyazi={altyazi} onReddet={() => void y.bitir(arama.roomId)} onCevapla={() => void y.cevapla(arama.roomId)} />
  );
}

// The ringing card on its own (development screen).
export function CalanAramaKarti(p: { yon: 'incoming' | 'outgoing'; ad: string; avatar: string; altyazi: string; onReddet(): void; onCevapla(): void }) {
  return <CalanArama {...p} grup={false} />;
}
