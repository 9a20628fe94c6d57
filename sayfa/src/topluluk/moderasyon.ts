// A moderator's voice moves, voice kicks and the delete of a member's recent messages. The
// writes go through the server's gateway routes (the tree rules let only its own user write
// `voice_moves/{uid}`, and only the author delete a message), which check the community's
// rights again.
import { toast } from 'sonner';
import type { Arka } from '../arka';
import { deleteChatMessage, moveVoiceMember, type SesEmriSonucu } from '../ortak/uzak/kapi';
import { confirmDialog } from '../ortak/kit';
import type { Kanal } from '../ana/anaDurumu';

export const TASIMA_TEKRAR_MS = 5000;
export const SILINECEK_EN_COK = 100;

// The same member sent to the same channel again within 5 s is one order.
export function tasimaBellegi(sureMs = TASIMA_TEKRAR_MS) {
  const son = new Map<string, number>();
  return (hedef: string, kanal: string, simdi: number): boolean => {
    const anahtar = `${hedef}\u0000${kanal}`;
    const once = son.get(anahtar);
    if (once !== undefined && simdi - once < sureMs) return false;
    son.set(anahtar, simdi);
    return true;
  };
}
const tasiyabilir = tasimaBellegi();

// The channels a member can be moved to (concert channels too: they are voice channels).
export const sesKanallari = (kanallar: readonly Kanal[]) => kanallar.filter((k) => k.type === 'voice');

const sebep = (s: SesEmriSonucu) =>
  s.tur === 'yetki' ? 'yetkin yok' : s.tur === 'yok' ? 'kişi ya da kanal bulunamadı' : 'sunucuya ulaşılamadı';

export async function sesKanalinaTasi(cid: string, hedef: string, ad: string, kanal: Kanal, simdi = Date.now()): Promise<void> {
  if (!tasiyabilir(hedef, kanal.id, simdi)) return;
  const s = await moveVoiceMember(cid, hedef, kanal.id);
  if (s.tur === 'tamam') return void toast.success(`@${ad} "${kanal.name}" kanalına taşınıyor.`);
  console.warn('>>> [tasima] emir yazilamadi:', s.tur);
  toast.error(`Kullanıcı taşınamadı: ${sebep(s)}`);
}

export async function sestenAt(cid: string, hedef: string, ad: string): Promise<void> {
  const s = await moveVoiceMember(cid, hedef);
  if (s.tur !== 'tamam') {
    console.warn('>>> [sesten-at] emir yazilamadi:', s.tur);
    return void toast.error(`Sesten atılamadı: ${sebep(s)}`);
  }
  if (s.cikarilan > 0) toast.success(`@${ad} ses kanalından çıkarıldı.`);
  else toast.info(`@${ad} şu anda bu topluluğun bir ses kanalında değil.`);
}

// Which of the channel's last messages are the member's; null when the channel has none.
export function uyeninMesajlari(mesajlar: readonly { id: string; userId: unknown }[], hedef: string): string[] | null {
  if (mesajlar.length === 0) return null;
  return mesajlar.filter((m) => m.userId === hedef).map((m) => m.id);
}

export async function mesajlariSil(arka: Arka, cid: string, kanal: string, hedef: string, ad: string): Promise<void> {
  const onay = await confirmDialog({
    baslik: 'Mesajlarını Sil',
    metin: `@${ad} kullanıcısının bu kanaldaki son ${SILINECEK_EN_COK} mesajı silinecek. Bu işlem geri alınamaz.`,
    onayMetni: 'Sil',
    tehlikeli: true,
  });
  if (!onay) return;
  try {
    const a = await arka.db.ref(`channels/${kanal}/messages`).orderByKey().limitToLast(SILINECEK_EN_COK).get();
    const liste: { id: string; userId: unknown }[] = [];
    a.forEach((m) => void liste.push({ id: m.key!, userId: (m.val() as { userId?: unknown } | null)?.userId }));
    const ids = uyeninMesajlari(liste, hedef);
    if (ids === null) return void toast.info('Silinecek mesaj yok.');
    if (ids.length === 0) return void toast.info('Bu kullanıcının bu kanalda mesajı yok.');
    let silinen = 0;
    for (const id of ids) {
      const s = await deleteChatMessage(cid, kanal, id);
      if (s === 'tamam') silinen++;
      else if (s !== 'yok') throw new Error(s === 'yetki' ? 'yetkin yok' : 'sunucuya ulaşılamadı');
    }
    toast.success(`${silinen} mesaj silindi.`);
  } catch (e) {
    toast.error(`Mesajlar silinemedi: ${(e as Error)?.message ?? String(e)}`);
  }
}
