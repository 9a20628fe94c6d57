// Small authenticated actions of the gate service, with their status maps.
import { adresler, gateBase } from '../../arka/adresler';
import { aktifKullanici } from './oturum';

export interface KapiYaniti {
  status: number;
  json: unknown;
}

// POST JSON with a time-out; null on a network failure or time-out.
export async function kapiyaGonder(yol: string, govde: unknown, zamanMs: number): Promise<KapiYaniti | null> {
  const kapi = gateBase();
  if (!kapi) return null;
  const iptal = new AbortController();
  const z = setTimeout(() => iptal.abort(), zamanMs);
  try {
    const r = await fetch(`${kapi}${yol}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(govde),
      signal: iptal.signal,
    });
    let json: unknown = null;
    try {
      json = await r.json();
    } catch {
      json = null;
    }
    return { status: r.status, json };
  } catch {
    return null;
  } finally {
    clearTimeout(z);
  }
}

const iyi = (s: number) => s >= 200 && s < 300;
const metinMi = (x: unknown): x is string => typeof x === 'string';
const nesne = (x: unknown): Record<string, unknown> => (x && typeof x === 'object' ? (x as Record<string, unknown>) : {});

async function jeton(): Promise<string | null> {
  const k = aktifKullanici();
  if (!k) return null;
  try {
    return await k.idJetonu();
  } catch {
    return null;
  }
}

export type SilmeSonucu = 'tamam' | 'yetki' | 'yok' | 'hata';

export async function deleteChatMessage(topluluk: string, kanal: string, mesaj: string, tur = 'kanal'): Promise<SilmeSonucu> {
  if (!gateBase()) return 'hata';
  const j = await jeton();
  if (!j) return 'hata';
  const y = await kapiyaGonder('/sohbet/sil', { jeton: j, topluluk, kanal, mesaj, tur }, 8000);
  if (!y) return 'hata';
  return ({ 204: 'tamam', 403: 'yetki', 404: 'yok' } as Record<number, SilmeSonucu>)[y.status] ?? 'hata';
}

// A moderator's voice order: move the member to `kanal`, or without it take them out of
// voice (the answer counts the voice entries removed).
export type SesEmriSonucu = { tur: 'tamam'; cikarilan: number } | { tur: 'yetki' | 'yok' | 'hata' };

export async function moveVoiceMember(topluluk: string, hedef: string, kanal?: string): Promise<SesEmriSonucu> {
  const j = gateBase() ? await jeton() : null;
  if (!j) return { tur: 'hata' };
  const y = await kapiyaGonder('/ses/tasi', { jeton: j, topluluk, hedef, ...(kanal ? { kanal } : {}) }, 8000);
  if (!y) return { tur: 'hata' };
  if (y.status === 403) return { tur: 'yetki' };
  if (y.status === 404) return { tur: 'yok' };
  if (!iyi(y.status)) return { tur: 'hata' };
  const v = nesne(y.json);
  return { tur: 'tamam', cikarilan: typeof v.cikarilan === 'number' ? v.cikarilan : 0 };
}

// Concert guests.
export type MisafirSonucu =
  | { tur: 'tamam'; adres: string; bitis: number }
  | { tur: 'tamam'; cikarilan: number }
  | { tur: 'hata'; mesaj: string };

const OTURUM_YOK = { tur: 'hata', mesaj: 'Oturum yok ya da sunucu adresi bilinmiyor.' } as const;
const ULASILAMADI = { tur: 'hata', mesaj: 'Sunucuya ulaşılamadı.' } as const;

export function concertLink(davet: string): string {
  return `${adresler.site.replace(/\/+$/, '')}/?konser=${encodeURIComponent(davet)}`;
}

// The concert-invitation reader is the root switch's own.
export { konserDavetiOku } from '../../platform/kokSecim';

export async function createGuestInvite(oda: string, topluluk: string): Promise<MisafirSonucu> {
  const j = gateBase() ? await jeton() : null;
  if (!j) return OTURUM_YOK;
  const y = await kapiyaGonder('/sfu/misafir-davet', { jeton: j, oda, topluluk }, 6000);
  if (!y) return ULASILAMADI;
  if (y.status === 403) return { tur: 'hata', mesaj: 'Bu konser kanalı için davet oluşturamazsın.' };
  if (y.status === 404) return { tur: 'hata', mesaj: 'Misafir dinleme bu sunucuda henüz açık değil.' };
  if (!iyi(y.status)) return { tur: 'hata', mesaj: 'Bağlantı oluşturulamadı, biraz sonra tekrar dene.' };
  const v = nesne(y.json);
  if (!metinMi(v.davet)) return { tur: 'hata', mesaj: 'Sunucudan beklenmeyen cevap.' };
  return { tur: 'tamam', adres: concertLink(v.davet), bitis: typeof v.bitis === 'number' ? v.bitis : 0 };
}

export async function setGuestMode(oda: string, topluluk: string, kapali: boolean): Promise<MisafirSonucu> {
  const j = gateBase() ? await jeton() : null;
  if (!j) return OTURUM_YOK;
  const y = await kapiyaGonder('/sfu/misafir-modu', { jeton: j, oda, topluluk, kapali }, 8000);
  if (!y) return ULASILAMADI;
  if (y.status === 403)
    return { tur: 'hata', mesaj: 'Misafir girişini yalnızca topluluk sahibi, yöneticiler ve Düzenleyen değiştirebilir.' };
  if (y.status === 404) return { tur: 'hata', mesaj: 'Sunucu bu ayarı henüz tanımıyor.' };
  if (!iyi(y.status)) return { tur: 'hata', mesaj: 'Ayar kaydedilemedi, biraz sonra tekrar dene.' };
  const v = nesne(y.json);
  return { tur: 'tamam', cikarilan: typeof v.cikarilan === 'number' ? v.cikarilan : 0 };
}

export interface Hayalet {
  oda: string;
  kimlik: string;
  anahtar: string;
}

// The gateway's answer to a ghost's report: the venue, the ghost count, the light state and
// the entries [id, x, y, facing, look] of the room's people and of the other ghosts.
export interface HayaletCevabi {
  mk?: unknown;
  n?: unknown;
  isik?: unknown;
  k: unknown[];
  h: unknown[];
}

const iki = (n: number) => Math.round(n * 100) / 100;

export async function sendGhostPosition(
  h: Hayalet,
  p: { x: number; y: number; yon: unknown; look: unknown },
): Promise<'yok' | HayaletCevabi | null> {
  if (!gateBase()) return 'yok';
  const y = await kapiyaGonder(
    '/sfu/hayalet',
    { oda: h.oda, kimlik: h.kimlik, anahtar: h.anahtar, x: iki(p.x), y: iki(p.y), yon: p.yon, look: p.look },
    4000,
  );
  if (!y) return null;
  if (y.status === 403 || y.status === 404) return 'yok';
  if (!iyi(y.status)) return null;
  const v = nesne(y.json);
  return Array.isArray(v.k) && Array.isArray(v.h) ? (v as unknown as HayaletCevabi) : null;
}

export type KatilmaSonucu =
  | { tur: 'tamam'; adres: string; bilet: string; hayalet: Hayalet | null }
  | { tur: 'ag' | 'kapali' | 'gecersiz' | 'dolu' | 'sik' | 'yok' };

export async function joinAsGuest(davet: string): Promise<KatilmaSonucu> {
  if (!gateBase()) return { tur: 'ag' };
  const y = await kapiyaGonder('/sfu/misafir', { davet }, 6000);
  if (!y) return { tur: 'ag' };
  const v = nesne(y.json);
  if (y.status === 403) return { tur: v.hata === 'kapali' ? 'kapali' : 'gecersiz' };
  if (y.status === 503) return { tur: 'dolu' };
  if (y.status === 429) return { tur: 'sik' };
  if (y.status === 404) return { tur: 'yok' };
  if (!iyi(y.status) || !metinMi(v.bilet) || !metinMi(v.adres)) return { tur: 'ag' };
  const hayalet =
    metinMi(v.oda) && metinMi(v.kimlik) && metinMi(v.hayalet) ? { oda: v.oda, kimlik: v.kimlik, anahtar: v.hayalet } : null;
  return { tur: 'tamam', adres: v.adres, bilet: v.bilet, hayalet };
}

const KIMLIK = /^[A-Za-z0-9_-]{1,128}$/;

export function quickRoomLink(token: string): string {
  const kok = adresler.site.replace(/\/+$/, '');
  try {
    const parca = token.split('.')[0].replace(/-/g, '+').replace(/_/g, '/');
    const dolgu = parca + '='.repeat((4 - (parca.length % 4)) % 4);
    const v = nesne(JSON.parse(new TextDecoder().decode(Uint8Array.from(atob(dolgu), (c) => c.charCodeAt(0)))));
    if (metinMi(v.o) && KIMLIK.test(v.o) && metinMi(v.t) && KIMLIK.test(v.t)) {
      return `${kok}/?hizli=1&ses=${encodeURIComponent(v.o)}&t=${encodeURIComponent(v.t)}`;
    }
  } catch {
    // a token that does not decode gives the plain link
  }
  return `${kok}/?hizli=1`;
}
