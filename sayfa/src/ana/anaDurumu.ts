// The main screen's rules as pure functions: which screen shows, the session callbacks'
// order, the community list, the selected channel's repair and the layout numbers.
import { visibleChannels, type Gorunurluk, type Izleyici } from '../ortak/model/gorunurluk';

// --- screen gates ---------------------------------------------------------------------

export interface KapiGirdisi {
  cevrimici: boolean;
  oturum: boolean;
  yasakVar: boolean;
  masaustuGiris: boolean; // the address carries the desktop sign-in parameters
  sozlesmeOnizleme: boolean; // ?sozlesme=onizleme
  dogrulamaGerekli: boolean;
  defterYukleniyor: boolean;
  defterKabulGerekli: boolean;
  inisModu: boolean;
  hizliKayit: boolean;
  acilisBitti: boolean;
}

export type Kapi =
  | 'cevrimdisi'
  | 'hesap-kilidi'
  | 'masaustu-giris'
  | 'sozlesme-onizleme'
  | 'dogrulama'
  | 'yukleniyor'
  | 'sozlesme'
  | 'hizli-kayit'
  | 'inis'
  | 'acilis'
  | 'giris'
  | 'ana';

// A signed-in, online session with nothing pending: the main layout.
export const ANA_KAPI: KapiGirdisi = {
  cevrimici: true,
  oturum: true,
  yasakVar: false,
  masaustuGiris: false,
  sozlesmeOnizleme: false,
  dogrulamaGerekli: false,
  defterYukleniyor: false,
  defterKabulGerekli: false,
  inisModu: false,
  hizliKayit: false,
  acilisBitti: true,
};

// Evaluated in this order; the first that applies is shown.
export function ekranKapisi(g: KapiGirdisi): Kapi {
  if (!g.cevrimici) return 'cevrimdisi';
  if (g.oturum && g.yasakVar) return 'hesap-kilidi';
  if (g.masaustuGiris) return 'masaustu-giris';
  if (!g.oturum && g.sozlesmeOnizleme) return 'sozlesme-onizleme';
  if (g.oturum && g.dogrulamaGerekli) return 'dogrulama';
  if (g.oturum && g.defterYukleniyor) return 'yukleniyor';
  if (g.oturum && g.defterKabulGerekli) return 'sozlesme';
  if (g.inisModu && g.hizliKayit) return 'hizli-kayit';
  if (g.inisModu) return 'inis';
  if (!g.acilisBitti) return 'acilis';
  if (!g.oturum) return 'giris';
  return 'ana';
}

// --- session callbacks ----------------------------------------------------------------

export { sonCagriSirasi } from '../ortak/model/sira';

// --- navigation -----------------------------------------------------------------------

export type Gorunum =
  | 'dashboard'
  | 'home'
  | 'dm'
  | 'profile'
  | 'jam-room'
  | 'projects'
  | 'kulak'
  | 'mesajlar'
  | 'p2p-share';

export const ARSIV_KANALI = 'h-shared-jams';

export type PanelTuru = 'sohbet' | 'arkadaslar' | 'diger';

export function panelTuru(gorunum: Gorunum, topluluk: string, kanal: string): PanelTuru {
  if (gorunum === 'dm') return 'sohbet';
  if (gorunum === 'dashboard') return 'arkadaslar';
  if (gorunum === 'home') return topluluk === 'home' && kanal !== ARSIV_KANALI ? 'arkadaslar' : 'sohbet';
  return 'diger';
}

export function mesajYolu(gorunum: Gorunum, benimId: string, es: string | null, kanal: string): string {
  if (gorunum === 'dm' && es) {
    const oda = es.includes('_') ? es : [benimId, es].sort().join('_');
    return `dms/${oda}`;
  }
  return `channels/${kanal}`;
}

// --- communities ----------------------------------------------------------------------

export interface Kanal {
  id: string;
  name: string;
  type: string; // "text", "voice" or "category"
  konser?: boolean; // a voice channel of concerts
  categoryId?: string | null;
  gorunurluk?: Gorunurluk | null;
}

export interface Topluluk {
  id: string;
  name: string;
  shortName: string;
  color: string;
  avatar: string;
  ownerId: string;
  purpose: string;
  type: string;
  channels: Kanal[];
  members: string[];
  admins: string[];
  bannedUsers: Record<string, unknown>;
  serverMuted: string[]; // muted and deafened by the community's moderators
  serverDeafened: string[];
  memberCount: number;
  isDiscoverable: boolean;
  discoverStatus: string;
  davetAyari: string;
}

export const LOBI_ADI = 'Quvana Lobisi';

const metin = (v: unknown): string => (typeof v === 'string' ? v : '');
const liste = <T>(v: unknown): T[] => (Array.isArray(v) ? (v as T[]) : []);

function kanalKaydi(v: unknown): Kanal | null {
  if (!v || typeof v !== 'object') return null;
  const k = v as Record<string, unknown>;
  const id = metin(k.id);
  if (!id) return null;
  const g = k.gorunurluk;
  return {
    id,
    name: metin(k.name),
    type: metin(k.type) || 'text',
    ...(k.konser === true ? { konser: true } : {}),
    categoryId: metin(k.categoryId) || null,
    gorunurluk: g && typeof g === 'object' ? (g as Gorunurluk) : null,
  };
}

// A community document as the screens read it; null for the lobby, which is not listed.
export function toplulukKaydi(id: string, v: Record<string, unknown>): Topluluk | null {
  if (v.name === LOBI_ADI) return null;
  const members = liste<string>(v.members).filter((m) => typeof m === 'string');
  const banned = v.bannedUsers;
  return {
    id,
    name: metin(v.name),
    shortName: metin(v.shortName),
    color: metin(v.color),
    avatar: metin(v.avatar),
    ownerId: metin(v.ownerId),
    purpose: metin(v.purpose),
    type: metin(v.type),
    channels: liste<unknown>(v.channels)
      .map(kanalKaydi)
      .filter((k): k is Kanal => k !== null),
    members,
    admins: liste<string>(v.admins).filter((m) => typeof m === 'string'),
    bannedUsers: banned && typeof banned === 'object' && !Array.isArray(banned) ? (banned as Record<string, unknown>) : {},
    serverMuted: liste<string>(v.serverMuted).filter((m) => typeof m === 'string'),
    serverDeafened: liste<string>(v.serverDeafened).filter((m) => typeof m === 'string'),
    memberCount: typeof v.memberCount === 'number' ? v.memberCount : members.length || 1,
    isDiscoverable: v.isDiscoverable === true,
    discoverStatus: metin(v.discoverStatus) || 'none',
    davetAyari: metin(v.davetAyari) || 'herkes',
  };
}

// Every community as the screens hold it: the user's own as their records, the rest as the
// server's public summaries (no members, roles, bans or private channels), marked banned where
// the user's own ban list names them. In the summaries' order; own records without a summary
// yet go last.
export function topluluklariBirlestir(
  kendi: readonly Topluluk[],
  ozetler: readonly Topluluk[],
  yasaklar: ReadonlySet<string>,
  uid: string,
): Topluluk[] {
  const tam = new Map(kendi.map((c) => [c.id, c]));
  const liste = ozetler.map((o) => tam.get(o.id) ?? (yasaklar.has(o.id) ? { ...o, bannedUsers: { [uid]: true } } : o));
  const gorulen = new Set(ozetler.map((o) => o.id));
  return [...liste, ...kendi.filter((c) => !gorulen.has(c.id))];
}

// The user's communities (owned or joined), in the stored order; ids not in it go last.
export function kullaniciTopluluklari(hepsi: readonly Topluluk[], uid: string, sira?: readonly string[] | null): Topluluk[] {
  const benim = hepsi.filter((c) => c.ownerId === uid || c.members.includes(uid));
  const yer = new Map((sira ?? []).map((id, i) => [id, i]));
  const konum = (c: Topluluk) => yer.get(c.id) ?? Number.MAX_SAFE_INTEGER;
  return benim
    .map((c, i) => ({ c, i }))
    .sort((a, b) => konum(a.c) - konum(b.c) || a.i - b.i)
    .map((x) => x.c);
}

// Moves one id to another's place; the order written to the profile.
export function siraTasi(sira: readonly string[], tasinan: string, hedef: string): string[] {
  const i = sira.indexOf(tasinan);
  const j = sira.indexOf(hedef);
  if (i < 0 || j < 0 || i === j) return [...sira];
  const yeni = sira.filter((id) => id !== tasinan);
  yeni.splice(j, 0, tasinan);
  return yeni;
}

export type Cikarilma = 'yasaklandi' | 'cikarildi' | null;

export function cikarilmaDurumu(c: Topluluk, uid: string): Cikarilma {
  if (uid in c.bannedUsers) return 'yasaklandi';
  if (c.ownerId !== uid && !c.members.includes(uid)) return 'cikarildi';
  return null;
}

export const CIKARILMA_METNI: Record<Exclude<Cikarilma, null>, string> = {
  yasaklandi: 'Bu topluluktan yasaklandınız.',
  cikarildi: 'Topluluktan çıkarıldınız.',
};

// --- selected channel repair ----------------------------------------------------------

export interface Onarim {
  kanal: string;
  gunluk: string | null; // console line, with the stale id after it
}

const yaziMi = (k: Kanal) => k.type === 'text';

export function izleyici(c: Topluluk, uid: string): Izleyici {
  return { id: uid, sahip: c.ownerId === uid, yonetici: c.ownerId === uid || c.admins.includes(uid) };
}

// null: the selection stands. Otherwise the channel to select ("" for none).
export function kanalOnarimi(c: Topluluk | null, uid: string, kanal: string, gorunum: Gorunum): Onarim | null {
  if (!c) return null;
  const gorunen = visibleChannels(c.channels, izleyici(c, uid));
  const secili = kanal ? c.channels.find((k) => k.id === kanal) : undefined;
  if (!secili) {
    if (gorunum !== 'home') return null;
    const yazi = gorunen.filter(yaziMi);
    const genel = yazi.find((k) => /genel/i.test(k.name)) ?? yazi[0];
    const yeni = genel?.id ?? '';
    if (yeni === kanal) return null;
    return {
      kanal: yeni,
      gunluk: kanal ? '>>> [kanal] secili kanal toplulukta yok, genel sohbete geciliyor:' : null,
    };
  }
  if (gorunen.some((k) => k.id === secili.id)) return null;
  const ayni = gorunen.find((k) => k.type === secili.type);
  return { kanal: ayni?.id ?? '', gunluk: '>>> [kanal] gorunurluk kaybedildi, cikiliyor:' };
}

// The demo communities open on their own chat channel.
const ORNEK_KANALLAR: Record<string, string> = {
  c1: 'jazz-chat',
  c2: 'metal-chat',
  c3: 'synth-chat',
  c4: 'class-chat',
  c5: 'indie-chat',
};

export function ilkYaziKanali(c: Topluluk): string {
  return ORNEK_KANALLAR[c.id] ?? c.channels.find(yaziMi)?.id ?? '';
}

// --- location title -------------------------------------------------------------------

export function konumBasligi(
  gorunum: Gorunum,
  c: Topluluk | null,
  kanal: string,
  dm?: { ad?: string | null; grup?: boolean },
): string {
  const kanalAdi = c?.channels.find((k) => k.id === kanal)?.name ?? '';
  if (gorunum === 'jam-room') return `${c?.name ?? ''} · ${kanalAdi || 'Ses Kanalı'}`;
  if (gorunum === 'dm') return dm?.ad || (dm?.grup ? 'Grup' : 'Mesajlar');
  if (gorunum === 'projects') return 'Proje Bul';
  if (gorunum === 'kulak') return 'Müzik Kulağı';
  if (gorunum === 'profile') return 'Profil';
  if (gorunum === 'home' && c) {
    if (kanal === ARSIV_KANALI) return `${c.name} · Kayıt Arşivi`;
    if (kanalAdi) return `${c.name} · #${kanalAdi}`;
    return c.name;
  }
  return 'Ana Sayfa';
}

// --- sidebar width --------------------------------------------------------------------

export const KENAR_ANAHTARI = 'quvana_kenar_genislik';
export const KENAR_EN_AZ = 180;
export const KENAR_EN_COK = 360;
export const KENAR_VARSAYILAN = 272;
const RAY_GENISLIGI = 60; // the rail left of the sidebar

export function kenarGenisligi(kayitli: string | null | undefined): number {
  if (kayitli == null || kayitli.trim() === '') return KENAR_VARSAYILAN;
  const n = Number(kayitli);
  return Number.isFinite(n) && n >= KENAR_EN_AZ && n <= KENAR_EN_COK ? n : KENAR_VARSAYILAN;
}

export function surukluKenarGenisligi(imlecX: number): number {
  return Math.min(KENAR_EN_COK, Math.max(KENAR_EN_AZ, imlecX - RAY_GENISLIGI));
}

// --- context menu position ------------------------------------------------------------

export const MENU_PAYI = 8;

export interface MenuKonumu {
  left: number;
  top: number;
  maxHeight: number;
  koken: string; // transform origin: the corner nearest the pointer
}

export function menuKonumu(
  x: number,
  y: number,
  menuG: number,
  menuY: number,
  ekranG: number,
  ekranY: number,
): MenuKonumu {
  const m = MENU_PAYI;
  const maxHeight = ekranY - 2 * m;
  const y2 = Math.min(menuY, maxHeight);
  const sola = x + menuG > ekranG - m;
  let left = sola ? x - menuG : x;
  left = Math.max(m, Math.min(left, ekranG - m - menuG));
  const yukari = y + y2 > ekranY - m;
  const top = yukari ? Math.max(m, ekranY - m - y2) : y;
  return { left, top, maxHeight, koken: `${yukari ? 'bottom' : 'top'} ${sola ? 'right' : 'left'}` };
}

// --- launcher view file ---------------------------------------------------------------

export interface BaslaticiGorunumu {
  tema: string;
  vurgu: string;
  arkaPlan: string;
  zemin: { renkler: string[]; aci: number } | null;
}

// Writes only after a quiet spell, and only when the text differs from the last one written.
export function baslaticiYazici(yaz: (icerik: string) => Promise<unknown>, bekle = 800) {
  let sayac: ReturnType<typeof setTimeout> | null = null;
  let son: string | null = null;
  return {
    iste(kayit: () => BaslaticiGorunumu) {
      if (sayac) clearTimeout(sayac);
      sayac = setTimeout(() => {
        sayac = null;
        const icerik = JSON.stringify(kayit());
        if (icerik === son) return;
        son = icerik;
        yaz(icerik).catch((e: unknown) => {
          son = null;
          console.warn('>>> [baslatici] gorunum yazilamadi:', e);
        });
      }, bekle);
    },
    durdur() {
      if (sayac) clearTimeout(sayac);
      sayac = null;
    },
  };
}

// --- community carousel ---------------------------------------------------------------

export const CARK_ARASI = 220; // ms between handled wheel events
export const CARK_ESIGI = 8; // px of the dominant delta

// The community a wheel event selects, or null when it is ignored. Negative deltas move
// to the next community, positive ones to the previous; no wrap-around.
export function carkAdimi(
  sira: readonly string[],
  secili: string,
  dx: number,
  dy: number,
  simdi: number,
  son: number,
): string | null {
  if (sira.length < 2) return null;
  const d = Math.abs(dx) > Math.abs(dy) ? dx : dy;
  if (simdi - son < CARK_ARASI || Math.abs(d) < CARK_ESIGI) return null;
  const i = sira.indexOf(secili);
  const j = i < 0 ? Math.floor(sira.length / 2) : d < 0 ? i + 1 : i - 1;
  return sira[Math.max(0, Math.min(sira.length - 1, j))];
}

// --- keyboard focus -------------------------------------------------------------------

export interface TusDurumu {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  yaziAlaninda: boolean; // an input, textarea or editable element has the focus
  katmanAcik: boolean; // a dialog, menu, call panel or confirmation is open
}

// A printable key typed "into the page" on a chat view goes to the message composer.
export function yaziciyaGitmeli(gorunum: Gorunum, t: TusDurumu): boolean {
  if (gorunum !== 'home' && gorunum !== 'dm') return false;
  if (t.ctrlKey || t.metaKey || t.altKey || t.yaziAlaninda || t.katmanAcik) return false;
  return [...t.key].length === 1;
}
