// Live reads the sidebar and the carousel share.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { arrayRemove } from '../arka';
import { confirmDialog } from '../ortak/kit/onay';
import { useUygulama } from '../uygulama';
import type { Topluluk } from './anaDurumu';
import { useAnaEkran } from './baglam';
import { ayrilanKisiler, SesKisiAskisi, sesKisileri, type SesKisisi } from './kanallar';

// People in each of the given voice channels; undefined while a channel's first answer is due.
export function useSesKisileri(kanallar: string[]): Record<string, SesKisisi[] | undefined> {
  const { arka } = useUygulama();
  const [v, setV] = useState<Record<string, SesKisisi[] | undefined>>({});
  const anahtar = kanallar.join(',');
  useEffect(() => {
    setV({});
    const aski = new SesKisiAskisi();
    let zaman: ReturnType<typeof setTimeout> | null = null;
    const yay = () => {
      if (zaman) clearTimeout(zaman);
      const { kanallar: l, sonraki } = aski.listeler(Date.now());
      setV((o) => ({ ...o, ...l }));
      zaman = sonraki == null ? null : setTimeout(yay, Math.max(0, sonraki - Date.now()) + 10);
    };
    const kapat = anahtar
      .split(',')
      .filter(Boolean)
      .map((id) =>
        arka.db.ref(`rooms/${id}/voice_peers`).on(
          'value',
          (a) => {
            const ham = a.val();
            aski.guncelle(id, sesKisileri(ham), ayrilanKisiler(ham), Date.now());
            yay();
          },
          (e) => {
            console.error(`>>> Error listening to voice peers for channel [${id}]:`, e);
            aski.guncelle(id, [], new Set(), Date.now());
            yay();
          },
        ),
      );
    return () => {
      kapat.forEach((k) => k());
      if (zaman) clearTimeout(zaman);
    };
  }, [arka, anahtar]);
  return v;
}

// Display names of the given users, read once per list.
export function useUyeAdlari(uyeler: string[]): Record<string, string> {
  const { arka } = useUygulama();
  const [adlar, setAdlar] = useState<Record<string, string>>({});
  const anahtar = uyeler.join(',');
  useEffect(() => {
    let iptal = false;
    void Promise.all(
      anahtar.split(',').filter(Boolean).map(async (id) => {
        try {
          const d = (await arka.belgeler.doc(`users/${id}`).get()).data();
          return [id, String(d?.fullName || d?.username || 'Müzisyen')] as const;
        } catch {
          return [id, 'Müzisyen'] as const;
        }
      }),
    ).then((l) => !iptal && setAdlar(Object.fromEntries(l)));
    return () => {
      iptal = true;
    };
  }, [arka, anahtar]);
  return adlar;
}

// Leaving a community, from the sidebar's header menu or the carousel's community menu.
export function useToplulukAyril(): (c: Topluluk) => Promise<void> {
  const { arka } = useUygulama();
  const { uid, toplulukAc } = useAnaEkran();
  return async (c) => {
    if (c.ownerId === uid) {
      toast.error('Topluluk sahibi topluluktan ayrılamaz. Topluluğu silmelisiniz!');
      return;
    }
    const evet = await confirmDialog({
      baslik: 'Topluluktan Ayrıl',
      metin: `"${c.name}" topluluğundan ayrılmak istediğinize emin misiniz?`,
      onayMetni: 'Ayrıl',
      tehlikeli: true,
    });
    if (!evet) return;
    // home first, so the removal watch does not take the leave for a kick
    toplulukAc('home');
    try {
      const kalan = c.members.filter((m) => m !== uid).length;
      await arka.belgeler.doc(`communities/${c.id}`).update({ members: arrayRemove(uid), admins: arrayRemove(uid), memberCount: kalan });
      toast.success(`"${c.name}" topluluğundan ayrıldınız.`);
    } catch (e) {
      console.error('>>> [topluluk] ayrilinamadi:', e);
      toast.error('Topluluktan ayrılırken hata oluştu.');
    }
  };
}
