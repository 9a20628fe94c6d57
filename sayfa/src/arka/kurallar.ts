// The tree database's access rules, evaluated as quvana-sunucu does (see the rules file
// quvana-sunucu/kurallar.json for the format), for the in-memory backend.
import { agacAl, agacKoy, type Deger } from './ortak';
import { kimlikGecerli, oyHakki, oySahibi, oySayici } from './sahneKurallari';
import { buyur, degisenler, esit, kimlikler } from './degerKarsilastirma';

export interface KuralKimligi {
  uid: string;
  dogrulandi: boolean;
}

interface KuralDugumu {
  '.oku'?: string[];
  '.yaz'?: string[];
  '.korunan'?: string[];
  '.benzersiz'?: string[];
  '.alanlar'?: Record<string, string[]>;
  [alt: string]: KuralDugumu | string[] | Record<string, string[]> | undefined;
}

export interface KuralDosyasi {
  kurallar: KuralDugumu;
  belgeler?: KuralDugumu;
}

export const HERKESE_ACIK: KuralDosyasi = {
  kurallar: { '.oku': ['herkes'], '.yaz': ['herkes'] },
  belgeler: { '.oku': ['herkes'], '.yaz': ['herkes'] },
};

type Belge = Record<string, unknown> | null;

// What document terms may read besides the written document (see kurallar.hpp).
export interface BelgeBaglami {
  once(yol: string[]): Belge; // stored before the batch
  toplu(yol: string[]): Belge | undefined; // the batch's result for a path it writes
  simdi: number;
  koleksiyon?(yol: string[]): [string, Belge][]; // stored documents of a collection, for ".benzersiz"
}

// The documents directly in collection `k` of a path-keyed store.
export function koleksiyonBelgeleri(depo: Map<string, Belge>, k: string[]): [string, Belge][] {
  const on = k.join('/') + '/';
  const c: [string, Belge][] = [];
  for (const [y, v] of depo) if (y.startsWith(on) && !y.slice(on.length).includes('/')) c.push([y.slice(on.length), v]);
  return c;
}

// A ".benzersiz" field set or changed to a text another document of the collection holds.
function benzersizBozulur(alanlar: string[], yol: string[], eski: Belge, yeni: Belge, b?: BelgeBaglami): boolean {
  if (!alanlar.length || yeni === null || !b?.koleksiyon) return false;
  const k = yol.slice(0, -1);
  return alanlar.some((alan) => {
    const deger = yeni[alan];
    if (typeof deger !== 'string' || !deger || esit(alanAl(eski, alan), deger)) return false;
    return b.koleksiyon!(k).some(([id, v]) => {
      if (id === yol[yol.length - 1]) return false;
      const toplu = b.toplu([...k, id]);
      return esit(alanAl(toplu !== undefined ? toplu : v, alan), deger);
    });
  });
}

// Stored documents by path (null when absent), for the tree terms that read them.
export type BelgeOkur = (yol: string[]) => Belge;

type Baglam = {
  k: KuralKimligi | null;
  dg: Record<string, string>;
  oku?: BelgeOkur; // tree rules only
  silme?: boolean; // tree writes: the write removes this node
  kok?: Deger; // the current tree, for the room terms
  eski?: Deger;
  yeni?: () => Deger;
  tam?: boolean;
  belge?: { eski: Belge; yeni: Belge; b?: BelgeBaglami; okuma?: boolean; bilinen?: boolean };
  okunan?: Deger; // tree reads: the stored record at this node
  yol?: string[]; // tree writes: the written path and this node's depth in it
  derinlik?: number;
};

function terimSaglar(t: string, b: Baglam): boolean {
  if (t === 'herkes') return true;
  if (t === 'uye') return b.k !== null;
  if (t === 'dogrulanmis') return b.k !== null && b.k.dogrulandi;
  if (t.startsWith('kendi:$')) return b.k !== null && b.dg[t.slice(6)] === b.k.uid;
  if (t.startsWith('alan:') && b.belge?.okuma) {
    const d = b.belge.eski;
    return b.k !== null && d !== null && d[t.slice(5)] === b.k.uid;
  }
  if (t.startsWith('alan:') && b.okunan !== undefined) {
    const d = b.okunan;
    return b.k !== null && d !== null && typeof d === 'object' && d[t.slice(5)] === b.k.uid;
  }
  if (t.startsWith('alan:')) {
    if (!b.k || b.yeni === undefined) return false;
    const alan = t.slice(5);
    const sahip = (d: Deger) =>
      d === null || (typeof d === 'object' && d[alan] === b.k!.uid);
    return sahip(b.eski ?? null) && sahip(b.yeni());
  }
  if (t.startsWith('yazan:') && !b.belge) {
    // The record after the write names the account, whoever's it was before; never a removal.
    if (!b.k || b.yeni === undefined) return false;
    const d = b.yeni();
    return d !== null && typeof d === 'object' && d[t.slice(6)] === b.k.uid;
  }
  if (t === 'ilk-kendi' && !b.belge) {
    // A write-once claim: empty before, the account's own id after.
    return b.k !== null && b.yeni !== undefined && (b.eski ?? null) === null && b.yeni() === b.k.uid;
  }
  if (t === 'yeni' && !b.belge) return b.k !== null && b.yeni !== undefined && (b.eski ?? null) === null;
  if (t.startsWith('deger:') && !b.belge) {
    // The record at this node after the write holds the text.
    if (b.yeni === undefined) return false;
    const i = t.indexOf('=');
    return alanAl(b.yeni(), t.slice(6, i)) === t.slice(i + 1);
  }
  if (t.startsWith('ust-alan:') && !b.belge) {
    // The stored record N levels up names the account in the field.
    const [, n, alan] = t.split(':');
    const yukari = Number(n);
    if (!b.k || b.kok === undefined || !b.yol || b.derinlik === undefined || b.derinlik < yukari) return false;
    return alanAl(agacAl(b.kok, b.yol.slice(0, b.derinlik - yukari)), alan) === b.k.uid;
  }
  if (t.startsWith('kayitli:$') || t.startsWith('isaret:$') || t.startsWith('kendi-es:$')) return odaTerimi(t, b);
  if (t === 'tam') return b.tam === true;
  if (!b.belge) {
    // Tree terms that read documents, and the tree's own "silme" and "kuresel".
    if (t === 'silme') return b.k !== null && b.silme === true;
    if (!b.k || !b.oku) return false;
    if (t === 'kuresel') return alanAl(b.oku(['users', b.k.uid]), 'isGlobalAdmin') === true;
    if (t.startsWith('kanal-uyesi:$')) return kanalUyesi(b.oku, b.dg[t.slice(12)] ?? '', b.k.uid);
    if (t.startsWith('sohbet-uyesi:$')) return sohbetUyesi(b.oku, b.dg[t.slice(13)] ?? '', b.k.uid);
    if (t.startsWith('daw-katilimci:$')) return dawKatilimci(b.oku, b.dg[t.slice(14)] ?? '', b.k.uid);
    if (t.startsWith('daw-izleyici:$')) return dawIzleyici(b.oku, b.dg[t.slice(13)] ?? '', b.k.uid);
    if (t.startsWith('oda-uyesi:$')) return odaUyesi(b.oku, b.dg[t.slice(10)] ?? '', b.k.uid);
    if (t.startsWith('acik-oda:$')) return acikOda(b.oku, b.dg[t.slice(9)] ?? '');
    if (t.startsWith('tasiyici:$')) {
      // Only a removal, of a record that exists, by a moderator over its account.
      const kayit = b.eski ?? null;
      if (!b.silme || !nesne(kayit)) return false;
      const hedef = typeof kayit.accountId === 'string' ? kayit.accountId : '';
      return sesTasiyici(b.oku, b.dg[t.slice(9)] ?? '', b.k.uid, hedef);
    }
  }
  if (BELGE_TERIMLERI.some((o) => t === o || t.startsWith(o))) return b.belge ? belgeTerimi(t, b.k, b.dg, b.belge) : false;
  throw new Error(`bilinmeyen kural terimi ${t}`);
}

// The peer id the account registered in the room, when its participant record is the
// account's own; null otherwise (naming somebody else's peer gives nothing).
function kayitliEs(kok: Deger, oda: string, uid: string): string | null {
  const es = agacAl(kok, ['rooms', oda, 'ses_hesaplari', uid]);
  if (typeof es !== 'string' || es === '') return null;
  const kayit = agacAl(kok, ['rooms', oda, 'voice_peers', es]);
  return kayit !== null && typeof kayit === 'object' && kayit.accountId === uid ? es : null;
}

// kayitli:$oda — registered in the room; isaret:$oda:$cift — and one side of the pair "A_to_B";
// kendi-es:$oda:$es — the participant record of ES is the account's.
function odaTerimi(t: string, b: Baglam): boolean {
  const [ad, odaAd, ciftAd] = t.split(':');
  if (!b.k || b.kok === undefined || !(odaAd in b.dg)) return false;
  if (ad === 'kendi-es') {
    const kayit = ciftAd in b.dg ? agacAl(b.kok, ['rooms', b.dg[odaAd], 'voice_peers', b.dg[ciftAd]]) : null;
    return kayit !== null && typeof kayit === 'object' && kayit.accountId === b.k.uid;
  }
  const es = kayitliEs(b.kok, b.dg[odaAd], b.k.uid);
  if (es === null) return false;
  if (ad === 'kayitli') return true;
  const cift = ciftAd !== undefined ? b.dg[ciftAd] : undefined;
  const i = cift?.indexOf('_to_') ?? -1;
  return cift !== undefined && i >= 0 && (cift.slice(0, i) === es || cift.slice(i + 4) === es);
}

const BELGE_TERIMLERI = [
  'silme', 'yalniz:', 'sabit:', 'artan:', 'azalan:', 'kendisi:', 'ustun:', 'yasakli:',
  'yonetim:', 'uyesi:', 'izin:', 'davet:', 'katilim:', 'katilma-yolu:', 'kuresel', 'deger:', 'listede:', 'kabul:', 'yok',
  'kullanim:', 'boyu:', 'dogru:', 'kimlikler:', 'bayt:', 'oy-hakki:', 'oy-sahibi:', 'oy-sayici:',
];

// --- community records ------------------------------------------------------------
type Kayit = Record<string, unknown>;
const nesne = (v: unknown): v is Kayit => v !== null && typeof v === 'object' && !Array.isArray(v);
const alanAl = (b: unknown, a: string): unknown => (nesne(b) && b[a] !== undefined ? b[a] : null);
// A field, or with dots a field inside maps ("roller.muzisyen").
const yolAl = (b: unknown, yol: string): unknown => yol.split('.').reduce(alanAl, b);
const listede = (c: unknown, a: string, uid: string) => {
  const l = yolAl(c, a);
  return Array.isArray(l) && l.includes(uid);
};
export const TUM_IZINLER = 8191;
const TEMEL_IZINLER = 3;
const ADMINISTRATOR = 4096;
const MOVE_MEMBERS = 128;

export function toplulukSahibi(c: unknown, uid: string): boolean {
  return uid !== '' && alanAl(c, 'ownerId') === uid;
}
export function toplulukYoneticisi(c: unknown, uid: string): boolean {
  return uid !== '' && (toplulukSahibi(c, uid) || listede(c, 'admins', uid));
}
export function toplulukUyesi(c: unknown, uid: string): boolean {
  return toplulukYoneticisi(c, uid) || (uid !== '' && listede(c, 'members', uid));
}
function rolleri(c: unknown, uid: string): Kayit[] {
  const r = alanAl(c, 'roles');
  return Array.isArray(r) ? r.filter((x): x is Kayit => nesne(x) && listede(x, 'memberIds', uid)) : [];
}
// --- conversations (see quvana-sunucu/src/kurallar/sohbet.hpp) ------------------------
function kanalKaydi(c: unknown, kanal: string): Kayit | null {
  const l = alanAl(c, 'channels');
  return Array.isArray(l) ? ((l.find((k) => nesne(k) && k.id === kanal) as Kayit | undefined) ?? null) : null;
}
// The ids the app makes name their community; only that one counts for them.
export function sahipTopluluk(kanal: string): string | null {
  const m = /^(.+)-(?:chat|jam|ch-\d+)$/.exec(kanal);
  return m ? m[1] : null;
}
// At least one community lists the channel, and f holds for every one that does.
function herListeleyen(oku: BelgeOkur, kanal: string, f: (c: unknown, k: Kayit) => boolean): boolean {
  const sahip = sahipTopluluk(kanal);
  if (sahip !== null) {
    if (sahip === '') return false;
    const c = oku(['communities', sahip]);
    const k = kanalKaydi(c, kanal);
    return k !== null && f(c, k);
  }
  let bulundu = false;
  for (let i = kanal.indexOf('-'); i >= 0; i = kanal.indexOf('-', i + 1)) {
    if (i === 0) continue;
    const c = oku(['communities', kanal.slice(0, i)]);
    const k = kanalKaydi(c, kanal);
    if (!k) continue;
    bulundu = true;
    if (!f(c, k)) return false;
  }
  return bulundu;
}
const yoneticilere = (k: Kayit) => alanAl(alanAl(k, 'gorunurluk'), 'kim') === 'yonetici';
export function kanalUyesi(oku: BelgeOkur, kanal: string, uid: string): boolean {
  if (!uid || !kanal) return false;
  return herListeleyen(oku, kanal, (c, k) => toplulukUyesi(c, uid) && (!yoneticilere(k) || toplulukYoneticisi(c, uid)));
}
// A voice room a community claims (the one its id names exists, or one lists it) admits only
// those who may see that channel; any other room every account.
export function odaUyesi(oku: BelgeOkur, oda: string, uid: string): boolean {
  if (!uid || !oda) return false;
  const sahip = sahipTopluluk(oda);
  const sahipli = sahip !== null ? sahip !== '' && nesne(oku(['communities', sahip])) : herListeleyen(oku, oda, () => true);
  return !sahipli || kanalUyesi(oku, oda, uid);
}
// A voice channel that a community on the discover list shows to everyone.
export function acikOda(oku: BelgeOkur, oda: string): boolean {
  return (
    oda !== '' &&
    herListeleyen(oku, oda, (c, k) => alanAl(c, 'discoverStatus') === 'approved' && k.type === 'voice' && !yoneticilere(k))
  );
}
// Every community listing the room gives the move right and uid outranks hedef ('' for a
// participant without an account).
export function sesTasiyici(oku: BelgeOkur, oda: string, uid: string, hedef: string): boolean {
  if (!uid || uid === hedef) return false;
  return herListeleyen(oku, oda, (c) => (etkinIzinler(c, uid) & MOVE_MEMBERS) !== 0 && (hedef === '' || islemYapabilir(c, uid, hedef)));
}
export function sohbetUyesi(oku: BelgeOkur, oda: string, uid: string): boolean {
  if (!uid || !oda) return false;
  if (oda.startsWith('g')) return listede(oku(['groups', oda]), 'memberIds', uid);
  const p = oda.split('_');
  return p.length === 2 && p[0] !== '' && p[1] !== '' && p.includes(uid);
}

// The community's DAW session is active and lists the account; watchers also when outsiders may see.
function dawOturumu(oku: BelgeOkur, topluluk: string): Kayit | null {
  const o = topluluk ? oku(['communities', topluluk, 'dawOturum', 'aktif']) : null;
  return nesne(o) && o.aktif === true ? o : null;
}
export function dawKatilimci(oku: BelgeOkur, topluluk: string, uid: string): boolean {
  return !!uid && listede(dawOturumu(oku, topluluk), 'katilimcilar', uid);
}
export function dawIzleyici(oku: BelgeOkur, topluluk: string, uid: string): boolean {
  const o = dawOturumu(oku, topluluk);
  return !!uid && o !== null && (o.digerleriGorebilir !== false || dawKatilimci(oku, topluluk, uid));
}

export function rutbe(c: unknown, uid: string): number {
  if (uid === '' || !nesne(c)) return -1;
  if (toplulukSahibi(c, uid)) return Number.MAX_SAFE_INTEGER;
  if (toplulukYoneticisi(c, uid)) return 1_000_000;
  const p = rolleri(c, uid).map((r) => (typeof r.position === 'number' ? Math.trunc(r.position) : 0));
  return p.length ? Math.max(...p) : 0;
}
export function etkinIzinler(c: unknown, uid: string): number {
  if (toplulukYoneticisi(c, uid)) return TUM_IZINLER;
  if (!toplulukUyesi(c, uid)) return 0;
  let i = TEMEL_IZINLER;
  for (const r of rolleri(c, uid)) if (Number.isInteger(r.permissions)) i |= r.permissions as number;
  return i & ADMINISTRATOR ? TUM_IZINLER : i & TUM_IZINLER;
}
export function islemYapabilir(c: unknown, aktor: string, hedef: string): boolean {
  if (!nesne(c) || !aktor || !hedef || aktor === hedef || toplulukSahibi(c, hedef)) return false;
  if (toplulukYoneticisi(c, aktor)) return true;
  return rutbe(c, aktor) > rutbe(c, hedef);
}

// --- document terms ----------------------------------------------------------------
function gecerliParca(v: unknown): v is string {
  return typeof v === 'string' && v !== '' && v.length <= 1500 && !v.includes('/') && v !== '.' && v !== '..';
}
function davetAyari(c: unknown): string {
  const v = alanAl(c, 'davetAyari');
  return v === 'kapali' || v === 'yoneticiler' ? v : 'herkes';
}
function katilmaYoluGecerli(uid: string, yeni: Belge, cid: string, b: BelgeBaglami): boolean {
  if (!nesne(yeni)) return false;
  const c = b.once(['communities', cid]);
  if (!nesne(c)) return false;
  const yasak = alanAl(c, 'bannedUsers');
  if (nesne(yasak) && uid in yasak) return false;
  const yol = alanAl(yeni, 'yol'), anahtar = alanAl(yeni, 'anahtar');
  if (yol === 'kesfet') return alanAl(c, 'discoverStatus') === 'approved';
  if (davetAyari(c) === 'kapali' || !gecerliParca(anahtar)) return false;
  if (yol === 'davet') {
    const v = b.once(['davetler', anahtar]);
    if (alanAl(v, 'toplulukId') !== cid) return false;
    const bitis = alanAl(v, 'bitis'), sinir = alanAl(v, 'sinir'), kullanim = alanAl(v, 'kullanim');
    if (bitis !== null && !(typeof bitis === 'number' && bitis > b.simdi)) return false;
    const kullanildi = typeof kullanim === 'number' ? kullanim : 0;
    if (typeof sinir === 'number' && kullanildi >= sinir) return false;
    // The join counts its use in the same batch, so that the limit holds.
    const sonra = b.toplu(['davetler', anahtar]);
    if (sonra === undefined) return false;
    const sayildi = alanAl(sonra, 'kullanim');
    if (typeof sayildi !== 'number' || sayildi !== kullanildi + 1) return false;
    const olusturan = alanAl(v, 'olusturan');
    return davetAyari(c) !== 'yoneticiler' || (typeof olusturan === 'string' && toplulukYoneticisi(c, olusturan));
  }
  if (yol === 'kod') return alanAl(b.once(['katilmaKodlari', anahtar]), 'toplulukId') === cid;
  if (yol === 'kisisel') {
    const v = b.once(['serverInvites', anahtar]);
    return alanAl(v, 'targetUserId') === uid && alanAl(v, 'communityId') === cid;
  }
  return false;
}

function belgeTerimi(
  t: string,
  k: KuralKimligi | null,
  dg: Record<string, string>,
  d: { eski: Belge; yeni: Belge; b?: BelgeBaglami; okuma?: boolean; bilinen?: boolean },
): boolean {
  if (!k) return false;
  // A read knows the stored document (when handed over) and, with a reader, the others.
  if (d.okuma) {
    if (t === 'yok') return d.bilinen !== false && d.eski === null;
    if (t.startsWith('listede:')) return listede(d.eski, t.slice(8), k.uid);
    if (t === 'kuresel') return d.b !== undefined && alanAl(d.b.once(['users', k.uid]), 'isGlobalAdmin') === true;
    if (!t.startsWith('oy-sahibi:') && (!/^(uyesi|oy-sayici):/.test(t) || !d.b)) return false;
  }
  const ikisiVar = nesne(d.eski) && nesne(d.yeni);
  const [ad, ...kalan] = t.split(':');
  const arg = kalan.join(':');
  const once = yolAl(d.eski, arg), sonra = yolAl(d.yeni, arg);
  switch (ad) {
    case 'silme':
      return d.yeni === null;
    case 'yalniz': {
      if (!ikisiVar) return false;
      const liste = arg.split(',');
      const alanlar = new Set([...Object.keys(d.eski!), ...Object.keys(d.yeni!)]);
      return [...alanlar].every((a) => liste.includes(a) || esit(alanAl(d.eski, a), alanAl(d.yeni, a)));
    }
    case 'sabit':
      return ikisiVar && esit(once, sonra);
    case 'artan':
      return ikisiVar && buyur(once, sonra);
    case 'azalan':
      return ikisiVar && buyur(sonra, once);
    case 'kendisi': {
      const c = degisenler(once, sonra);
      return c.size === 0 || (c.size === 1 && c.has(k.uid));
    }
    case 'yasakli': {
      if (!ikisiVar) return false;
      const kalan = kimlikler(sonra), yasak = kimlikler(alanAl(d.yeni, 'bannedUsers'));
      return [...kimlikler(once).keys()].every((id) => kalan.has(id) || yasak.has(id));
    }
    case 'ustun':
      return ikisiVar && [...degisenler(once, sonra)].every((id) => islemYapabilir(d.eski, k.uid, id));
    case 'deger': {
      const i = arg.indexOf('=');
      return nesne(d.yeni) && alanAl(d.yeni, arg.slice(0, i)) === arg.slice(i + 1);
    }
    case 'boyu': {
      // A count kept beside its list: the list's length after the write.
      const i = arg.indexOf('=');
      const sayi = alanAl(d.yeni, arg.slice(0, i)), liste = alanAl(d.yeni, arg.slice(i + 1));
      return nesne(d.yeni) && typeof sayi === 'number' && sayi === (Array.isArray(liste) ? liste.length : 0);
    }
    case 'kuresel':
      return d.b !== undefined && alanAl(d.b.once(['users', k.uid]), 'isGlobalAdmin') === true;
    case 'listede':
      return listede(d.eski === null ? d.yeni : d.eski, arg, k.uid);
    case 'dogru':
      return sonra === true;
    case 'kimlikler':
    case 'bayt': {
      const i = arg.indexOf('=');
      const v = yolAl(d.yeni, arg.slice(0, i)), sinir = Number(arg.slice(i + 1));
      if (v === null) return true;
      if (ad === 'bayt') return new TextEncoder().encode(JSON.stringify(v)).length <= sinir;
      return Array.isArray(v) && v.length <= sinir && v.every(kimlikGecerli);
    }
    case 'oy-hakki': {
      const [c, e, v] = arg.split(':').map((x) => dg[x]);
      if (!d.b || c === undefined || e === undefined || v === undefined) return false;
      const yonetici = toplulukYoneticisi(d.b.once(['communities', c]), k.uid);
      return oyHakki(d.b.once(['communities', c, 'sahneEtkinligi', e]), yonetici, d.yeni, v, k.uid);
    }
    case 'oy-sahibi':
      return dg[arg] !== undefined && oySahibi(dg[arg], k.uid);
    case 'oy-sayici': {
      const [c, e] = arg.split(':').map((x) => dg[x]);
      if (!d.b || c === undefined || e === undefined) return false;
      return oySayici(d.b.once(['communities', c, 'sahneEtkinligi', e]), toplulukYoneticisi(d.b.once(['communities', c]), k.uid), k.uid);
    }
    case 'yok':
      return d.eski === null;
    case 'kullanim': {
      // The invite's use, counted by the join that goes through it.
      const kod = dg[arg];
      if (!d.b || kod === undefined || !ikisiVar) return false;
      const cid = alanAl(d.eski, 'toplulukId');
      if (!gecerliParca(cid) || cid !== alanAl(d.yeni, 'toplulukId')) return false;
      if (toplulukUyesi(d.b.once(['communities', cid]), k.uid)) return false;
      const katilim = d.b.toplu(['communities', cid, 'katilimlar', k.uid]);
      if (alanAl(katilim, 'yol') !== 'davet' || alanAl(katilim, 'anahtar') !== kod) return false;
      const onceki = alanAl(d.eski, 'kullanim'), sonraki = alanAl(d.yeni, 'kullanim');
      if ((onceki !== null && typeof onceki !== 'number') || typeof sonraki !== 'number') return false;
      return sonraki === ((onceki as number | null) ?? 0) + 1;
    }
    case 'kabul': {
      // Accepting a friend request: it names the captured sender and the caller before the
      // batch, and the same batch deletes it.
      const gonderen = dg[arg];
      if (!d.b || gonderen === undefined) return false;
      const istek = ['friendRequests', `${gonderen}_${k.uid}`];
      const kayit = d.b.once(istek);
      return alanAl(kayit, 'senderId') === gonderen && alanAl(kayit, 'receiverId') === k.uid && d.b.toplu(istek) === null;
    }
  }
  // Terms about a community: each one the term names must satisfy it.
  if (!d.b) return false;
  const b = d.b;
  let ref = arg, bit = 0;
  if (ad === 'izin') {
    const i = arg.lastIndexOf(':');
    ref = arg.slice(0, i);
    bit = Number(arg.slice(i + 1));
  }
  let cidler: string[];
  if (ref.startsWith('$')) cidler = ref in dg ? [dg[ref]] : [];
  else {
    const degerler = [d.eski, d.yeni].filter((x) => x !== null).map((x) => alanAl(x, ref.slice(1)));
    cidler = degerler.every((v) => typeof v === 'string' && v !== '') ? (degerler as string[]) : [];
  }
  if (!cidler.length) return false;
  return cidler.every((cid) => {
    const c = () => b.once(['communities', cid]);
    switch (ad) {
      case 'yonetim':
        return toplulukYoneticisi(c(), k.uid);
      case 'uyesi':
        return toplulukUyesi(c(), k.uid);
      case 'izin':
        return (etkinIzinler(c(), k.uid) & bit) !== 0;
      case 'davet': {
        const t = c();
        const ayar = davetAyari(t);
        return ayar !== 'kapali' && (toplulukYoneticisi(t, k.uid) || (ayar === 'herkes' && toplulukUyesi(t, k.uid)));
      }
      case 'katilim':
        return nesne(b.toplu(['communities', cid, 'katilimlar', k.uid]));
      case 'katilma-yolu':
        return katilmaYoluGecerli(k.uid, d.yeni, cid, b);
    }
    return false;
  });
}

function kosullarSaglar(kosullar: string[] | undefined, b: Baglam): boolean {
  return (kosullar ?? []).some((k) => k.split(/\s+/).filter(Boolean).every((t) => terimSaglar(t, b)));
}

function yuru(
  kok: KuralDugumu | undefined,
  yol: string[],
  her: (d: KuralDugumu, i: number, dg: Record<string, string>) => boolean,
): boolean {
  if (!kok) return false;
  let d: KuralDugumu = kok;
  const dg: Record<string, string> = {};
  for (let i = 0; ; i++) {
    if (her(d, i, dg)) return true;
    if (i === yol.length) return false;
    const tam = d[yol[i]];
    if (tam && !Array.isArray(tam)) {
      d = tam;
      continue;
    }
    const joker = Object.keys(d).find((k) => k.startsWith('$'));
    if (!joker) return false;
    dg[joker] = yol[i];
    d = d[joker] as KuralDugumu;
  }
}

export function okuyabilir(dosya: KuralDosyasi, k: KuralKimligi | null, yol: string[], kok: Deger, oku?: BelgeOkur): boolean {
  return yuru(dosya.kurallar, yol, (d, i, dg) => kosullarSaglar(d['.oku'], { k, dg, kok, oku, okunan: agacAl(kok, yol.slice(0, i)) }));
}

export function yazabilir(
  dosya: KuralDosyasi,
  k: KuralKimligi | null,
  yol: string[],
  kok: Deger,
  deger: Deger,
  oku?: BelgeOkur,
): boolean {
  return yuru(dosya.kurallar, yol, (d, i, dg) => {
    if (!d['.yaz']) return false;
    const eski = agacAl(kok, yol.slice(0, i));
    const silme = i === yol.length && deger === null;
    return kosullarSaglar(d['.yaz'], { k, dg, kok, eski, yeni: () => agacKoy(eski, yol.slice(i), deger), oku, silme, yol, derinlik: i });
  });
}

// Documents: "alan:" reads the document's own field; ".korunan" fields never change. A read
// sees the stored document when it is handed over (`kayit`, null when absent).
export function belgeOkuyabilir(dosya: KuralDosyasi, k: KuralKimligi | null, yol: string[], kayit?: Belge, oku?: BelgeOkur): boolean {
  const b: BelgeBaglami | undefined = oku ? { once: oku, toplu: () => undefined, simdi: 0 } : undefined;
  return yuru(dosya.belgeler, yol, (d, i, dg) => {
    const bilinen = i === yol.length && kayit !== undefined;
    const belge = bilinen || b ? { eski: bilinen ? kayit! : null, yeni: null, okuma: true, bilinen, b } : undefined;
    return kosullarSaglar(d['.oku'], { k, dg, tam: i === yol.length, belge });
  });
}

// A stand-in id no account id equals: only grants that hold for every document the query can
// match count; `ornek` holds what its filters guarantee (sorguOrnegi).
export function sorgulayabilir(dosya: KuralDosyasi, k: KuralKimligi | null, koleksiyon: string[], ornek: Belge = null, oku?: BelgeOkur): boolean {
  return belgeOkuyabilir(dosya, k, [...koleksiyon, '\u0001'], ornek ?? undefined, oku);
}

// Equality and array-contains filters on top-level fields as a document; null without any.
export function sorguOrnegi(kosullar: readonly (readonly [string, string, unknown])[] | undefined): Belge {
  let o: Record<string, unknown> | null = null;
  for (const [alan, islec, deger] of kosullar ?? []) {
    if (alan.includes('.')) continue;
    if (islec === '==') (o ??= {})[alan] = deger;
    else if (islec === 'array-contains') (o ??= {})[alan] = [deger];
  }
  return o;
}

export function belgeYazabilir(
  dosya: KuralDosyasi,
  k: KuralKimligi | null,
  yol: string[],
  eski: Record<string, unknown> | null,
  yeni: Record<string, unknown> | null,
  baglam?: BelgeBaglami,
): boolean {
  let izin = false;
  let korunanBozuldu = false;
  yuru(dosya.belgeler, yol, (d, i, dg) => {
    for (const alan of d['.korunan'] ?? []) {
      if (yeni !== null && !esit(eski?.[alan] ?? null, yeni[alan] ?? null)) korunanBozuldu = true;
    }
    const b: Baglam = { k, dg, eski: eski as Deger, yeni: () => yeni as Deger, tam: i === yol.length };
    b.belge = { eski, yeni, b: baglam };
    // A field with conditions of its own: setting or changing it needs one of them too.
    for (const [alan, kosullar] of Object.entries(d['.alanlar'] ?? {})) {
      if (yeni !== null && !esit(alanAl(eski, alan), alanAl(yeni, alan)) && !kosullarSaglar(kosullar, b))
        korunanBozuldu = true;
    }
    if (kosullarSaglar(d['.yaz'], b)) izin = true;
    if (i === yol.length && benzersizBozulur(d['.benzersiz'] ?? [], yol, eski, yeni, baglam)) korunanBozuldu = true;
    return false;
  });
  return izin && !korunanBozuldu;
}
