// What quvana-sunucu keeps beside every community record for those outside it (see
// quvana-sunucu/src/agac/topluluk_ozeti.hpp): the record itself is its members' to read;
// discover, the join flow and invite cards read the summary, and an account reads its own
// bans from its ban list. Nobody writes either; the in-memory backend keeps them the same way.
import { acikOda, type BelgeOkur } from './kurallar';
import { esit as degerEsit, type Deger } from './ortak';

type Belge = Record<string, unknown> | null;

export const OZETLER = 'toplulukOzetleri';
export const YASAKLAR = 'toplulukYasaklari';

const nesne = (v: unknown): v is Record<string, unknown> => v !== null && typeof v === 'object' && !Array.isArray(v);

function yasaklilar(c: Belge): Set<string> {
  const b = c?.bannedUsers;
  if (Array.isArray(b)) return new Set(b.filter((x): x is string => typeof x === 'string'));
  return new Set(nesne(b) ? Object.keys(b) : []);
}

function listedekiler(b: Belge): Set<string> {
  const l = b?.topluluklar;
  return new Set(Array.isArray(l) ? l.filter((x): x is string => typeof x === 'string') : []);
}

const yasakListesi = (s: Set<string>): Belge => (s.size ? { topluluklar: [...s].sort() } : null);

// The public face of communities/CID (null for no record).
export function ozet(cid: string, c: Belge, oku: BelgeOkur): Belge {
  if (!nesne(c)) return null;
  const o: Record<string, unknown> = {};
  for (const a of ['name', 'shortName', 'color', 'avatar', 'purpose', 'type', 'discoverStatus', 'davetAyari'])
    if (typeof c[a] === 'string') o[a] = c[a];
  o.isDiscoverable = c.isDiscoverable === true;
  // The count a join adds one to: the list's length, which the rules keep the count to.
  o.memberCount = Array.isArray(c.members) ? c.members.length : typeof c.memberCount === 'number' ? c.memberCount : 0;
  const kanallar: Record<string, unknown>[] = [];
  if (c.discoverStatus === 'approved' && Array.isArray(c.channels)) {
    const tek: BelgeOkur = (y) => (y.length === 2 && y[0] === 'communities' && y[1] === cid ? c : oku(y));
    for (const k of c.channels) {
      if (!nesne(k) || typeof k.id !== 'string' || !acikOda(tek, k.id)) continue;
      kanallar.push({ id: k.id, type: 'voice', name: k.name ?? '', ...(k.konser === true ? { konser: true } : {}) });
    }
  }
  o.channels = kanallar;
  return o;
}

const esit = (a: Belge, b: Belge) => degerEsit(a as Deger, b as Deger);

// The summary and ban-list writes that follow writes of community records.
export function izleyenler(degisimler: readonly { yol: string[]; eski: Belge; yeni: Belge }[], oku: BelgeOkur): [string[], Belge][] {
  const c: [string[], Belge][] = [];
  const listeler = new Map<string, Set<string>>();
  for (const d of degisimler) {
    if (d.yol.length !== 2 || d.yol[0] !== 'communities') continue;
    const cid = d.yol[1];
    const yeni = ozet(cid, d.yeni, oku);
    if (!esit(yeni, oku([OZETLER, cid]))) c.push([[OZETLER, cid], yeni]);
    const once = yasaklilar(d.eski), sonra = yasaklilar(d.yeni);
    for (const uid of new Set([...once, ...sonra])) {
      if (once.has(uid) && sonra.has(uid)) continue;
      let l = listeler.get(uid);
      if (!l) listeler.set(uid, (l = listedekiler(oku([YASAKLAR, uid]))));
      if (sonra.has(uid)) l.add(cid);
      else l.delete(cid);
    }
  }
  for (const [uid, l] of listeler) {
    const yeni = yasakListesi(l);
    if (!esit(yeni, oku([YASAKLAR, uid]))) c.push([[YASAKLAR, uid], yeni]);
  }
  return c;
}
