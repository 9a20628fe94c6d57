// Channel edits of a community, shared by the sidebar and the community settings: each edit
// applies to the list as stored when it is written (not as the screen last saw it) and says how
// it went; nothing is written when there is nothing to do or it is not allowed.
import { toast } from 'sonner';
import { useUygulama } from '../uygulama';
import {
  AD_EN_COK, kanalGuncelle, kanallariDegistir, kanalSil, kanalTasi, silinemezMi, yeniKanal, yeniKategori, type BolumTuru, type Ham,
} from './kanallar';

// what an edit answers: the new list, or why nothing is written (`bilgi`: nothing to do, `hata`: not allowed)
type Sonuc = Ham[] | { bilgi: string } | { hata: string };

export function useKanalIslemleri(c: { id: string }) {
  const { arka } = useUygulama();
  const degistir = async (f: (l: Ham[]) => Sonuc, basari: string | null, hata: string): Promise<Ham[] | null> => {
    try {
      const yeni = await kanallariDegistir(arka.belgeler, c.id, f);
      if (!Array.isArray(yeni)) {
        if ('bilgi' in yeni) toast.info(yeni.bilgi);
        else toast.error(yeni.hata);
        return null;
      }
      if (basari) toast.success(basari);
      return yeni;
    } catch (e) {
      console.error('>>> [kanal] kaydedilemedi:', e);
      toast.error(hata);
      return null;
    }
  };
  return {
    async ekle(ad: string, tur: BolumTuru) {
      const k = yeniKanal(c.id, ad, tur);
      if (!k) return false;
      return !!(await degistir((l) => [...l, k], `"${String(k.name)}" kanalı oluşturuldu.`, 'Kanal oluşturulurken bir hata oluştu.'));
    },
    async kategoriEkle(ad: string) {
      const k = yeniKategori(c.id, ad);
      if (!k) {
        toast.error('Kategori adı boş olamaz.');
        return false;
      }
      return !!(await degistir((l) => [...l, k], `"${String(k.name)}" kategorisi oluşturuldu.`, 'Kategori oluşturulamadı.'));
    },
    async adlandir(id: string, ad: string) {
      const t = ad.trim().slice(0, AD_EN_COK);
      if (!t) {
        toast.error('Kanal adı boş olamaz.');
        return false;
      }
      return !!(await degistir((l) => kanalGuncelle(l, id, { name: t }), `Kanal adı "${t}" olarak değiştirildi.`, 'Kanal adı değiştirilemedi.'));
    },
    async guncelle(id: string, d: Record<string, unknown>) {
      return !!(await degistir((l) => kanalGuncelle(l, id, d), null, 'Kanal ayarı kaydedilemedi.'));
    },
    tasi: (id: string, yon: -1 | 1) =>
      degistir((l) => kanalTasi(l, id, yon) ?? { bilgi: yon < 0 ? 'Zaten en üstte.' : 'Zaten en altta.' }, null, 'Kanal taşınamadı.'),
    // A category goes at once (its channels stay); a channel after `onay`. Answers the new list.
    async sil(k: { id: string; name: string; type: string }, onay: () => Promise<boolean>): Promise<Ham[] | null> {
      if (k.type === 'category') return degistir((l) => kanalSil(l, k.id), 'Kategori kaldırıldı, kanallar duruyor.', 'Kategori kaldırılamadı.');
      if (!(await onay())) return null;
      return degistir(
        (l) => {
          const m = silinemezMi(l, k.id);
          return m ? { hata: m } : kanalSil(l, k.id);
        },
        `"${k.name}" kanalı silindi.`,
        'Kanal silinirken bir hata oluştu.',
      );
    },
  };
}
