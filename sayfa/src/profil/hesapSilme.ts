// Removing an account's data, one step at a time in a fixed order: each step fails alone
// and is reported by its label; communities the user owns block the whole run.
import { arrayRemove, type Arka } from '../arka';
import { KART_ADI_KALIBI, kartBelgeYolu } from '../ortak/uzak/kart';
import { gruptanAyril } from '../ana/sohbet/grupUyeligi';
import { yerelYaz } from '../ortak/depo';

export const ANLIK_KOKLER = [
  'status', 'presence', 'voice_invites', 'voice_moves', 'active_voice_sessions', 'notifications', 'recent_dms', 'ses_odasi',
] as const;

export const SILINMEYENLER = [
  'Kanallarda ve özel sohbetlerde yazdığınız mesajlar',
  'Ortak projelerde bıraktığınız ses dosyaları',
  'Başkalarının topluluklarındaki katkı ve yorum kayıtlarınız',
  'Başkalarına verdiğiniz hediye ve selfieler (onların dolabında durur)',
];

export const KULAK_GECMISI = 'quvana.kulak.gecmis.v1.';

type Kayit = Record<string, unknown>;
const dizi = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);

export interface SilmePlani {
  engeller: string[];
  topluluklar: { id: string; ad: string; uyeler: string[]; yoneticiler: string[] }[];
  gruplar: { id: string; siliniyor: boolean; uyeler: string[] }[];
}

// From the communities (by id) where the user is a member or an administrator, and their groups.
export function planKur(uid: string, topluluklar: [string, Kayit][], gruplar: [string, Kayit][]): SilmePlani {
  const p: SilmePlani = { engeller: [], topluluklar: [], gruplar: [] };
  for (const [id, c] of topluluklar) {
    const ad = typeof c.name === 'string' && c.name ? c.name : id;
    if (c.ownerId === uid) p.engeller.push(ad);
    else
      p.topluluklar.push({ id, ad, uyeler: dizi(c.members).filter((x) => x !== uid), yoneticiler: dizi(c.admins).filter((x) => x !== uid) });
  }
  for (const [id, g] of gruplar) {
    const uyeler = dizi(g.memberIds).filter((x) => x !== uid);
    p.gruplar.push({ id, siliniyor: uyeler.length === 0, uyeler });
  }
  return p;
}

export function engelMetni(p: SilmePlani): string | null {
  if (!p.engeller.length) return null;
  return `Şu toplulukların sahibisiniz: ${p.engeller.join(', ')}. Hesabınızı silmeden önce bunları başkasına devredin ya da silin. Aksi hâlde o topluluklardaki diğer kişilerin verileri de silinirdi.`;
}

export class SilmeEngeli extends Error {}

/** What the user is told once deletion ran: the sign-in account counts too, so a refused
 * account deletion (the backend wants a fresh sign-in) is never reported as done. */
export function silmeSonucu(hatalar: string[], hesapSilindi: boolean): { basarili: boolean; metin: string } {
  if (!hesapSilindi) {
    const ek = hatalar.length ? ` Ayrıca ${hatalar.length} kayıt kaldırılamadı.` : '';
    return {
      basarili: false,
      metin: `Verileriniz silindi ancak hesabınızın kendisi silinemedi: yeniden giriş yapıp silmeyi tekrar deneyin.${ek}`,
    };
  }
  if (!hatalar.length) return { basarili: true, metin: 'Hesabınız ve verileriniz silindi.' };
  return {
    basarili: false,
    metin: `Hesabınız silindi ancak ${hatalar.length} kayıt kaldırılamadı. Kalanlar için gizlilik başvurusu yapabilirsiniz.`,
  };
}

export async function silmePlaniKur(arka: Arka, uid: string): Promise<SilmePlani> {
  const b = arka.belgeler;
  const [uye, yonetici, grup] = await Promise.all([
    b.collection('communities').where('members', 'array-contains', uid).get(),
    b.collection('communities').where('admins', 'array-contains', uid).get(),
    b.collection('groups').where('memberIds', 'array-contains', uid).get(),
  ]);
  const topluluk = new Map<string, Kayit>();
  for (const d of [...uye.docs, ...yonetici.docs]) topluluk.set(d.id, (d.data() ?? {}) as Kayit);
  return planKur(uid, [...topluluk], grup.docs.map((d) => [d.id, (d.data() ?? {}) as Kayit]));
}

async function adim(etiket: string, hatalar: string[], is: () => Promise<unknown>): Promise<void> {
  try {
    await is();
  } catch (e) {
    console.error(`>>> [hesap-sil] ${etiket} basarisiz:`, e);
    hatalar.push(etiket);
  }
}

export async function hesabiSil(arka: Arka, uid: string, ilerleme: (m: string) => void = () => undefined): Promise<string[]> {
  const plan = await silmePlaniKur(arka, uid);
  if (plan.engeller.length) throw new SilmeEngeli(engelMetni(plan) ?? 'Hesap şu anda silinemiyor.');
  const b = arka.belgeler;
  const sil = (yol: string) => b.doc(yol).delete();
  const hatalar: string[] = [];

  ilerleme('Arkadaş listeleri temizleniyor…');
  await adim('arkadas listesi', hatalar, async () => {
    const s = await b.collection(`users/${uid}/friends`).get();
    await Promise.all(s.docs.flatMap((d) => [sil(`users/${uid}/friends/${d.id}`), sil(`users/${d.id}/friends/${uid}`)]));
  });

  ilerleme('İstekler ve davetler siliniyor…');
  for (const [koleksiyon, alan] of [
    ['friendRequests', 'senderId'],
    ['friendRequests', 'receiverId'],
    ['serverInvites', 'inviterId'],
    ['serverInvites', 'targetUserId'],
  ])
    await adim(`${koleksiyon}.${alan}`, hatalar, async () => {
      const s = await b.collection(koleksiyon).where(alan, '==', uid).get();
      await Promise.all(s.docs.map((d) => sil(`${koleksiyon}/${d.id}`)));
    });

  ilerleme('Topluluk üyelikleri kaldırılıyor…');
  for (const c of plan.topluluklar) {
    await adim(`topluluk ${c.ad}`, hatalar, () =>
      b.doc(`communities/${c.id}`).update({ members: arrayRemove(uid), admins: arrayRemove(uid), memberCount: c.uyeler.length }),
    );
    await adim(`${c.ad}/katilim`, hatalar, () => sil(`communities/${c.id}/katilimlar/${uid}`));
    // Contributions and comments in the community stay: the confirmation lists them as kept.
    await adim(`${c.ad}/daw`, hatalar, () =>
      Promise.all([arka.db.ref(`daw_ortak/${c.id}/katilimcilar/${uid}`).remove(), arka.db.ref(`daw_ortak/${c.id}/imlecler/${uid}`).remove()]),
    );
  }

  ilerleme('Grup sohbetlerinden çıkılıyor…');
  for (const g of plan.gruplar)
    await adim(`grup ${g.id}`, hatalar, () => gruptanAyril(b, g.id, uid));

  ilerleme('Anlık veriler siliniyor…');
  await Promise.all(ANLIK_KOKLER.map((k) => adim(`rtdb/${k}`, hatalar, () => arka.db.ref(`${k}/${uid}`).remove())));

  yerelYaz(KULAK_GECMISI + uid, null);

  await adim('hediyeler.alici', hatalar, async () => {
    const s = await b.collection('hediyeler').where('alici', '==', uid).get();
    await Promise.all(s.docs.map((d) => sil(`hediyeler/${d.id}`)));
  });
  await adim('web karti', hatalar, async () => {
    const ad = (await b.doc(`users/${uid}`).get()).data()?.kartAdi;
    if (typeof ad === 'string' && KART_ADI_KALIBI.test(ad)) await sil(kartBelgeYolu(ad));
  });

  ilerleme('Profil siliniyor…');
  await adim('ozel belge', hatalar, () => sil(`users/${uid}/ozel/hesap`));
  await adim('kisisel tercihler', hatalar, () => sil(`users/${uid}/ozel/tercihler`));
  await adim('kullanici belgesi', hatalar, () => sil(`users/${uid}`));
  return hatalar;
}
