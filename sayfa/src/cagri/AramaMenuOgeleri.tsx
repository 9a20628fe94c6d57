// The person menu's call items: a direct call, and an invitation into the voice channel the
// user is in.
import { Phone, UserPlus } from 'lucide-react';
import { useAnaEkran } from '../ana/baglam';
import { MenuOgesi } from '../ana/BaglamMenusu';
import { mevcutOturum } from '../oda/sesOturumu';
import { aramaOdalari, useArama } from './aramaDeposu';

// Invites the person into the voice channel the user is in (or the selected community's);
// null while calls are not available.
export function useSeseDavet(): ((hesap: string) => void) | null {
  const a = useAnaEkran();
  const { y } = useArama();
  if (!y) return null;
  return (hesap) => {
    const d = mevcutOturum()?.durum;
    const oda = d?.isConnected && d.connectedRoomId && !aramaOdalari.has(d.connectedRoomId) ? d.connectedRoomId : null;
    const topluluk = (oda && a.topluluklar.find((t) => t.channels.some((k) => k.id === oda))) || a.topluluklar.find((t) => t.id === a.secili);
    const communityId = topluluk?.id ?? 'home';
    void y.kanalaDavetEt(hesap, {
      bagli: !!oda,
      channelId: oda ?? '',
      channelName: d?.channelName ?? '',
      communityId,
      toplulukAdi: topluluk?.name,
      uyeMi: topluluk ? topluluk.ownerId === hesap || topluluk.members.includes(hesap) : null,
    });
  };
}

export function AramaMenuOgeleri({ hesap, kapat }: { hesap: string; kapat(): void }) {
  const a = useAnaEkran();
  const { y } = useArama();
  const seseDavet = useSeseDavet();
  if (!y || !seseDavet) return null;
  const ara = () => {
    kapat();
    a.sohbetAc(hesap);
    void y.dogrudanAra(hesap);
  };
  const davet = () => {
    kapat();
    seseDavet(hesap);
  };
  return (
    <>
      <MenuOgesi simge={<Phone size={14} />} onClick={ara}>Sesli Ara</MenuOgesi>
      <MenuOgesi simge={<UserPlus size={14} />} onClick={davet}>Ses Kanalına Davet Et</MenuOgesi>
    </>
  );
}
