// Announcement records as the banner shows them, and the list of dismissed ones.
import { metinListesiOku } from '../ortak/model/kucuk';
import { yerelDepolama } from '../ortak/depo';
export type DuyuruTuru = 'uyari' | 'kutlama' | 'bilgi';

export interface Duyuru {
  id: string;
  at: number;
  metin: string;
  baslik: string;
  tur: DuyuruTuru;
  gonderenAdi: string;
  gonderenId: string;
  bitis: number | null;
}

export const DUYURU_KAPATILAN_ANAHTARI = 'quvana-duyuru-kapatilan';
const KAPATILAN_EN_COK = 40;
const SESLI_EN_COK_SN = 300;

const metin = (v: unknown) => (typeof v === 'string' ? v : '');
const sayi = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

const metniTemizle = (v: unknown) =>
  metin(v)
    .replace(/\r\n/g, '\n')
    .replace(/\n{3,}/g, '\n\n')
    .trim()
    .slice(0, 280);

// The sending form's check: the text is not empty once cleaned.
export const duyuruMetniGecerli = (m: unknown) => metniTemizle(m) !== '';

// null when the text is empty after cleaning: that is not an announcement.
export function duyuruOku(id: string, deger: unknown): Duyuru | null {
  const v = (deger && typeof deger === 'object' ? deger : {}) as Record<string, unknown>;
  const m = metniTemizle(v.metin);
  if (!m) return null;
  const tur = v.tur === 'uyari' || v.tur === 'kutlama' ? v.tur : 'bilgi';
  return {
    id,
    at: sayi(v.at),
    metin: m,
    baslik: metin(v.baslik).replace(/\s+/g, ' ').trim().slice(0, 60),
    tur,
    gonderenAdi: metin(v.gonderenAdi),
    gonderenId: metin(v.gonderenId),
    bitis: sayi(v.bitis) || null,
  };
}

export const duyuruSuresiDoldu = (d: Pick<Duyuru, 'bitis'>, simdi: number) => !!d.bitis && d.bitis > 0 && simdi >= d.bitis;

export const gosterilecekDuyuru = (d: Duyuru | null, simdi: number, kapatilanlar: readonly string[]): Duyuru | null =>
  d && !duyuruSuresiDoldu(d, simdi) && !kapatilanlar.includes(d.id) ? d : null;

// Announced with a sound only while fresh.
export const duyuruSesli = (d: Pick<Duyuru, 'at'>, simdi: number) => simdi - d.at <= SESLI_EN_COK_SN * 1000;

// The dismissed list keeps its newest 40 ids; an id already in it leaves it unchanged.
export function duyuruKapat(liste: readonly string[], id: string): string[] {
  return liste.includes(id) ? [...liste] : [...liste, id].slice(-KAPATILAN_EN_COK);
}

export const kapatilanlariOku = (depo: Pick<Storage, 'getItem'> | undefined = yerelDepolama): string[] => metinListesiOku(depo, DUYURU_KAPATILAN_ANAHTARI);

export function duyuruYasi(at: number, simdi: number): string {
  const dk = Math.floor(Math.max(0, simdi - at) / 60_000);
  if (dk < 1) return 'az önce';
  if (dk < 60) return `${dk} dk önce`;
  const sa = Math.floor(dk / 60);
  if (sa < 24) return `${sa} sa önce`;
  return `${Math.floor(sa / 24)} gün önce`;
}
