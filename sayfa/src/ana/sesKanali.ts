// The voice channel around the room: the last channel for a reconnect, the jamming status,
// moves and removals by moderators, leaving when alone. Plain rules; the watcher applies them.
import type { AyarDeposu } from '../ortak/depo';
import { savedMonitorGain } from '../motor/istemci';
import { arkaOku } from '../ses/monitor';
import type { Topluluk } from './anaDurumu';
import { AFK_ACIK_ANAHTARI, AFK_DAKIKA_ANAHTARI, afkDakikaOku } from '../ses/sesTercihleri';

export const SON_KANAL_ANAHTARI = 'quvana_last_voice_channel';

// a move older than this (server clock) is stale; the same move again within TEKRAR is an echo
export const TASIMA_ESKIMESI_MS = 60_000;
export const TASIMA_TEKRARI_MS = 5_000;
// a jamming status left behind without a room is reset after this
export const ASILI_DURUM_MS = 8_000;
// a join that has not connected by then no longer counts as pending
export const BEKLEYEN_KATILIM_MS = 25_000;

export interface SonKanal {
  roomId: string;
  channelId: string;
  channelName: string;
  communityId: string;
}

export function sonKanalOku(ham: string | null): SonKanal | null {
  if (!ham) return null;
  try {
    const v = JSON.parse(ham) as Record<string, unknown>;
    const m = (x: unknown) => (typeof x === 'string' ? x : '');
    if (!v || typeof v !== 'object' || !m(v.roomId)) return null;
    return { roomId: m(v.roomId), channelId: m(v.channelId) || m(v.roomId), channelName: m(v.channelName), communityId: m(v.communityId) || 'home' };
  } catch {
    return null;
  }
}

// The status written while in a room: a profile that hides jamming stays "online".
export const odadakiDurum = (jammingGizli: boolean | undefined): 'online' | 'jamming' => (jammingGizli ? 'online' : 'jamming');

export type TasimaKarari =
  | { tur: 'yoksay' }
  | { tur: 'sil-yoksay' } // the node goes, nothing else happens
  | { tur: 'cikar'; mesaj: string }
  | { tur: 'tasi'; kanalId: string; kanalAdi: string; mesaj: string };

export interface OncekiTasima {
  kanal: string;
  zaman: number;
}

// A `voice_moves/{uid}` value: `simdi` is this device's clock, `fark` the server clock offset.
export function tasimaKarari(v: unknown, simdi: number, fark: number, onceki: OncekiTasima | null): TasimaKarari {
  if (!v || typeof v !== 'object') return { tur: 'yoksay' };
  const k = v as Record<string, unknown>;
  const kanalId = typeof k.channelId === 'string' && k.channelId ? k.channelId : '';
  if (!kanalId && k.cikar !== true) return { tur: 'yoksay' };
  const kim = typeof k.by === 'string' && k.by.trim() ? k.by : 'Bir yetkili';
  if (k.cikar === true) return { tur: 'cikar', mesaj: `${kim} seni ses kanalından çıkardı.` };
  if (typeof k.at === 'number' && simdi + fark - k.at > TASIMA_ESKIMESI_MS) return { tur: 'sil-yoksay' };
  if (onceki && onceki.kanal === kanalId && simdi - onceki.zaman < TASIMA_TEKRARI_MS) return { tur: 'sil-yoksay' };
  const kanalAdi = typeof k.channelName === 'string' && k.channelName ? k.channelName : 'Ses Kanalı';
  return { tur: 'tasi', kanalId, kanalAdi, mesaj: `${kim} seni "${kanalAdi}" kanalına taşıdı.` };
}

// Minutes alone before leaving; null when leaving alone is off.
export function afkSuresi(oku: (a: string) => string | null): number | null {
  if (oku(AFK_ACIK_ANAHTARI) !== 'true') return null;
  return Math.floor(afkDakikaOku(oku(AFK_DAKIKA_ANAHTARI))) || 3;
}

export const afkMesaji = (dk: number) => `Ses kanalında ${dk} dakika yalnız kaldığın için ayrıldın.`;

export const sesUyelikKaybiMetni = (topluluk: string, neden: 'yasaklandi' | 'cikarildi') =>
  `"${topluluk}" topluluğundan ${neden === 'yasaklandi' ? 'yasaklandın' : 'çıkarıldın'}; ses bağlantın kesildi.`;

// A channel someone clicks may have been deleted since the list was drawn (or the card stored).
export function sesKanaliVar(topluluklar: readonly Topluluk[], toplulukId: string, kanalId: string): boolean {
  if (!toplulukId || toplulukId === 'home') return true;
  return !!topluluklar.find((t) => t.id === toplulukId)?.channels.some((k) => k.id === kanalId && k.type === 'voice');
}
export const ODA_YOK = 'Bu oda artık yok.';

// The engine's monitor gain: the stored monitor volume while in a room with monitoring on,
// except on the companion mixer's path (it monitors itself); otherwise silent.
export const izlemeKazanci = (bagli: boolean, depo: AyarDeposu): number =>
  bagli && arkaOku(depo) !== 'connect' ? savedMonitorGain(depo) : 0;
