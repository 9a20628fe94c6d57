// Writes to a community document: creation, settings, roles and the member actions. Each
// builder returns the field changes; the screens check the permission first
// (izinler.ts) and the server's rules check them again.
import { ArkaHatasi, arrayRemove, arrayUnion, belgeIslemi, deleteField, type Alanlar, type Arka, type Belgeler } from '../arka';
import { rolSiralariniYenile, yoneticiMi, type Rol } from '../ana/izinler';
import type { ToplulukBelgesi } from './kayit';

export const RENKLER = [
  'from-purple-500 to-indigo-600',
  'from-cyan-500 to-blue-600',
  'from-red-500 to-primary/90',
  'from-emerald-500 to-teal-700',
  'from-pink-500 to-rose-700',
];

export function kisaAd(ad: string): string {
  const s = ad.trim().split(/\s+/).filter(Boolean).slice(0, 3).map((w) => [...w][0]).join('').toLocaleUpperCase('tr');
  return s || 'NEW';
}

export function yeniTopluluk(uid: string, form: { ad: string; amac: string; tarz: string }, simdi = Date.now(), rastgele = Math.random): Alanlar & { id: string } {
  const id = `custom-${simdi}`;
  return {
    id,
    name: form.ad.trim(),
    shortName: kisaAd(form.ad),
    color: RENKLER[Math.floor(rastgele() * RENKLER.length) % RENKLER.length],
    ownerId: uid,
    purpose: form.amac.trim(),
    type: form.tarz,
    channels: [
      { id: `${id}-chat`, name: 'genel-sohbet', type: 'text' },
      { id: `${id}-jam`, name: 'Jam Odası', type: 'voice' },
    ],
    members: [uid],
    admins: [uid],
    isDiscoverable: false,
    memberCount: 1,
  };
}

export async function toplulukOlustur(arka: Arka, uid: string, form: { ad: string; amac: string; tarz: string }): Promise<{ id: string; ad: string } | string> {
  if (!form.ad.trim()) return 'Topluluk ismi boş bırakılamaz!';
  const c = yeniTopluluk(uid, form);
  try {
    await arka.belgeler.doc(`communities/${c.id}`).set(c);
    return { id: c.id, ad: c.name as string };
  } catch (e) {
    const m = (e as { code?: string; message?: string })?.code === 'PERMISSION_DENIED'
      ? 'İzin reddedildi — sunucu kurallarını kontrol edin.'
      : (e as Error)?.message || 'Bilinmeyen hata';
    return `Sunucu oluşturulurken hata: ${m}`;
  }
}

// Member actions: the field changes for each (toggles read the current lists).
export function uyeYazisi(c: ToplulukBelgesi, islem: 'yonetici' | 'sustur' | 'sagirlastir' | 'at' | 'yasakla' | 'takmaAd', hedef: string, ek: { ad?: string; takmaAd?: string; kullaniciAdi?: string; avatar?: string } = {}): Alanlar {
  const kalan = () => c.members.filter((m) => m !== hedef).length;
  switch (islem) {
    case 'yonetici':
      return { admins: yoneticiMi(c, hedef) ? arrayRemove(hedef) : arrayUnion(hedef) };
    case 'sustur':
      return { serverMuted: c.serverMuted.includes(hedef) ? arrayRemove(hedef) : arrayUnion(hedef) };
    case 'sagirlastir':
      return { serverDeafened: c.serverDeafened.includes(hedef) ? arrayRemove(hedef) : arrayUnion(hedef) };
    case 'at':
      return { members: arrayRemove(hedef), memberCount: kalan(), ...(c.admins.includes(hedef) ? { admins: arrayRemove(hedef) } : {}) };
    case 'yasakla':
      return {
        members: arrayRemove(hedef),
        memberCount: kalan(),
        ...(c.admins.includes(hedef) ? { admins: arrayRemove(hedef) } : {}),
        [`bannedUsers.${hedef}`]: { name: ek.ad ?? '', username: ek.kullaniciAdi ?? '', avatar: ek.avatar ?? '', bannedAt: new Date().toISOString() },
      };
    case 'takmaAd': {
      const t = (ek.takmaAd ?? '').trim();
      return { [`nicknames.${hedef}`]: t ? t : deleteField() };
    }
  }
}

export const UYE_ISLEM_METINLERI = {
  yonetici: (ad: string, oldu: boolean) => (oldu ? `@${ad} yönetici yapıldı.` : `@${ad} artık yönetici değil.`),
  sustur: (ad: string, oldu: boolean) => (oldu ? `@${ad} toplulukta susturuldu.` : `@${ad} susturması kaldırıldı.`),
  sagirlastir: (ad: string, oldu: boolean) => (oldu ? `@${ad} toplulukta sağırlaştırıldı.` : `@${ad} sağırlaştırması kaldırıldı.`),
  at: (ad: string) => `@${ad} topluluktan çıkarıldı.`,
  yasakla: (ad: string) => `@${ad} topluluktan yasaklandı.`,
  takmaAd: (_ad: string, oldu: boolean) => (oldu ? 'Takma ad güncellendi.' : 'Takma ad sıfırlandı.'),
};
export const UYE_ISLEM_HATALARI = {
  yonetici: 'Yetki güncellenemedi.',
  sustur: 'İşlem başarısız: ',
  sagirlastir: 'İşlem başarısız: ',
  at: 'Üye çıkarılamadı: ',
  yasakla: 'Yasaklanamadı: ',
  takmaAd: 'Takma ad değiştirilemedi: ',
};

// A role membership change over the current roles; the errors are the screen's texts.
export function rolUyeligi(roller: readonly Rol[] | null, uid: string, rolId: string, ver: boolean): Rol[] | string {
  if (!roller) return 'Topluluk bulunamadı';
  if (!roller.some((r) => r.id === rolId)) return 'Rol artık yok';
  return roller.map((r) => {
    if (r.id !== rolId) return r;
    const m = r.memberIds.filter((x) => x !== uid);
    return { ...r, memberIds: ver ? [...m, uid] : m };
  });
}

// The same change written conditionally, over the roles as stored when it lands, so a role
// given or edited by someone else meanwhile is not undone. Throws the screen's text.
export async function rolUyeligiYaz(belgeler: Belgeler, toplulukId: string, uid: string, rolId: string, ver: boolean): Promise<void> {
  await belgeIslemi(belgeler.doc(`communities/${toplulukId}`), (d) => {
    const yeni = rolUyeligi(d ? ((d.roles as Rol[] | undefined) ?? []) : null, uid, rolId, ver);
    if (typeof yeni === 'string') throw new Error(yeni);
    return { roles: yeni };
  });
}

// The roles editor's save over the roles as stored now: what the editor changed since `taban`
// (the roles it began from) is applied field by field, a role's members as the ones it added
// and removed; roles and fields it left alone keep what others wrote meanwhile, and roles
// others added stay after the editor's. Positions follow the resulting order.
export function rolDuzenlemesi(taban: readonly Rol[], yerel: readonly Rol[], simdiki: readonly Rol[]): Rol[] {
  const ayni = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);
  const tabanda = new Map(taban.map((r) => [r.id, r]));
  const sonuc: Rol[] = [];
  for (const r of yerel) {
    const t = tabanda.get(r.id);
    const s = simdiki.find((x) => x.id === r.id);
    if (!t) sonuc.push(r);
    if (!t || !s) continue; // a role deleted meanwhile stays deleted
    const m: Rol = { ...s };
    for (const k of Object.keys(r) as (keyof Rol)[]) if (k !== 'memberIds' && !ayni(t[k], r[k])) Object.assign(m, { [k]: r[k] });
    const cikan = t.memberIds.filter((x) => !r.memberIds.includes(x));
    const giren = r.memberIds.filter((x) => !t.memberIds.includes(x));
    const uyeler = (s.memberIds ?? []).filter((x) => !cikan.includes(x));
    m.memberIds = [...uyeler, ...giren.filter((x) => !uyeler.includes(x))];
    sonuc.push(m);
  }
  const yerelde = new Set(yerel.map((r) => r.id));
  for (const s of simdiki) if (!tabanda.has(s.id) && !yerelde.has(s.id)) sonuc.push(s);
  return rolSiralariniYenile(sonuc);
}

// The roles editor's save, conditional over the roles as stored: a role given elsewhere meanwhile stays.
export async function rolleriKaydet(belgeler: Belgeler, toplulukId: string, taban: readonly Rol[], yerel: readonly Rol[]): Promise<void> {
  await belgeIslemi(belgeler.doc(`communities/${toplulukId}`), (d) => {
    if (!d) throw new ArkaHatasi('not-found');
    return { roles: rolDuzenlemesi(taban, yerel, Array.isArray(d.roles) ? (d.roles as Rol[]) : []) };
  });
}

// What keeps a community off the discover list; empty when it may apply.
export function kesfetEksikleri(c: { members: readonly string[]; purpose: string; name: string; avatar: string }): string[] {
  const e: string[] = [];
  if (c.members.length < 5) e.push(`En az 5 üye gerekiyor (şu an ${c.members.length}).`);
  const amac = [...c.purpose.trim()].length;
  if (amac < 20) e.push(`Açıklama / Amaç en az 20 karakter olmalı (şu an ${amac}).`);
  if (!c.name.trim()) e.push('Topluluk adı boş olamaz.');
  if (!c.avatar) e.push('Topluluk görseli yüklenmeli.');
  return e;
}

export const KESFET_DURUMLARI: Record<string, string> = {
  pending: 'Başvuru incelemede',
  approved: 'Keşfette yayında',
  rejected: 'Başvuru reddedildi',
};

// Applying to the discover list: the refusal or info to show, else null (write it).
export function kesfetBasvuruReddi(c: Parameters<typeof kesfetEksikleri>[0] & { discoverStatus: string }): { tur: 'bilgi' | 'hata'; metin: string } | null {
  if (c.discoverStatus === 'pending') return { tur: 'bilgi', metin: 'Başvurun zaten inceleniyor.' };
  if (c.discoverStatus === 'approved') return { tur: 'bilgi', metin: 'Bu topluluk zaten keşfette yayında.' };
  const e = kesfetEksikleri(c);
  return e.length ? { tur: 'hata', metin: `Başvuru yapılamadı: ${e.join(' ')}` } : null;
}
