// In-app notifications (`notifications/{uid}/{id}`), their writer and deletion, and the bell's
// rules: its items, the seen list and the unread count.
import { metinListesiOku } from '../ortak/model/kucuk';
import type { Agac } from '../arka';
import { yerelDepolama } from '../ortak/depo';

export type BildirimTuru = 'info' | 'etiket' | 'basvuru' | 'discover-approved' | 'discover-rejected';

export interface Bildirim {
  id: string;
  at: number;
  kind: string;
  title: string;
  body: string;
  refId: string;
  communityId: string;
  basvuranId: string;
  basvuranAdi: string;
  ilanBasligi: string;
}

export const OKUNAN_ANAHTARI = 'quvana_okunan_bildirimler';

// Pushes one notification under the receiver; a failure only costs the notification.
export async function bildirimYaz(db: Pick<Agac, 'ref'>, uid: string | null | undefined, kayit: Record<string, unknown>): Promise<void> {
  if (!uid) return;
  try {
    const r = db.ref(`notifications/${uid}`).push();
    await r.set({ ...kayit, id: r.key, at: Date.now() });
  } catch (e) {
    console.log('>>> [bildirim] yazilamadi:', e);
  }
}

export async function bildirimSil(db: Pick<Agac, 'ref'>, uid: string, id: string): Promise<void> {
  try {
    await db.ref(`notifications/${uid}/${id}`).remove();
  } catch (e) {
    console.log('>>> [bildirim] silinemedi:', e);
  }
}

const metin = (v: unknown) => (typeof v === 'string' ? v : '');

export function bildirimOku(id: string, v: unknown): Bildirim {
  const o = (v && typeof v === 'object' ? v : {}) as Record<string, unknown>;
  return {
    id,
    at: typeof o.at === 'number' && Number.isFinite(o.at) ? o.at : 0,
    kind: metin(o.kind),
    title: metin(o.title),
    body: metin(o.body),
    refId: metin(o.refId),
    communityId: metin(o.communityId),
    basvuranId: metin(o.basvuranId),
    basvuranAdi: metin(o.basvuranAdi),
    ilanBasligi: metin(o.ilanBasligi),
  };
}

// The node's children, newest first (a missing time counts as 0).
export function bildirimListesi(deger: unknown): Bildirim[] {
  const v = (deger && typeof deger === 'object' ? deger : {}) as Record<string, unknown>;
  return Object.entries(v)
    .map(([id, b]) => bildirimOku(id, b))
    .sort((a, b) => b.at - a.at);
}

// The bell's item ids: requests, then invitations, then notifications other than mentions
// (mentions are counted on their channels).
export function zilKimlikleri(o: { istekler: readonly { id: string }[]; davetler: readonly { id: string }[]; bildirimler: readonly Pick<Bildirim, 'id' | 'kind'>[] }): string[] {
  return [
    ...o.istekler.map((x) => `istek:${x.id}`),
    ...o.davetler.map((x) => `davet:${x.id}`),
    ...o.bildirimler.filter((b) => b.kind !== 'etiket').map((b) => `bildirim:${b.id}`),
  ];
}

export const okunmamisSayisi = (kimlikler: readonly string[], okunan: readonly string[]) => kimlikler.filter((k) => !okunan.includes(k)).length;

// Closing the bell: everything it showed is seen.
export const gorulenler = (kimlikler: readonly string[]): string[] => [...new Set(kimlikler)];

export const okunanlariOku = (depo: Pick<Storage, 'getItem'> | undefined = yerelDepolama): string[] => metinListesiOku(depo, OKUNAN_ANAHTARI);
