// The rules behind the direct-message list and the unread counters: what a conversation's or
// a channel's newest message raises (unread count, popup, quiet cue), group names and ids, and
// the taskbar badge. Mutes and choices are the personal store's (`ana/kisiselTercihler.ts`).
import type { Mesaj } from './mesaj';
import type { Secim } from '../kisiselTercihler';

export interface Acilir {
  tur: 'dm' | 'grup' | 'etiket';
  baslik: string;
  baglam: string;
  govde: string;
  avatar?: string;
}

// A conversation pinned to the rail.
export interface SabitSohbet {
  id: string;
  ad: string;
  avatar?: string | null;
  durum?: string | null;
  okunmamis?: number;
  okunmadiIsareti?: boolean;
}

export function mesajGovdesi(m: Pick<Mesaj, 'type' | 'content'>): string {
  if (m.content) return m.content;
  return m.type === 'image' ? 'Bir görsel gönderdi.' : 'Bir dosya gönderdi.';
}

const webAvatari = (a: string | undefined) => (a && /^https?:\/\//.test(a) ? a : undefined);

export interface DmGirdisi {
  m: Mesaj;
  uid: string;
  ilk: boolean; // the watcher's first snapshot
  yeni: boolean; // key newer than the last one seen in this page
  bakiyor: boolean; // conversation open on view "dm", page visible and focused
  acik: boolean; // conversation open
  grup: { ad: string } | null;
  esAdi: string; // the partner's name as known (friend, profile), else ''
  esAvatari?: string;
  susturuldu: boolean;
  yoksayildi: boolean;
  beniEtiketler: boolean;
}
export interface DmKarari {
  okunmamis: boolean;
  acilir: Acilir | null;
  grupSesi: boolean;
}
const HIC: DmKarari = { okunmamis: false, acilir: null, grupSesi: false };

export function dmMesajiKarari(g: DmGirdisi): DmKarari {
  const { m } = g;
  if (m.userId === g.uid) return HIC;
  const arama = m.type === 'call_log';
  if (arama && m.aramaKaydi?.sonuc !== 'cevapsiz') return HIC;
  if (g.yoksayildi) return HIC;
  if (!g.yeni || g.ilk || g.bakiyor) return HIC;
  const k: DmKarari = { okunmamis: !g.acik, acilir: null, grupSesi: false };
  if (g.susturuldu) return k;
  if (g.grup && !arama && !g.beniEtiketler) return { ...k, grupSesi: true };
  const yazan = m.userName;
  k.acilir = {
    tur: g.grup ? 'grup' : 'dm',
    baslik: g.grup ? g.grup.ad || 'Grup' : g.esAdi || yazan || 'Müzisyen',
    baglam: arama ? 'Cevapsız arama' : g.grup ? (yazan ? `${yazan} yazdı` : 'Grup sohbeti') : 'Direkt mesaj',
    govde: mesajGovdesi(m),
    avatar: g.esAvatari && !g.esAvatari.startsWith('data:') ? g.esAvatari : undefined,
  };
  return k;
}

export interface KanalGirdisi {
  m: Mesaj;
  uid: string;
  ilk: boolean;
  yeni: boolean;
  bakiyor: boolean;
  yoksayildi: boolean;
  secim: Secim;
  sessiz: boolean;
  yazarSusturuldu: boolean;
  beniEtiketler: boolean;
  yer: string; // "{community} · #{channel}"
}
export interface KanalKarari {
  etiket: boolean; // the channel's mention count grows
  acilir: Acilir | null;
}

export function kanalMesajiKarari(g: KanalGirdisi): KanalKarari {
  const hic = { etiket: false, acilir: null };
  if (g.ilk || !g.yeni || g.m.userId === g.uid || g.bakiyor) return hic;
  if (g.yoksayildi || g.secim === 'hicbiri') return hic;
  const govde = g.m.content;
  if (!g.beniEtiketler) {
    if (g.secim !== 'hepsi' || g.yazarSusturuldu || g.sessiz) return hic;
    return { etiket: false, acilir: { tur: 'grup', baslik: g.m.userName || 'Yeni mesaj', baglam: g.yer, govde, avatar: webAvatari(g.m.userAvatar) } };
  }
  return {
    etiket: true,
    acilir: g.yazarSusturuldu ? null : { tur: 'etiket', baslik: g.m.userName || 'Biri seni etiketledi', baglam: g.yer, govde, avatar: webAvatari(g.m.userAvatar) },
  };
}

// "A, B & C": the chosen friends, then the user.
export function grupAdi(secilenler: readonly (string | null | undefined)[], ben: string): string {
  const adlar = [...secilenler.map((a) => a || 'Müzisyen'), ben || 'Sen'];
  const d = adlar.join(', ');
  const i = d.lastIndexOf(', ');
  return i < 0 ? d : `${d.slice(0, i)} & ${d.slice(i + 2)}`;
}

export function grupKimligi(uyeler: readonly string[], simdi: number, rastgele: () => number = Math.random): string {
  let r = '';
  for (let i = 0; i < 5; i++) r += Math.floor(rastgele() * 36).toString(36);
  return `g${simdi.toString(36)}${r}_${[...uyeler].sort().join('_')}`;
}

// The groups query's answer applied to the list: every group the user is in is written
// anew (name and members may change); a group that has left the answer (the user was
// taken out, or the group was deleted) leaves the list, the pins and the recent entries
// and counts as closed, so a later reload does not bring it back from the recent list.
export interface ListeKisisi {
  id: string;
  ad: string;
  avatar: string;
  username: string;
  grup?: string[]; // a group's members
}
export interface GrupListesiDurumu {
  esler: Record<string, ListeKisisi>;
  yakin: string[];
  sabit: string[];
  kapali: string[];
}
export function grupAnligiUygula(
  d: GrupListesiDurumu,
  belgeler: readonly { id: string; v: Record<string, unknown> }[],
  avatar: (id: string) => string,
): GrupListesiDurumu & { cikan: string[] } {
  const esler = { ...d.esler };
  const gelen = new Set<string>();
  for (const { id, v } of belgeler) {
    const uyeler = Array.isArray(v.memberIds) ? v.memberIds.filter((x): x is string => typeof x === 'string') : [];
    // a two-person "group" named like a direct room is an old direct conversation
    if (uyeler.length <= 2 && id === [...uyeler].sort().join('_')) continue;
    gelen.add(id);
    const eski = esler[id];
    esler[id] = { id, ad: String(v.name || 'Grup'), avatar: eski?.grup && eski.avatar ? eski.avatar : avatar(id), username: '', grup: uyeler };
  }
  const cikan = Object.keys(esler).filter((id) => esler[id].grup && !gelen.has(id));
  for (const id of cikan) delete esler[id];
  const disari = (l: string[]) => l.filter((x) => !cikan.includes(x));
  return {
    esler,
    yakin: disari(d.yakin),
    sabit: disari(d.sabit),
    kapali: [...d.kapali, ...cikan.filter((x) => !d.kapali.includes(x))],
    cikan,
  };
}

// A direct conversation's room: the two ids sorted; a group is its own room.
export function odaKimligi(ben: string, es: string): string {
  return es.includes('_') ? es : [ben, es].sort().join('_');
}

export function rozetToplami(dm: Readonly<Record<string, number>>, kanal: Readonly<Record<string, number>>): number {
  let n = 0;
  for (const v of Object.values(dm)) n += v > 0 ? v : 0;
  for (const v of Object.values(kanal)) n += v > 0 ? v : 0;
  return n;
}

// Mention notifications that arrived while away: each is counted once (its id is kept,
// the newest 400), when younger than 7 days, from before this page started, and not for
// the channel the user is looking at.
export const ISLENEN_SINIRI = 400;
export const ETIKET_OMRU_MS = 168 * 3600_000;
export interface BildirimKaydi {
  id: string;
  kind?: unknown;
  refId?: unknown;
  at?: unknown;
}
export function uzaktakiEtiketler(
  liste: readonly BildirimKaydi[],
  o: { islenen: readonly string[]; okunan: readonly string[]; simdi: number; sayfaBaslangici: number; bakilanKanal: string | null },
): { artis: Record<string, number>; islenen: string[] } {
  const islenen = [...o.islenen];
  const artis: Record<string, number> = {};
  for (const b of liste) {
    if (b.kind !== 'etiket' || islenen.includes(b.id)) continue;
    islenen.push(b.id);
    const at = typeof b.at === 'number' ? b.at : 0;
    if (typeof b.refId !== 'string' || !b.refId) continue;
    if (o.okunan.includes(`bildirim:${b.id}`)) continue;
    if (o.simdi - at >= ETIKET_OMRU_MS || at >= o.sayfaBaslangici - 10_000) continue;
    if (b.refId === o.bakilanKanal) continue;
    artis[b.refId] = (artis[b.refId] ?? 0) + 1;
  }
  return { artis, islenen: islenen.slice(-ISLENEN_SINIRI) };
}
