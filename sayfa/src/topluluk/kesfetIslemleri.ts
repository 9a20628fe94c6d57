// The discover list's decisions, taken by a global administrator from the administration
// panel, with the note to the community's owner; and taking a community off the list.
import { toast } from 'sonner';
import type { Arka } from '../arka';
import { bildirimYaz } from '../ana/bildirimMerkezi';

export function kesfetBildirimi(karar: 'approved' | 'rejected', ad: string, sebep: string) {
  return karar === 'approved'
    ? { kind: 'discover-approved', title: 'Keşfet başvurun onaylandı', body: `"${ad || 'Topluluğun'}" artık keşfette yayında.` }
    : { kind: 'discover-rejected', title: 'Keşfet başvurun reddedildi', body: sebep.trim() || 'Sebep belirtilmedi. Eksikleri giderip tekrar başvurabilirsin.' };
}

export async function kesfetKarari(
  arka: Arka,
  ben: string,
  c: { id: string; name: string; ownerId: string },
  karar: 'approved' | 'rejected',
  sebep = '',
): Promise<boolean> {
  try {
    const simdi = Date.now();
    await arka.belgeler.doc(`communities/${c.id}`).update({ discoverStatus: karar, discoverReason: karar === 'approved' ? '' : sebep.trim(), discoverDecidedAt: simdi });
    toast.success(karar === 'approved' ? 'Topluluk keşfete alındı.' : 'Başvuru reddedildi.');
    await bildirimYaz(arka.db, c.ownerId, { refId: c.id, gonderenId: ben, ...kesfetBildirimi(karar, c.name, sebep) });
    return true;
  } catch (e) {
    console.error('>>> [kesfet] karar yazilamadi:', e);
    toast.error('İşlem kaydedilemedi.');
    return false;
  }
}

export async function kesfettenCikar(arka: Arka, cid: string): Promise<boolean> {
  try {
    await arka.belgeler.doc(`communities/${cid}`).update({ discoverStatus: 'none' });
    toast.success('Topluluk keşfetten çıkarıldı.');
    return true;
  } catch {
    toast.error('İşlem kaydedilemedi.');
    return false;
  }
}
