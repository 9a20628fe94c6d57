// The main screen's file-sharing area: the view with the friend list and the invitation
// sender, which posts the code to each chosen friend as a direct message.
import { useCallback, useMemo } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../../uygulama';
import { useAnaEkran } from '../../ana/baglam';
import { useArkadasListesi } from '../../ana/arkadaslar';
import { dmGonder, useBen } from '../../ana/ArkadasDaveti';
import { P2PShareSection } from './P2PShareSection';

export const davetMetni = (dosyaAdi: string, kod: string) => `Sana "${dosyaAdi}" dosyasını göndermek istiyorum. P2P bağlantı kodu: ${kod}`;

export default function DosyaPaylasimiAlani() {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const ben = useBen();
  const { arkadaslar } = useArkadasListesi(arka, uid);
  const friends = useMemo(() => arkadaslar.map((a) => ({ id: a.id, name: a.name, avatar: a.avatar })), [arkadaslar]);
  const davet = useCallback(
    async (ids: string[], kod: string, dosyaAdi: string) => {
      try {
        for (const id of ids) await dmGonder(arka, ben, id, davetMetni(dosyaAdi, kod));
        toast.success(ids.length === 1 ? 'Davet gönderildi.' : `${ids.length} kişiye davet gönderildi.`);
      } catch (e) {
        console.log('>>> [p2p] davet gonderilemedi:', e);
        toast.error(`Davet gönderilemedi: ${(e as Error)?.message ?? String(e)}`);
      }
    },
    [arka, ben],
  );
  return <P2PShareSection friends={friends} onDavetGonder={davet} />;
}
