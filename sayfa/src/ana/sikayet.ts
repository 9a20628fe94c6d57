// Reports to the global administrators: a person, a message or a piece of content. A report is
// a feedback record (`feedback/{id}`) with a readable text and a structured part; every
// administrator listed in `global_admins` gets an in-app notification.
import type { Arka } from '../arka';
import { bildirimYaz } from './bildirimMerkezi';

export const SEBEPLER = [
  { id: 'taciz', ad: 'Taciz ya da zorbalık' },
  { id: 'nefret', ad: 'Nefret söylemi' },
  { id: 'siddet', ad: 'Şiddet ya da tehdit' },
  { id: 'cinsel', ad: 'Cinsel içerik' },
  { id: 'spam', ad: 'Spam ya da dolandırıcılık' },
  { id: 'telif', ad: 'Telif hakkı ihlali' },
  { id: 'diger', ad: 'Diğer' },
] as const;
export type Sebep = (typeof SEBEPLER)[number]['id'];

export const ICERIK_TURLERI = {
  ses: { ad: 'Ses dosyası', baslik: 'Ses Dosyasını Bildir' },
  ilan: { ad: 'İlan', baslik: 'İlanı Bildir' },
} as const;

export const ACIKLAMA_SINIRI = 500;
const ALINTI_SINIRI = 300;
const METIN_SINIRI = 1000;
const DIGER_EN_AZ = 10;

export interface SikayetHedefi {
  kullaniciId: string;
  kullaniciAd?: string;
  mesaj?: { id: string; metin: string; yer: string };
  icerik?: { tur: keyof typeof ICERIK_TURLERI; id: string; ad: string; yer: string };
}

const sebepAdi = (s: string) => SEBEPLER.find((x) => x.id === s)?.ad;

export function sikayetDogrula(sebep: string | null | undefined, metin: string): string | null {
  if (!sebep || !sebepAdi(sebep)) return 'Bir sebep seç.';
  if (sebep === 'diger' && metin.trim().length < DIGER_EN_AZ) return `Ne olduğunu kısaca yaz (en az ${DIGER_EN_AZ} karakter).`;
  return null;
}

export function sikayetBasligi(h: SikayetHedefi): string {
  if (h.mesaj) return 'Mesajı Bildir';
  if (h.icerik) return ICERIK_TURLERI[h.icerik.tur].baslik;
  return 'Kişiyi Bildir';
}

export function sikayetMetni(h: SikayetHedefi, sebep: Sebep, aciklama: string): string {
  const tur = h.mesaj ? 'Mesaj' : h.icerik ? ICERIK_TURLERI[h.icerik.tur].ad : 'Kişi';
  const satirlar = [`[${sebepAdi(sebep) ?? sebep}] ${tur} bildirimi`, `Bildirilen: ${h.kullaniciAd || 'Bilinmiyor'} (${h.kullaniciId})`];
  if (h.icerik) {
    satirlar.push(`İçerik: "${h.icerik.ad.trim().slice(0, ALINTI_SINIRI)}"`, `Yer: ${h.icerik.yer} · ID: ${h.icerik.id}`);
  } else if (h.mesaj) {
    const m = h.mesaj.metin.trim();
    satirlar.push(`Mesaj: "${m.slice(0, ALINTI_SINIRI)}${m.length > ALINTI_SINIRI ? '…' : ''}"`, `Yer: ${h.mesaj.yer} · Mesaj ID: ${h.mesaj.id}`);
  }
  if (aciklama.trim()) satirlar.push(`Açıklama: ${aciklama.trim()}`);
  return satirlar.join('\n').slice(0, METIN_SINIRI);
}

// The record a report writes (without the id, time and read flag the writer adds).
export function sikayetKaydi(h: SikayetHedefi, sebep: Sebep, aciklama: string, ben: { uid: string; ad: string }): Record<string, unknown> {
  const bildirim: Record<string, unknown> = { hedefId: h.kullaniciId, hedefAd: h.kullaniciAd ?? '', sebep };
  if (h.icerik) Object.assign(bildirim, { icerikTur: h.icerik.tur, icerikId: h.icerik.id, yer: h.icerik.yer });
  else if (h.mesaj) Object.assign(bildirim, { mesajId: h.mesaj.id, yer: h.mesaj.yer });
  return { userId: ben.uid, userName: ben.ad, tur: 'sikayet', metin: sikayetMetni(h, sebep, aciklama), bildirim };
}

export async function geriBildirimYaz(arka: Arka, alanlar: Record<string, unknown>): Promise<string> {
  const r = arka.db.ref('feedback').push();
  await r.set({ ...alanlar, id: r.key, at: Date.now(), okundu: false });
  return r.key!;
}

// An "info" notification to every global administrator; failures only cost the notifications.
export async function yoneticilereBildir(arka: Arka, gonderen: string, baslik: string, govde: string): Promise<void> {
  try {
    const liste = ((await arka.db.ref('global_admins').get()).val() ?? {}) as Record<string, unknown>;
    await Promise.all(
      Object.entries(liste)
        .filter(([, v]) => v === true)
        .map(([uid]) => bildirimYaz(arka.db, uid, { kind: 'info', title: baslik, body: govde, gonderenId: gonderen })),
    );
  } catch (e) {
    console.log('>>> [geri bildirim] yonetici bildirimi gonderilemedi:', e);
  }
}

export async function sikayetGonder(
  arka: Arka,
  h: SikayetHedefi,
  sebep: Sebep,
  aciklama: string,
  ben: { uid: string; ad: string },
): Promise<void> {
  await geriBildirimYaz(arka, sikayetKaydi(h, sebep, aciklama, ben));
  await yoneticilereBildir(arka, ben.uid, 'Yeni içerik bildirimi', `${ben.ad}, ${h.kullaniciAd || 'bir kullanıcıyı'} bildirdi: ${sebepAdi(sebep)}`);
}
