// The older member actions of the dashboard's member list, with their own guards and texts:
// the admin toggle and kick for the owner, ban and unban for owner and administrators.
import { toast } from 'sonner';
import { deleteField, type Arka } from '../arka';
import { confirmDialog } from '../ortak/kit';
import { islemYapabilir, sahipMi, yoneticiMi } from '../ana/izinler';
import { uyeYazisi } from './islemler';
import type { ToplulukBelgesi } from './kayit';

export type SahipIslemi = 'yonetici' | 'at' | 'yasakla';

// null when the actor may do it, else the refusal.
export function sahipIslemiReddi(c: ToplulukBelgesi | null, aktor: string, islem: SahipIslemi, hedef: string): string | null {
  switch (islem) {
    case 'yonetici':
      return sahipMi(c, aktor) ? null : 'Sadece topluluk kurucusu yönetici atayabilir!';
    case 'at':
      if (!sahipMi(c, aktor)) return 'Sadece topluluk kurucusu üye çıkarabilir!';
      return sahipMi(c, hedef) ? 'Topluluk sahibini topluluktan çıkaramazsınız!' : null;
    case 'yasakla':
      if (!yoneticiMi(c, aktor)) return 'Sadece yöneticiler üye yasaklayabilir!';
      if (sahipMi(c, hedef)) return 'Topluluk sahibini yasaklayamazsınız!';
      return islemYapabilir(c, aktor, hedef) ? null : 'Bu kullanıcı senden yüksek ya da eşit yetkide; yasaklanamaz.';
  }
}

const SONUCLAR: Record<SahipIslemi, { tamam(c: ToplulukBelgesi, hedef: string): string; hata: string }> = {
  yonetici: { tamam: (c, h) => (c.admins.includes(h) ? 'Yöneticilik yetkisi kaldırıldı.' : 'Yönetici yetkisi verildi!'), hata: 'Yönetici güncellenirken hata oluştu.' },
  at: { tamam: () => 'Üye topluluktan çıkarıldı.', hata: 'Üye çıkarılırken hata oluştu.' },
  yasakla: { tamam: () => 'Kullanıcı topluluktan yasaklandı.', hata: 'Yasaklama işlemi sırasında hata oluştu.' },
};

export interface HedefKisi {
  name?: string;
  username?: string;
  avatar?: string;
}

// The guard, the kick's confirmation, the write and its toast; true when it was written.
export async function sahipIslemi(arka: Arka, c: ToplulukBelgesi, aktor: string, islem: SahipIslemi, hedef: string, kisi: HedefKisi = {}): Promise<boolean> {
  const red = sahipIslemiReddi(c, aktor, islem, hedef);
  if (red) return void toast.error(red), false;
  if (islem === 'at' && !(await confirmDialog({ baslik: 'Üyeyi Çıkar', metin: 'Bu üyeyi topluluktan çıkarmak istediğinize emin misiniz?', onayMetni: 'Çıkar', tehlikeli: true })))
    return false;
  try {
    const yazi = uyeYazisi(c, islem, hedef, { ad: kisi.name || 'Müzisyen', kullaniciAdi: kisi.username ?? '', avatar: kisi.avatar ?? '' });
    await arka.belgeler.doc(`communities/${c.id}`).update(yazi);
    toast.success(SONUCLAR[islem].tamam(c, hedef));
    return true;
  } catch {
    toast.error(SONUCLAR[islem].hata);
    return false;
  }
}

export async function yasagiKaldir(arka: Arka, c: ToplulukBelgesi, aktor: string, hedef: string): Promise<boolean> {
  if (!yoneticiMi(c, aktor)) return void toast.error('Sadece yöneticiler yasak kaldırabilir!'), false;
  try {
    await arka.belgeler.doc(`communities/${c.id}`).update({ [`bannedUsers.${hedef}`]: deleteField() });
    toast.success('Kullanıcının yasağı kaldırıldı.');
    return true;
  } catch {
    toast.error('Yasak kaldırılırken hata oluştu.');
    return false;
  }
}
