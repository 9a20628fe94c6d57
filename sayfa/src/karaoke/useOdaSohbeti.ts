// The jam room's chat: the last hundred messages of the voice channel, and the writes
// (send, edit, delete, reactions, a pinned DAW project). Every failure is a short notice.
import { useCallback, useEffect, useState } from 'react';
import { toast } from 'sonner';
import { SUNUCU_ZAMANI } from '../arka';
import { useUygulama } from '../uygulama';
import { deleteChatMessage } from '../ortak/uzak/kapi';
import { tepkiYazisi } from '../ana/sohbet/mesaj';
import {
  ODA_SOHBET_SINIRI,
  YETKILI_SILME_METNI,
  duzenlemeMetni,
  odaMesajiOku,
  odaSohbetYolu,
  sabitlemeMetni,
  silmeYolu,
  type OdaMesaji,
} from '../oda/jamOdasi';

export interface SohbetKisisi {
  uid: string;
  ad: string;
  avatar: string;
}

export interface OdaSohbeti {
  mesajlar: OdaMesaji[];
  gonder(metin: string): Promise<boolean>;
  duzenle(m: OdaMesaji, metin: string): Promise<void>;
  sil(m: OdaMesaji): Promise<void>;
  tepki(m: OdaMesaji, emoji: string): Promise<void>;
  sabitle(ad: string, adres: string): Promise<void>;
  silebilir(m: OdaMesaji): boolean;
}

const hata = (metin: string, e: unknown) => {
  console.log(`>>> [oda sohbeti] ${metin}`, e);
  toast.error(metin);
};

export function useOdaSohbeti(topluluk: string | null, kanal: string | null, ben: SohbetKisisi, yonetici: boolean): OdaSohbeti {
  const { arka } = useUygulama();
  const [mesajlar, setMesajlar] = useState<OdaMesaji[]>([]);
  const yol = topluluk && kanal ? odaSohbetYolu(topluluk, kanal) : null;

  useEffect(() => {
    setMesajlar([]);
    if (!yol) return;
    return arka.db
      .ref(yol)
      .orderByKey()
      .limitToLast(ODA_SOHBET_SINIRI)
      .on(
        'value',
        (a) => {
          const l: OdaMesaji[] = [];
          const simdi = Date.now();
          a.forEach((c) => void l.push(odaMesajiOku(c.key!, c.val(), simdi)));
          setMesajlar(l.sort((x, y) => x.timestamp - y.timestamp));
        },
        (e) => {
          console.log('>>> [oda sohbeti] okunamadi:', e);
          setMesajlar([]);
        },
      );
  }, [arka, yol]);

  const yaz = useCallback(
    async (content: string): Promise<boolean> => {
      if (!yol) {
        toast.error('Sohbet için bir kanala bağlı olmalısın.');
        return false;
      }
      await arka.db.ref(yol).push({ userId: ben.uid, userName: ben.ad, userAvatar: ben.avatar, content, timestamp: SUNUCU_ZAMANI, type: 'text' }).tamam;
      return true;
    },
    [arka, yol, ben.uid, ben.ad, ben.avatar],
  );

  const gonder = useCallback(
    async (metin: string) => {
      const t = metin.trim();
      if (!t) return false;
      try {
        return await yaz(t);
      } catch (e) {
        hata('Mesaj gönderilemedi.', e);
        return false;
      }
    },
    [yaz],
  );

  const duzenle = useCallback(
    async (m: OdaMesaji, metin: string) => {
      const t = duzenlemeMetni(m.content, metin);
      if (!t || !yol) return;
      try {
        await arka.db.ref(`${yol}/${m.id}`).update({ content: t, editedAt: Date.now() });
      } catch (e) {
        hata('Mesaj düzenlenemedi.', e);
      }
    },
    [arka, yol],
  );

  const sil = useCallback(
    async (m: OdaMesaji) => {
      if (!yol || !topluluk || !kanal) return;
      const nasil = silmeYolu(m, ben.uid, yonetici);
      try {
        if (nasil === 'kendi') await arka.db.ref(`${yol}/${m.id}`).remove();
        else if (nasil === 'yetkili') {
          const metin = YETKILI_SILME_METNI[await deleteChatMessage(topluluk, kanal, m.id, 'ses')];
          if (metin) toast.error(metin);
        }
      } catch (e) {
        hata('Mesaj silinemedi.', e);
      }
    },
    [arka, yol, topluluk, kanal, ben.uid, yonetici],
  );

  const tepki = useCallback(
    async (m: OdaMesaji, emoji: string) => {
      if (!yol) return;
      const w = tepkiYazisi(yol, m, emoji, ben.uid, ben.ad);
      try {
        await arka.db.ref(w.yol).set(w.deger);
      } catch (e) {
        hata('Tepki verilemedi.', e);
      }
    },
    [arka, yol, ben.uid, ben.ad],
  );

  const sabitle = useCallback(
    async (ad: string, adres: string) => {
      if (!yol) {
        toast.error('Kanala sabitlemek için bir kanalda olmalısın.');
        return;
      }
      try {
        await yaz(sabitlemeMetni(ad, adres));
      } catch (e) {
        hata('Proje kanala yazılamadı.', e);
      }
    },
    [yol, yaz],
  );

  const silebilir = useCallback((m: OdaMesaji) => silmeYolu(m, ben.uid, yonetici) !== null, [ben.uid, yonetici]);

  return { mesajlar, gonder, duzenle, sil, tepki, sabitle, silebilir };
}
