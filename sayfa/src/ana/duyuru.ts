// Announcement records as the banner shows them, and the list of dismissed ones.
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

// null when the text is empty after cleaning: that is not an announcement.
export function duyuruKaydi(id: string, v: Record<string, unknown>): Duyuru | null {
  const m = metin(v.metin)
    .replace(/\r\n/g, '\n')
    .replace(/\n{3,}/g, '\n\n')
    .trim()
    .slice(0, 280);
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

export const duyuruBitti = (d: Pick<Duyuru, 'bitis'>, simdi: number) => !!d.bitis && d.bitis > 0 && simdi >= d.bitis;

export const duyuruGosterilir = (d: Duyuru, kapatilan: readonly string[], simdi: number) =>
  !duyuruBitti(d, simdi) && !kapatilan.includes(d.id);

// Announced with a sound only while fresh.
export const duyuruSesli = (d: Pick<Duyuru, 'at'>, simdi: number) => simdi - d.at <= SESLI_EN_COK_SN * 1000;

// The dismissed list keeps its newest 40 ids.
export function kapatilanaEkle(liste: readonly string[], id: string): string[] {
  return [...liste.filter((x) => x !== id), id].slice(-KAPATILAN_EN_COK);
}

export function duyuruYasi(at: number, simdi: number): string {
  const dk = Math.floor(Math.max(0, simdi - at) / 60_000);
  if (dk < 1) return 'az önce';
  if (dk < 60) return `${dk} dk önce`;
  const sa = Math.floor(dk / 60);
  if (sa < 24) return `${sa} sa önce`;
  return `${Math.floor(sa / 24)} gün önce`;
}
