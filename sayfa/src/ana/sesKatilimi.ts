// Joining and leaving voice channels: the checks of a join from an invitation or a link, the
// listener (concert audience) flag with its guard on the microphone, and the texts of each
// step. Plain rules and a small shared store; `useSesKatilimi` runs them.
import { useSyncExternalStore } from 'react';
import type { Topluluk } from './anaDurumu';

export const VARSAYILAN_ODA = 'lobby_jam_room';

export type KatilimKarari =
  | { tur: 'yok' }
  | { tur: 'katil'; toplulukId: string }
  | { tur: 'hata'; mesaj: string; aciklama?: string };

// A join from an invitation, a link or the stage: the community must be the user's own or one
// they belong to; "home" joins directly.
export function kontrolluKatilimKarari(kanalId: string, toplulukId: string | null | undefined, topluluklar: readonly Topluluk[], uid: string): KatilimKarari {
  if (!kanalId) return { tur: 'yok' };
  if (!toplulukId || toplulukId === 'home') return { tur: 'katil', toplulukId: 'home' };
  const c = topluluklar.find((t) => t.id === toplulukId);
  if (!c) return { tur: 'hata', mesaj: 'Bu topluluğa erişimin yok. Davet eden kişiden seni topluluğa eklemesini iste.' };
  if (c.ownerId !== uid && !c.members.includes(uid)) {
    return { tur: 'hata', mesaj: `"${c.name}" topluluğunun üyesi değilsin.`, aciklama: 'Ses kanalına katılmak için önce topluluğa katılman gerekiyor.' };
  }
  return { tur: 'katil', toplulukId };
}

// The community a join is made in: the given one when it is the user's, else (joining
// without membership) the given one, else "home".
export function katilimToplulugu(verilen: string, topluluklar: readonly Topluluk[], uyeOlmadan: boolean): string {
  if (topluluklar.some((t) => t.id === verilen)) return verilen;
  return uyeOlmadan && verilen ? verilen : 'home';
}

// A channel is a concert channel when it is the watched concert's room or a `konser` channel.
export function konserKanaliMi(kanalId: string, topluluklar: readonly Topluluk[], izlenenKonser: string | null = null): boolean {
  if (izlenenKonser && izlenenKonser === kanalId) return true;
  return topluluklar.some((t) => t.channels.some((k) => k.id === kanalId && k.konser === true));
}

// The voice link's channel name: the given one, else the channel's own, else "Ses Kanalı".
export function sesLinkiKanalAdi(kanalAdi: string | null | undefined, kanalId: string, toplulukId: string, topluluklar: readonly Topluluk[]): string {
  if (kanalAdi) return kanalAdi;
  return topluluklar.find((t) => t.id === toplulukId)?.channels.find((k) => k.id === kanalId)?.name || 'Ses Kanalı';
}

export const katilmaMesaji = (dinleyici: boolean): [string, string | undefined] =>
  dinleyici ? ['Odayı dinliyorsun.', 'Mikrofonun kapalı. Çalmak için "Sahneye çık".'] : ['Ses odasına bağlandınız.', undefined];

export const dinleyiciUyarisi = (konser: boolean): [string, string] =>
  konser ? ['Konser alanındasın.', 'Seyircilerle konuşmak için Sahne Odası’na geç.'] : ['Dinleyicisin.', 'Konuşmak için önce "Sahneye çık".'];

export const sahneMesaji = (sessiz: boolean): [string, string] =>
  ['Sahnedesin.', sessiz ? 'Mikrofonun hâlâ sessizde; konuşmak için aç.' : 'Artık seni duyabiliyorlar.'];

export const ASIO_DINLEYICI: [string, string] = ['Dinleme modu düşük gecikme (ASIO) modunda henüz yok.', 'Ayarlar > Ses bölümünden standart moda geçip tekrar dene.'];

// The listener flag of this page, read by the room view and the join toast.
let dinleyici = false;
const dinleyiciler = new Set<() => void>();
export const dinleyiciDurumu = {
  oku: () => dinleyici,
  ayarla(d: boolean): void {
    if (d === dinleyici) return;
    dinleyici = d;
    dinleyiciler.forEach((f) => f());
  },
  abone(f: () => void): () => void {
    dinleyiciler.add(f);
    return () => void dinleyiciler.delete(f);
  },
};

export const useDinleyici = (): boolean => useSyncExternalStore(dinleyiciDurumu.abone, dinleyiciDurumu.oku);

// Community enforcement while connected: a server mute or deafen the user does not have yet.
export function sunucuZorlamasi(c: Pick<Topluluk, 'serverMuted' | 'serverDeafened'> | null, uid: string, sessiz: boolean, sagir: boolean): 'sustur' | 'sagirlastir' | null {
  if (!c) return null;
  if (c.serverDeafened.includes(uid) && !sagir) return 'sagirlastir';
  if (c.serverMuted.includes(uid) && !sessiz) return 'sustur';
  return null;
}
