// Invitation entries of the main screen: copying an invite link from a community menu, and
// joining through an invitation that arrives as the `davet` address parameter or the
// "quvana-davet" window event.
import { useEffect, useRef } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { panoyaKopyala } from '../ana/kanallar';
import { davetBulYaDaOlustur, davetLinki, izinHatasi, metinleKatil, type KatilmaSonucu } from './davetler';

// The toasts and navigation after a join attempt; shared by every join entry.
export function useKatilmaSonucu() {
  const { toplulukAc } = useAnaEkran();
  return (s: KatilmaSonucu | null): boolean => {
    if (!s) return false;
    if (s.tur === 'hata') {
      toast.error(s.mesaj);
      return false;
    }
    toplulukAc(s.toplulukId);
    if (s.tur === 'katildi') toast.success(`"${s.ad}" topluluğuna katıldınız!`);
    return true;
  };
}

export const BEKLEYEN_DAVET = 'quvana_bekleyen_davet';

export function useDavetKopyala(): (cid: string) => Promise<void> {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  return async (cid) => {
    try {
      const d = await davetBulYaDaOlustur(arka, cid, uid);
      await panoyaKopyala(davetLinki(d.kod), 'Davet bağlantısı kopyalandı');
    } catch (e) {
      toast.error(izinHatasi(e) ? 'Bu toplulukta davet oluşturma iznin yok.' : 'Davet bağlantısı oluşturulamadı.');
    }
  };
}

export function useDavetGirisleri(): void {
  const { arka } = useUygulama();
  const { uid, topluluklar } = useAnaEkran();
  const sonuc = useKatilmaSonucu();
  const katil = async (metin: string) =>
    sonuc(await metinleKatil(arka, uid, metin, (cid) => topluluklar.find((c) => c.id === cid)?.name ?? null));
  const katilRef = useRef(katil);
  katilRef.current = katil;
  useEffect(() => {
    const adres = new URL(window.location.href);
    const p = adres.searchParams.get('davet');
    if (p) {
      adres.searchParams.delete('davet');
      window.history.replaceState(null, '', adres.toString());
    }
    const bekleyen = p ?? sessionStorage.getItem(BEKLEYEN_DAVET);
    sessionStorage.removeItem(BEKLEYEN_DAVET);
    if (bekleyen) void katilRef.current(bekleyen);
    const olay = (e: Event) => {
      const d = (e as CustomEvent<unknown>).detail;
      if (typeof d === 'string') void katilRef.current(d);
    };
    window.addEventListener('quvana-davet', olay);
    return () => window.removeEventListener('quvana-davet', olay);
    // once per main screen: the address is read at start
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}

// Mounted once inside the main screen.
export function DavetGirisleri(): null {
  useDavetGirisleri();
  return null;
}
