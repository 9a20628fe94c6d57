// A decision on one project application, with the toast that says how it went (the board's
// card and the notification bell).
import { toast } from 'sonner';
import type { Arka } from '../arka';
import { basvuruKarari } from './projeIslemleri';
import type { KararGirdisi } from './projeler';

export async function karariBildir(arka: Arka, g: KararGirdisi, gunluk = '>>> [pano] karar verilemedi:'): Promise<boolean> {
  const ad = g.basvuranAdi || 'Başvuran';
  try {
    await basvuruKarari(arka, g);
    toast.success(g.karar === 'approved' ? `${ad} projeye eklendi.` : `${ad} reddedildi.`);
    return true;
  } catch (e) {
    console.log(gunluk, e);
    toast.error(`İşlem tamamlanamadı: ${e instanceof Error ? e.message : String(e)}`);
    return false;
  }
}
