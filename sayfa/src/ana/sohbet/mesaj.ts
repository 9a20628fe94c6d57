// The message model shared by community text channels and direct conversations: the
// record as written and as read, the live window and its older pages, the pending-send
// table, the send rate limit, reactions, attachments and the list layout.
import { SUNUCU_ZAMANI } from '../../arka';
import { mentionNames, mentionsEveryone, mentionedIds, type Kisi } from '../../ortak/model/etiket';

export const SAYFA_BOYU = 30; // live window and page size
export const BEKLEME_SURESI_MS = 8000; // a pending send turns failed after this
export const BEKLEME_KONTROL_MS = 2000;
export const HIZ_PENCERESI_MS = 3000;
export const HIZ_SINIRI = 5; // sends within the window that lock the composer
export const GRUPLAMA_MS = 60_000;
export const ONIZLEME_SINIRI = 140;
export const SES_KANALI_AD_SINIRI = 40;
export const VARSAYILAN_YAZAR = 'Sen (Müzisyen)';
export const KAYIT_ARSIVI = 'h-shared-jams';

export type MesajTuru = 'text' | 'image' | 'video' | 'audio' | 'file' | 'call_log' | 'voice_invite' | string;
export type Tepkiler = Record<string, Record<string, string>>; // emoji -> uid -> display name

export interface SesKanaliIzi {
  id: string;
  ad: string;
}

export interface Mesaj {
  id: string;
  userId: string;
  userName: string;
  userAvatar: string;
  content: string;
  zaman: number; // ms
  type: MesajTuru;
  replyToId?: string;
  replyToUser?: string;
  replyToContent?: string;
  reactions: Tepkiler;
  editedAt?: number;
  sesKanali?: SesKanaliIzi;
  fileUrl?: string;
  fileSize?: number;
  voiceInvite?: Record<string, unknown>;
  serverInvite?: Record<string, unknown>;
  aramaKaydi?: Record<string, unknown>;
  sistem?: boolean;
}

const metin = (v: unknown): string => (typeof v === 'string' ? v : '');
const nesne = (v: unknown): v is Record<string, unknown> => v !== null && typeof v === 'object' && !Array.isArray(v);

function tepkilerOku(v: unknown): Tepkiler {
  const c: Tepkiler = {};
  if (!nesne(v)) return c;
  for (const [emoji, kisiler] of Object.entries(v)) {
    if (!nesne(kisiler)) continue;
    const k: Record<string, string> = {};
    for (const [uid, ad] of Object.entries(kisiler)) if (ad !== null && ad !== undefined) k[uid] = metin(ad) || uid;
    if (Object.keys(k).length) c[emoji] = k;
  }
  return c;
}

// Every field tolerated missing; a message without a time is taken as now.
export function mesajOku(id: string, v: unknown, simdi = Date.now()): Mesaj {
  const r = nesne(v) ? v : {};
  const m: Mesaj = {
    id,
    userId: metin(r.userId),
    userName: metin(r.userName),
    userAvatar: metin(r.userAvatar),
    content: metin(r.content) || metin(r.text),
    zaman: typeof r.timestamp === 'number' ? r.timestamp : simdi,
    type: metin(r.type) || 'text',
    reactions: tepkilerOku(r.reactions),
  };
  for (const a of ['replyToId', 'replyToUser', 'replyToContent', 'fileUrl'] as const) if (metin(r[a])) m[a] = metin(r[a]);
  if (typeof r.editedAt === 'number') m.editedAt = r.editedAt;
  if (typeof r.fileSize === 'number') m.fileSize = r.fileSize;
  const s = r.sesKanali;
  if (nesne(s) && typeof s.id === 'string' && metin(s.ad)) m.sesKanali = { id: s.id, ad: metin(s.ad).slice(0, SES_KANALI_AD_SINIRI) };
  if (nesne(r.voiceInvite)) m.voiceInvite = r.voiceInvite;
  if (nesne(r.serverInvite)) m.serverInvite = r.serverInvite;
  if (nesne(r.aramaKaydi) && typeof r.aramaKaydi.sonuc === 'string') m.aramaKaydi = r.aramaKaydi;
  if (r.sistem === true) m.sistem = true;
  return m;
}

// Time order; equal times keep key order (push keys are time-ordered).
export function siraliMesajlar(l: readonly Mesaj[]): Mesaj[] {
  return [...l].sort((a, b) => a.zaman - b.zaman || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
}

// A snapshot of the live window merged into the stored list: older pages stay, the window
// replaces the rest. An empty window drops every pushed message.
// `dolu`: the window reached its limit. One short of it holds every message there is, so a
// pushed message older than it is gone (deleted by someone else), not an older page.
export function pencereBirlestir(kayitli: readonly Mesaj[], pencere: readonly Mesaj[], dolu = true): Mesaj[] {
  if (!pencere.length) return kayitli.filter((m) => !m.id.startsWith('-'));
  const ids = new Set(pencere.map((m) => m.id));
  let enEski = pencere[0].id;
  for (const m of pencere) if (m.id < enEski) enEski = m.id;
  return siraliMesajlar([...kayitli.filter((m) => !ids.has(m.id) && m.id < enEski && (dolu || !m.id.startsWith('-'))), ...pencere]);
}

// An older page put in front; whether more pages may wait.
export function eskiSayfaEkle(kayitli: readonly Mesaj[], sayfa: readonly Mesaj[]): { liste: Mesaj[]; dahaVar: boolean } {
  const ids = new Set(kayitli.map((m) => m.id));
  return { liste: siraliMesajlar([...sayfa.filter((m) => !ids.has(m.id)), ...kayitli]), dahaVar: sayfa.length >= SAYFA_BOYU };
}

export function eskiYuklenebilir(ilkSayfaGeldi: boolean, gosterilen: number, dahaVar: boolean | undefined): boolean {
  return ilkSayfaGeldi && gosterilen >= SAYFA_BOYU && dahaVar !== false;
}

// --- sending -------------------------------------------------------------------------------

export interface Bekleyen {
  id: string;
  yol: string; // the messages path
  yuk: Record<string, unknown>;
  durum: 'bekliyor' | 'gonderilemedi';
  baslangic: number;
  deneme: number;
}
export type BekleyenTablosu = Readonly<Record<string, Bekleyen>>;

export function bekleyenEkle(t: BekleyenTablosu, id: string, yol: string, yuk: Record<string, unknown>, simdi: number): BekleyenTablosu {
  return { ...t, [id]: { id, yol, yuk, durum: 'bekliyor', baslangic: simdi, deneme: 1 } };
}
export function bekleyenBitti(t: BekleyenTablosu, id: string): BekleyenTablosu {
  if (!(id in t)) return t;
  const { [id]: _, ...kalan } = t;
  return kalan;
}
export function bekleyenBasarisiz(t: BekleyenTablosu, id: string): BekleyenTablosu {
  return id in t ? { ...t, [id]: { ...t[id], durum: 'gonderilemedi' } } : t;
}
// The 2 s sweep: pending entries older than the time-out turn failed.
export function bekleyenSuresiDoldu(t: BekleyenTablosu, simdi: number): BekleyenTablosu {
  let c: Record<string, Bekleyen> | null = null;
  for (const b of Object.values(t)) {
    if (b.durum === 'bekliyor' && simdi - b.baslangic > BEKLEME_SURESI_MS) {
      c ??= { ...t };
      c[b.id] = { ...b, durum: 'gonderilemedi' };
    }
  }
  return c ?? t;
}
export function yenidenDene(t: BekleyenTablosu, id: string, simdi: number): BekleyenTablosu {
  const b = t[id];
  return b ? { ...t, [id]: { ...b, durum: 'bekliyor', deneme: b.deneme + 1, baslangic: simdi } } : t;
}

// Adds now to the recent send times; exceeded when the limit is reached within the window.
export function hizSiniri(zamanlar: readonly number[], simdi: number): { zamanlar: number[]; asildi: boolean } {
  const z = [...zamanlar, simdi].filter((t) => simdi - t <= HIZ_PENCERESI_MS);
  return { zamanlar: z, asildi: z.length >= HIZ_SINIRI };
}

export interface Yazar {
  uid: string;
  fullName?: string | null;
  displayName?: string | null;
  avatar?: string | null;
}

export function yazarAdi(y: Yazar): string {
  return (y.fullName ?? '').trim() || (y.displayName ?? '').trim() || VARSAYILAN_YAZAR;
}
// Only web addresses of a sane length go into a record others read.
export function kayitAvatari(a: string | null | undefined): string {
  return a && /^https?:\/\//.test(a) && a.length <= 600 ? a : '';
}

export function metinKaydi(
  y: Yazar,
  content: string,
  o: { cevap?: Mesaj | null; sesKanali?: SesKanaliIzi | null } = {},
): Record<string, unknown> {
  const r: Record<string, unknown> = {
    userId: y.uid,
    userName: yazarAdi(y),
    userAvatar: kayitAvatari(y.avatar),
    content,
    timestamp: SUNUCU_ZAMANI,
    type: 'text',
  };
  if (o.cevap) {
    r.replyToId = o.cevap.id;
    r.replyToUser = o.cevap.userName;
    r.replyToContent = o.cevap.content;
  }
  if (o.sesKanali) r.sesKanali = { id: o.sesKanali.id, ad: (o.sesKanali.ad || 'Ses Kanalı').slice(0, SES_KANALI_AD_SINIRI) };
  return r;
}

export type EkTuru = 'image' | 'video' | 'audio' | 'file';

// The file's own type decides before its name, so an "audio/webm" voice note stays audio.
export function dosyaTuru(tur: string, ad: string, ipucu?: EkTuru): EkTuru {
  const a = ad.toLowerCase();
  if (tur.startsWith('image/')) return 'image';
  if (tur.startsWith('video/')) return 'video';
  if (tur.startsWith('audio/')) return 'audio';
  if (/\.(mp4|webm|mov|mkv|avi)$/.test(a)) return 'video';
  if (/\.(mp3|wav|ogg|flac|m4a|aac)$/.test(a)) return 'audio';
  return ipucu ?? 'file';
}

export function ekKaydi(y: Yazar, e: { ad: string; tur: EkTuru; url: string; boyut: number }): Record<string, unknown> {
  return {
    userId: y.uid,
    userName: yazarAdi(y),
    userAvatar: kayitAvatari(y.avatar),
    content: e.ad,
    timestamp: SUNUCU_ZAMANI,
    type: e.tur,
    fileUrl: e.url,
    fileSize: e.boyut,
  };
}

export function boyutMetni(bayt: number): string {
  return bayt < 1024 * 1024 ? `${(bayt / 1024).toFixed(1)} KB` : `${(bayt / (1024 * 1024)).toFixed(1)} MB`;
}

// The first recording format the browser supports; '' for its default.
export const KAYIT_BICIMLERI = ['audio/webm;codecs=opus', 'audio/webm', 'audio/mp4', 'audio/ogg;codecs=opus'];
export function kayitBicimi(destekler: (tur: string) => boolean): string {
  return KAYIT_BICIMLERI.find(destekler) ?? '';
}
export function kayitDosyaAdi(tur: string, simdi: number): string {
  const uzanti = tur.includes('mp4') ? 'm4a' : tur.includes('ogg') ? 'ogg' : 'webm';
  return `ses_kaydi_${simdi}.${uzanti}`;
}
export function sureMetni(sn: number): string {
  return `${Math.floor(sn / 60)}:${String(sn % 60).padStart(2, '0')}`;
}

// --- reactions -----------------------------------------------------------------------------

export const HIZLI_TEPKILER = ['👍', '🔥', '🎸', '🎵', '🎧'];
export const TEPKILER = ['👍', '❤️', '😂', '🔥', '👏', '😮', '😢', '🙏', '🎸', '🥁', '🎹', '🎤', '🎵', '🎧', '💯', '✅'];

// The write that toggles the user's reaction: remove it when present, else the name.
export function tepkiYazisi(yol: string, m: Pick<Mesaj, 'id' | 'reactions'>, emoji: string, uid: string, ad: string): { yol: string; deger: string | null } {
  const var_ = !!m.reactions[emoji]?.[uid];
  return { yol: `${yol}/${m.id}/reactions/${emoji}/${uid}`, deger: var_ ? null : ad };
}

// Applied locally at once so the bar answers before the listener does.
export function tepkiUygula(m: Mesaj, emoji: string, uid: string, ad: string | null): Mesaj {
  const kisiler = { ...(m.reactions[emoji] ?? {}) };
  if (ad === null) delete kisiler[uid];
  else kisiler[uid] = ad;
  const reactions = { ...m.reactions };
  if (Object.keys(kisiler).length) reactions[emoji] = kisiler;
  else delete reactions[emoji];
  return { ...m, reactions };
}

// --- mentions ------------------------------------------------------------------------------

// The everyone-tokens reach readers only when the writer may use them: in a community its
// owner, administrators and those with the message-management right; in a direct or group
// conversation, anybody in it.
export function etiketlerMi(text: string, kullaniciAdi: string | null | undefined, herkesGecerli: boolean): boolean {
  if (herkesGecerli && mentionsEveryone(text)) return true;
  return !!kullaniciAdi && mentionNames(text).includes(kullaniciAdi.toLowerCase());
}

export interface EtiketBildirimi {
  uid: string;
  kayit: Record<string, unknown>;
}

// Notifications for the members a channel message names (never the writer).
export function etiketBildirimleri(
  o: { text: string; uyeler: readonly Kisi[]; yazar: string; yazarAdi: string; topluluk: string; toplulukAdi?: string; kanalId: string; yer: string },
  simdi: number,
  kimlik: () => string,
): EtiketBildirimi[] {
  return mentionedIds(o.text, o.uyeler, o.yazar).map((uid) => {
    const id = kimlik();
    return {
      uid,
      kayit: {
        id,
        kind: 'etiket',
        title: `${o.yazarAdi} seni etiketledi`,
        body: `${o.toplulukAdi || 'Topluluk'} · ${o.yer}\n${o.text}`,
        at: simdi,
        refId: o.kanalId,
        communityId: o.topluluk,
        gonderenId: o.yazar,
      },
    };
  });
}

// --- list layout ---------------------------------------------------------------------------

export type ListeOgesi =
  | { tur: 'tarih'; anahtar: string; metin: string }
  | { tur: 'mesaj'; anahtar: string; m: Mesaj; grupta: boolean }
  | { tur: 'yoksayilan'; anahtar: string; yazar: string; sayi: number };

const gunAnahtari = (t: number) => {
  const d = new Date(t);
  return `${d.getFullYear()}-${d.getMonth()}-${d.getDate()}`;
};

export function tarihMetni(t: number, simdi: number): string {
  if (gunAnahtari(t) === gunAnahtari(simdi)) return 'Bugün';
  if (gunAnahtari(t) === gunAnahtari(simdi - 86_400_000)) return 'Dün';
  return new Date(t).toLocaleDateString('tr-TR', { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' });
}

// Date separators, author grouping and the collapsed runs of ignored authors.
export function listeDuzeni(
  mesajlar: readonly Mesaj[],
  simdi: number,
  o: { yoksayilan?: ReadonlySet<string>; gosterilen?: ReadonlySet<string> } = {},
): ListeOgesi[] {
  const c: ListeOgesi[] = [];
  let gun = '';
  let onceki: Mesaj | null = null;
  for (const m of mesajlar) {
    const g = gunAnahtari(m.zaman);
    if (g !== gun) {
      c.push({ tur: 'tarih', anahtar: 't' + g, metin: tarihMetni(m.zaman, simdi) });
      gun = g;
      onceki = null;
    }
    if (o.yoksayilan?.has(m.userId) && !o.gosterilen?.has(m.userId)) {
      const son = c[c.length - 1];
      if (son?.tur === 'yoksayilan' && son.yazar === m.userId) son.sayi++;
      else c.push({ tur: 'yoksayilan', anahtar: 'y' + m.id, yazar: m.userId, sayi: 1 });
      onceki = null;
      continue;
    }
    const grupta =
      !!onceki && onceki.userId === m.userId && m.zaman - onceki.zaman < GRUPLAMA_MS && !m.replyToId && onceki.type !== 'call_log';
    c.push({ tur: 'mesaj', anahtar: m.id, m, grupta });
    onceki = m;
  }
  return c;
}

export function yoksayilanMetni(sayi: number): string {
  return sayi === 1 ? 'Yok saydığın birinin mesajı' : `Yok saydığın birinin ${sayi} mesajı`;
}

// The direct-message list's preview of a conversation's newest message.
export function onizlemeMetni(m: Pick<Mesaj, 'type' | 'content'>): string {
  if (m.type === 'image') return 'Fotoğraf';
  if (m.type === 'audio') return 'Ses kaydı';
  if (m.type === 'call_log') return 'Sesli arama';
  const t = m.content.replace(/\s+/g, ' ').trim().slice(0, ONIZLEME_SINIRI);
  return t || 'Mesaj';
}

// What "Bildir" hands the report dialog for a message: its author and the message, quoted
// as text, or as "[type] name" for attachments and the like.
export function sikayetHedefi(m: Pick<Mesaj, 'id' | 'userId' | 'userName' | 'type' | 'content'>, yol: string) {
  return {
    kullaniciId: m.userId,
    kullaniciAd: m.userName,
    mesaj: { id: m.id, metin: m.type === 'text' ? m.content : `[${m.type}] ${m.content}`, yer: yol },
  };
}
