// The main screen's voice channel operations: join (ending a call first, leaving the current
// room, the listener flag), join with the checks of invitations and links, leave, go on stage,
// and the microphone through the listener guard.
import { useRef } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../uygulama';
import { hostKind } from '../platform/ortam';
import { odaKullanicisi, sesOturumu } from '../oda/sesOturumu';
import { useArama } from './aramaDeposu';
import { useAnaEkran } from '../ana/baglam';
import { sesDurumu } from '../ana/sesDurumu';
import {
  ASIO_DINLEYICI, VARSAYILAN_ODA, dinleyiciDurumu, dinleyiciUyarisi, katilimToplulugu, konserKanaliMi,
  kontrolluKatilimKarari, sahneMesaji,
} from '../ana/sesKatilimi';

export interface KatilimSecenekleri {
  dinleyici?: boolean;
  uyeOlmadan?: boolean;
}

export function useSesKatilimi() {
  const u = useUygulama();
  const a = useAnaEkran();
  const { y } = useArama();
  const r = useRef({ a, y });
  r.current = { a, y };
  const oda = () => sesOturumu(u, () => odaKullanicisi(r.current.a.uid, r.current.a.profil));

  const islemler = useRef({
    async katil(kanalId: string, ad: string, toplulukId: string, s: KatilimSecenekleri = {}): Promise<void> {
      const { a, y } = r.current;
      const roomId = kanalId || a.kanal || VARSAYILAN_ODA;
      const o = oda();
      const konser = konserKanaliMi(roomId, a.topluluklar);
      const cid = katilimToplulugu(toplulukId || a.secili, a.topluluklar, !!s.uyeOlmadan);
      const goster = () => {
        if (a.topluluklar.some((t) => t.id === cid)) {
          if (a.secili !== cid) a.toplulukAc(cid);
          a.kanalAc(roomId);
        } else a.gorunumAc('jam-room');
      };
      if (o.durum.isConnected && o.durum.connectedRoomId === roomId) {
        console.log('>>> Already connected to this voice room. Bypassing join/leave sequence.');
        goster();
        return;
      }
      if (s.dinleyici && hostKind === 'vst') {
        toast.error(ASIO_DINLEYICI[0], { description: ASIO_DINLEYICI[1] });
        return;
      }
      const cagri = y?.durum.izlenen ?? y?.durum.arama?.roomId;
      if (y && cagri) await y.bitir(cagri);
      if (o.durum.isConnected || o.durum.baglantiAsamasi) {
        console.log('>>> Auto-leaving previous room before joining new one...');
        await o.disconnect();
      }
      o.konserKanaliAyarla(konser);
      dinleyiciDurumu.ayarla(!!s.dinleyici);
      o.dinleyiciAyarla(!!s.dinleyici);
      goster();
      await o.connect(roomId, ad || roomId, cid);
    },

    async kontrolluKatil(kanalId: string, ad: string, toplulukId: string, dinleyici = false): Promise<void> {
      const { a } = r.current;
      const k = kontrolluKatilimKarari(kanalId, toplulukId, a.topluluklar, a.uid);
      if (k.tur === 'yok') return;
      if (k.tur === 'hata') {
        toast.error(k.mesaj, k.aciklama ? { description: k.aciklama } : undefined);
        return;
      }
      await islemler.current.katil(kanalId, ad, k.toplulukId, { dinleyici });
    },

    // The room's own leave: a call's room ends the call, a channel's is left.
    async ayril(): Promise<void> {
      const { y } = r.current;
      const o = oda();
      const id = o.durum.connectedRoomId;
      dinleyiciDurumu.ayarla(false);
      o.dinleyiciAyarla(false);
      if (y && id && (y.durum.izlenen === id || y.durum.arama?.roomId === id)) await y.bitir(id);
      else await o.disconnect();
    },

    sahneyeCik(): void {
      dinleyiciDurumu.ayarla(false);
      oda().dinleyiciAyarla(false);
      const [m, d] = sahneMesaji(sesDurumu.durum.sessiz);
      toast.success(m, { description: d });
    },

    // The microphone through the listener guard: a listener stays muted.
    sessizAyarla(sessiz: boolean): void {
      if (!sessiz && dinleyiciDurumu.oku()) {
        const o = oda();
        const [m, d] = dinleyiciUyarisi(konserKanaliMi(o.durum.connectedRoomId ?? '', r.current.a.topluluklar));
        toast.info(m, { description: d });
        return;
      }
      sesDurumu.sessizAyarla(sessiz);
    },
  });
  return islemler.current;
}
