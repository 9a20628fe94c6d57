// The community record's roles and permission checks. The rank and permission arithmetic is
// the rule evaluator's own (arka/kurallar), so what a screen offers is what the server lets
// through; the shared rule table checks both on the same cases.
import {
  etkinIzinler as kuralIzinleri,
  islemYapabilir as kuralIslemi,
  rutbe as kuralRutbesi,
  toplulukSahibi,
  toplulukUyesi,
  toplulukYoneticisi,
  TUM_IZINLER,
} from '../arka/kurallar';

export { TUM_IZINLER, toplulukSahibi, toplulukUyesi, toplulukYoneticisi };

export interface Rol {
  id: string;
  name: string;
  color: string;
  position: number;
  permissions: number;
  memberIds: string[];
  hoist: boolean;
}

// The fields the checks read; the main screen's record and the full one both fit.
export interface IzinKaydi {
  ownerId: string;
  admins: readonly string[];
  members: readonly string[];
  roles?: readonly Rol[];
  davetAyari?: string;
}

export const IZIN = {
  VIEW_CHANNELS: 1,
  SEND_MESSAGES: 2,
  MANAGE_MESSAGES: 4,
  KICK_MEMBERS: 8,
  BAN_MEMBERS: 16,
  MUTE_MEMBERS: 32,
  DEAFEN_MEMBERS: 64,
  MOVE_MEMBERS: 128,
  MANAGE_NICKNAMES: 256,
  MANAGE_CHANNELS: 512,
  MANAGE_ROLES: 1024,
  MANAGE_SERVER: 2048,
  ADMINISTRATOR: 4096,
} as const;
export type IzinAdi = keyof typeof IZIN;
export const TEMEL_IZINLER = IZIN.VIEW_CHANNELS | IZIN.SEND_MESSAGES;

// In the role editor's order.
export const IZIN_TANIMLARI: { ad: IzinAdi; etiket: string; aciklama: string }[] = [
  { ad: 'VIEW_CHANNELS', etiket: 'Kanalları Görüntüle', aciklama: 'Topluluktaki kanalları görebilir.' },
  { ad: 'SEND_MESSAGES', etiket: 'Mesaj Gönder', aciklama: 'Yazı kanallarına mesaj yazabilir.' },
  { ad: 'MANAGE_MESSAGES', etiket: 'Mesajları Yönet', aciklama: 'Başkalarının mesajlarını silebilir.' },
  { ad: 'MANAGE_NICKNAMES', etiket: 'Takma Adları Yönet', aciklama: 'Üyelerin topluluktaki görünen adını değiştirebilir.' },
  { ad: 'MUTE_MEMBERS', etiket: 'Susturma', aciklama: 'Üyelerin mikrofonunu topluluk genelinde kapatabilir.' },
  { ad: 'DEAFEN_MEMBERS', etiket: 'Sağırlaştırma', aciklama: 'Üyelerin sesini topluluk genelinde kapatabilir.' },
  { ad: 'MOVE_MEMBERS', etiket: 'Sesten At / Taşı', aciklama: 'Üyeleri ses kanalından çıkarabilir.' },
  { ad: 'KICK_MEMBERS', etiket: 'Üye At', aciklama: 'Üyeleri topluluktan çıkarabilir (tekrar girebilirler).' },
  { ad: 'BAN_MEMBERS', etiket: 'Üye Yasakla', aciklama: 'Üyeleri kalıcı olarak topluluktan yasaklayabilir.' },
  { ad: 'MANAGE_CHANNELS', etiket: 'Kanalları Yönet', aciklama: 'Kanal açabilir, silebilir, yeniden adlandırabilir.' },
  { ad: 'MANAGE_ROLES', etiket: 'Rolleri Yönet', aciklama: 'Rol oluşturabilir ve üyelere rol verebilir.' },
  { ad: 'MANAGE_SERVER', etiket: 'Topluluğu Yönet', aciklama: 'Topluluk adı, görseli ve ayarlarını değiştirebilir.' },
  { ad: 'ADMINISTRATOR', etiket: 'Yönetici', aciklama: 'Tüm izinleri kapsar. Dikkatli ver.' },
];
export const izinEtiketi = (ad: IzinAdi) => IZIN_TANIMLARI.find((t) => t.ad === ad)!.etiket;

export const ROL_SINIRI = 8;
export const ROL_ADI_EN_COK = 32;
export const VARSAYILAN_ROL_RENGI = '#94a3b8';

export const sahipMi = (c: IzinKaydi | null, uid: string) => !!c && toplulukSahibi(c, uid);
export const yoneticiMi = (c: IzinKaydi | null, uid: string) => !!c && toplulukYoneticisi(c, uid);
export const uyeMi = (c: IzinKaydi | null, uid: string) => !!c && toplulukUyesi(c, uid);

export function uyeRolleri(c: IzinKaydi | null, uid: string): Rol[] {
  if (!c || !uid || !c.roles) return [];
  return c.roles.filter((r) => r.memberIds.includes(uid)).sort((a, b) => b.position - a.position);
}
export const rutbe = (c: IzinKaydi | null, uid: string): number => (c ? kuralRutbesi(c, uid) : -1);
export const etkinIzinler = (c: IzinKaydi | null, uid: string): number => (c && uid ? kuralIzinleri(c, uid) : 0);
export const izinVar = (c: IzinKaydi | null, uid: string, bit: number) => (etkinIzinler(c, uid) & bit) !== 0;
export const islemYapabilir = (c: IzinKaydi | null, aktor: string, hedef: string) => !!c && kuralIslemi(c, aktor, hedef);

export function rolVerebilir(c: IzinKaydi | null, aktor: string, hedef: string): boolean {
  if (!c || !yoneticiMi(c, aktor) || !uyeMi(c, hedef)) return false;
  return aktor === hedef || islemYapabilir(c, aktor, hedef);
}

const rastgele36 = (n: number) =>
  Array.from(crypto.getRandomValues(new Uint8Array(n)), (b) => (b % 36).toString(36)).join('');

export function yeniRol(ad: string, position: number, simdi = Date.now()): Rol {
  return { id: `role-${simdi}-${rastgele36(5)}`, name: ad, color: VARSAYILAN_ROL_RENGI, position, permissions: TEMEL_IZINLER, memberIds: [], hoist: false };
}

export const rolSiralariniYenile = (roller: readonly Rol[]): Rol[] => roller.map((r, i) => ({ ...r, position: roller.length - i }));

export function rolleriDogrula(roller: readonly Rol[]): string | null {
  for (const r of roller) {
    const ad = r.name.trim();
    if (!ad) return 'Rol adı boş olamaz.';
    if ([...ad].length > ROL_ADI_EN_COK) return `Rol adı en fazla 32 karakter olabilir: "${[...ad].slice(0, 12).join('')}…"`;
  }
  return null;
}

export function izinliler(c: IzinKaydi): string[] {
  return [...new Set([c.ownerId, ...c.members, ...c.admins].filter(Boolean))];
}

const YOL_ETIKETLERI: Record<string, string> = {
  kesfet: "Keşfet'ten",
  davet: 'Davet bağlantısıyla',
  kod: 'Katılma koduyla',
  kisisel: 'Kişisel davetle',
};
export const katilmaYoluEtiketi = (yol: string) => YOL_ETIKETLERI[yol] ?? '';

// Member actions and the permission each one needs.
// Voice moves and the message delete go through the server's gateway routes, which make
// the same checks.
export type UyeIslemi = 'takmaAd' | 'sustur' | 'sagirlastir' | 'at' | 'yasakla' | 'yonetici' | 'tasi' | 'sestenAt' | 'mesajlariSil';
const ISLEM_IZNI: Record<Exclude<UyeIslemi, 'yonetici'>, IzinAdi> = {
  takmaAd: 'MANAGE_NICKNAMES',
  sustur: 'MUTE_MEMBERS',
  sagirlastir: 'DEAFEN_MEMBERS',
  at: 'KICK_MEMBERS',
  yasakla: 'BAN_MEMBERS',
  tasi: 'MOVE_MEMBERS',
  sestenAt: 'MOVE_MEMBERS',
  mesajlariSil: 'MANAGE_MESSAGES',
};
export const YUKSEK_YETKI = 'Bu kullanıcı senden yüksek ya da eşit yetkide; işlem yapılamaz.';

// null when the actor may do it, else the refusal the screens show.
export function uyeIslemiReddi(c: IzinKaydi | null, aktor: string, islem: UyeIslemi, hedef: string): string | null {
  if (islem === 'yonetici') {
    if (!yoneticiMi(c, aktor)) return 'Bu işlem için yönetici yetkisine sahip olmalısınız!';
  } else if (!izinVar(c, aktor, IZIN[ISLEM_IZNI[islem]])) return `Bu işlem için yetkin yok: ${izinEtiketi(ISLEM_IZNI[islem])}`;
  return islemYapabilir(c, aktor, hedef) ? null : YUKSEK_YETKI;
}

// Community-level operations: who the settings dialog offers them to.
export type ToplulukIslemi = 'ayarlar' | 'kanallar' | 'roller' | 'sil' | 'ayril' | 'davet';
export function toplulukIslemiReddi(c: IzinKaydi | null, uid: string, islem: ToplulukIslemi): string | null {
  switch (islem) {
    case 'ayarlar':
      return yoneticiMi(c, uid) || izinVar(c, uid, IZIN.MANAGE_SERVER) ? null : 'Bu işlem için yönetici yetkisine sahip olmalısınız!';
    case 'kanallar':
      return izinVar(c, uid, IZIN.MANAGE_CHANNELS) ? null : `Bu işlem için yetkin yok: ${izinEtiketi('MANAGE_CHANNELS')}`;
    case 'roller':
      return yoneticiMi(c, uid) ? null : 'Rolleri yonetme yetkin yok';
    case 'sil':
      return sahipMi(c, uid) ? null : 'Sadece topluluk kurucusu topluluğu silebilir!';
    case 'ayril':
      if (sahipMi(c, uid)) return 'Topluluk sahibi topluluktan ayrılamaz. Topluluğu silmelisiniz!';
      return uyeMi(c, uid) ? null : 'Topluluktan ayrılırken hata oluştu.';
    case 'davet':
      if (davetEdebilir(c, uid)) return null;
      return c?.davetAyari === 'kapali' ? 'Bu toplulukta davetler kapalı.' : 'Bu toplulukta yalnızca yöneticiler davet gönderebiliyor.';
  }
}

export function davetAyariOku(v: unknown): 'herkes' | 'yoneticiler' | 'kapali' {
  return v === 'kapali' || v === 'yoneticiler' ? v : 'herkes';
}

export function davetEdebilir(c: IzinKaydi | null, uid: string): boolean {
  if (!c) return false;
  const ayar = davetAyariOku(c.davetAyari);
  if (ayar === 'kapali') return false;
  if (yoneticiMi(c, uid)) return true;
  return ayar === 'herkes' && uyeMi(c, uid);
}
