// The ".quvana" project file: a 16-byte header, a UTF-8 JSON header, then the sources' bytes.
import { adTemizle } from '../ortak/kit/indir';
import { MIDI_ONEKI, notaKlibiMi, sayiMi, type Proje } from './model';

export const SIHIR = 'QUVANA\0\0';
export const BICIM_SURUMU = 1;
export const BAS_BOYU = 16;
export const DOSYA_UZANTISI = '.quvana';
export const INDIRME_TURU = 'application/octet-stream';
export const SABITLEME_TURU = 'application/x-quvana';

export interface KaynakGirdisi {
  kaynakId: string;
  ad: string;
  bicim: string;
  veri: Uint8Array;
}

export interface SesKaydi {
  kaynakId: string;
  ad: string;
  bicim: string;
  ofset: number;
  uzunluk: number;
}

export interface Kunye {
  surum: number;
  olusturmaAni: number;
  proje: Proje;
  sesler: SesKaydi[];
  olusturanId?: string;
  toplulukId?: string;
  oturumId?: string;
}

export interface EkAlanlar {
  olusturanId?: string;
  toplulukId?: string;
  oturumId?: string;
}

export class ProjeDosyasiHatasi extends Error {
  override name = 'ProjeDosyasiHatasi';
}

const sihirBaytlari = new TextEncoder().encode(SIHIR);

export function projeDosyasiMi(veri: Uint8Array): boolean {
  return veri.length >= 8 && sihirBaytlari.every((b, i) => veri[i] === b);
}

export function projeDosyaAdi(projeAdi: string): string {
  return adTemizle(projeAdi || 'proje', 60, 'proje') + DOSYA_UZANTISI;
}

// Distinct audio sources of the project in clip order.
export function kaynakIdleri(p: Proje): string[] {
  return [...new Set(p.klipler.filter((k) => !notaKlibiMi(k)).map((k) => k.kaynakId))];
}

// Every audio source with its kept bytes; a single missing one stops the save.
export function kaydedilecekKaynaklar(p: Proje, hamVeri: (kaynakId: string) => Uint8Array | undefined): KaynakGirdisi[] {
  const cikti: KaynakGirdisi[] = [];
  let eksik = false;
  for (const kaynakId of kaynakIdleri(p)) {
    const veri = hamVeri(kaynakId);
    if (!veri) {
      console.warn('>>> [daw] kaynak bulunamadi:', kaynakId);
      eksik = true;
      continue;
    }
    const ad = p.klipler.find((k) => k.kaynakId === kaynakId && !notaKlibiMi(k))?.ad || kaynakId;
    cikti.push({ kaynakId, ad, bicim: 'audio/*', veri });
  }
  if (eksik) throw new ProjeDosyasiHatasi('Bazı seslerin verisi bulunamadı; dosya eksik olurdu.');
  return cikti;
}

export function dosyaOlustur(p: Proje, kaynaklar: KaynakGirdisi[], ek: EkAlanlar = {}, olusturmaAni = Date.now()): Uint8Array<ArrayBuffer> {
  let ofset = 0;
  const sesler: SesKaydi[] = kaynaklar.map((k) => {
    const kayit = { kaynakId: k.kaynakId, ad: k.ad, bicim: k.bicim, ofset, uzunluk: k.veri.length };
    ofset += k.veri.length;
    return kayit;
  });
  const kunye: Kunye = {
    surum: BICIM_SURUMU,
    olusturmaAni,
    proje: { ad: p.ad, bpm: p.bpm, vurusSayisi: p.vurusSayisi, izler: p.izler, klipler: p.klipler },
    sesler,
    ...(ek.olusturanId !== undefined ? { olusturanId: ek.olusturanId } : {}),
    ...(ek.toplulukId !== undefined ? { toplulukId: ek.toplulukId } : {}),
    ...(ek.oturumId !== undefined ? { oturumId: ek.oturumId } : {}),
  };
  const json = new TextEncoder().encode(JSON.stringify(kunye));
  const cikti = new Uint8Array(BAS_BOYU + json.length + ofset);
  const g = new DataView(cikti.buffer);
  cikti.set(sihirBaytlari, 0);
  g.setUint32(8, BICIM_SURUMU, true);
  g.setUint32(12, json.length, true);
  cikti.set(json, BAS_BOYU);
  let yer = BAS_BOYU + json.length;
  for (const k of kaynaklar) {
    cikti.set(k.veri, yer);
    yer += k.veri.length;
  }
  return cikti;
}

const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === 'object' && x !== null && !Array.isArray(x);

export function dosyaOku(veri: Uint8Array): { kunye: Kunye; sesler: Map<string, Uint8Array> } {
  const hata = (m: string) => new ProjeDosyasiHatasi(m);
  if (veri.length < BAS_BOYU) throw hata('Dosya bozuk ya da eksik inmiş (çok kısa).');
  if (new TextDecoder().decode(veri.subarray(0, 8)) !== SIHIR) throw hata('Bu bir Quvana proje dosyası değil.');
  const g = new DataView(veri.buffer, veri.byteOffset, veri.byteLength);
  const surum = g.getUint32(8, true);
  if (surum > BICIM_SURUMU)
    throw hata(`Bu dosya Quvana'nın daha yeni bir sürümüyle yapılmış (biçim ${surum}). Uygulamayı güncelle.`);
  if (surum < 1) throw hata('Dosyanın biçim sürümü geçersiz.');
  const L = g.getUint32(12, true);
  if (L === 0 || BAS_BOYU + L > veri.length) throw hata('Dosya bozuk: künye bilgisi okunamadı.');
  let kunye: unknown;
  try {
    kunye = JSON.parse(new TextDecoder().decode(veri.subarray(BAS_BOYU, BAS_BOYU + L)));
  } catch {
    throw hata('Dosya bozuk: künye çözülemedi.');
  }
  if (!nesneMi(kunye) || !nesneMi(kunye.proje) || !Array.isArray(kunye.sesler)) throw hata('Dosya bozuk: proje bilgisi eksik.');
  const proje = kunye.proje;
  if (!Array.isArray(proje.izler) || !Array.isArray(proje.klipler)) throw hata('Dosya bozuk: iz ya da klip listesi eksik.');
  const sesler = new Map<string, Uint8Array>();
  const veriBasi = BAS_BOYU + L;
  for (const giris of kunye.sesler as unknown[]) {
    const s = nesneMi(giris) ? giris : {};
    const { ofset, uzunluk } = s;
    if (!sayiMi(ofset) || !sayiMi(uzunluk) || ofset < 0 || uzunluk < 0 || veriBasi + ofset + uzunluk > veri.length)
      throw hata(`Dosya bozuk: "${String(s.ad || s.kaynakId)}" sesi eksik.`);
    sesler.set(String(s.kaynakId), veri.slice(veriBasi + ofset, veriBasi + ofset + uzunluk));
  }
  const eksik = new Set<string>();
  for (const k of proje.klipler as unknown[]) {
    if (!nesneMi(k) || typeof k.kaynakId !== 'string') continue;
    if (!k.kaynakId.startsWith(MIDI_ONEKI) && !sesler.has(k.kaynakId)) eksik.add(k.kaynakId);
  }
  if (eksik.size) throw hata(`Dosya eksik: ${eksik.size} klibin sesi dosyada yok. Dosya yarım inmiş olabilir.`);
  return { kunye: kunye as unknown as Kunye, sesler };
}
