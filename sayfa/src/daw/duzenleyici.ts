// The editor screen's own arithmetic: undo history, zoom, ruler ticks, clip gestures and the loop strip.
import { basiKirp, klipTasi, sonuKirp } from './klipler';
import { izgarayaOturt } from './izgara';
import { IZ_RENKLERI, sayiMi, sinirla, yeniProje, type Proje, type ProjeKlibi } from './model';
import type { Dongu } from './planlayici';

export const IZ_BASLIGI = 236;
export const SERIT = 76;
export const CETVEL = 34;
export const DONGU_SERIDI = 12;
export const KLIP_KENARI = 8;
export const BASLANGIC_ZOOMU = 80;
export const EN_BUYUK_ZOOM = 400;
export const DUGME_ZOOM_TABANI = 16;
export const ZOOM_ADIMI = 1.5;
export const GECMIS_SINIRI = 100;
export const MIKSER_AYARI = 'quvana_daw_mikser_v2';
export const BOS_ZAMAN_CIZGISI = 'Henüz kanal yok. Ctrl+T ile bir kanal aç.';

export function ilkProje(): Proje {
  return { ...yeniProje(4), izler: [{ id: 'iz-1', ad: 'Kanal 1', kazanc: 1, sessiz: false, yalniz: false, renk: IZ_RENKLERI[0], pan: 0 }] };
}

// Undo and redo ---------------------------------------------------------------------------------

export interface Gecmis {
  geri: Proje[];
  ileri: Proje[];
}

export const BOS_GECMIS: Gecmis = { geri: [], ileri: [] };

// The project before an edit goes on the undo stack (the newest 100 kept); redo empties.
export function gecmiseEkle(g: Gecmis, onceki: Proje): Gecmis {
  const geri = [...g.geri, onceki];
  return { geri: geri.length > GECMIS_SINIRI ? geri.slice(geri.length - GECMIS_SINIRI) : geri, ileri: [] };
}

export function geriAl(g: Gecmis, simdiki: Proje): { gecmis: Gecmis; proje: Proje } | null {
  if (!g.geri.length) return null;
  return { gecmis: { geri: g.geri.slice(0, -1), ileri: [...g.ileri, simdiki] }, proje: g.geri[g.geri.length - 1] };
}

export function ileriAl(g: Gecmis, simdiki: Proje): { gecmis: Gecmis; proje: Proje } | null {
  if (!g.ileri.length) return null;
  return { gecmis: { geri: [...g.geri, simdiki], ileri: g.ileri.slice(0, -1) }, proje: g.ileri[g.ileri.length - 1] };
}

// View ------------------------------------------------------------------------------------------

export const zamanCizgisiUzunlugu = (son: number) => Math.max(son + 8, 32);

export function sigdirmaZoomu(son: number, genislik: number): number {
  if (!(son > 0) || !(genislik > 0)) return BASLANGIC_ZOOMU;
  return sinirla((genislik * 0.75) / son, 0.25, EN_BUYUK_ZOOM);
}

export const zoomTabani = (son: number, genislik: number) => Math.min(BASLANGIC_ZOOMU, sigdirmaZoomu(son, genislik));

// Zooms about the pointer: the time under x (pixels from the lane's left edge, the view scrolled by
// `kaydirma`) stays at x.
export function tekerlekZoomu(
  zoom: number,
  deltaY: number,
  taban: number,
  x: number,
  kaydirma: number,
): { zoom: number; kaydirma: number } {
  const yeni = sinirla(zoom * Math.exp(-deltaY * 0.0015), taban, EN_BUYUK_ZOOM);
  const t = (x + kaydirma) / zoom;
  return { zoom: yeni, kaydirma: Math.max(0, t * yeni - x) };
}

export interface CetvelCizgisi {
  t: number;
  guclu: boolean;
  olcu?: number;
}

// Ticks every bar ÷ divisions, every bar when the grid is off or a step would be under 8 px.
export function cetvelCizgileri(p: Pick<Proje, 'bpm' | 'vurusSayisi'>, bolum: number, zoom: number, uzunluk: number): CetvelCizgisi[] {
  if (!sayiMi(p.bpm) || p.bpm <= 0 || !(zoom > 0)) return [];
  const olcu = (60 / p.bpm) * p.vurusSayisi;
  let adimSayisi = bolum > 0 && (olcu / bolum) * zoom >= 8 ? bolum : 1;
  // Very far out even bars crowd together; keep one label every few bars.
  let olcuAdimi = 1;
  while (olcu * olcuAdimi * zoom < 24) olcuAdimi *= 2;
  if (olcuAdimi > 1) adimSayisi = 1;
  const c: CetvelCizgisi[] = [];
  for (let n = 0; n * olcu <= uzunluk && c.length < 5000; n += olcuAdimi) {
    for (let i = 0; i < adimSayisi; i++) {
      const t = n * olcu + (i * olcu) / adimSayisi;
      if (t > uzunluk) break;
      c.push(i === 0 ? { t, guclu: true, olcu: n + 1 } : { t, guclu: false });
    }
  }
  return c;
}

// Clip gestures ---------------------------------------------------------------------------------

export type KlipHareketi = 'bas' | 'son' | 'tasi';

// Within 8 px of an edge the press trims that edge; elsewhere it moves the clip.
export function basmaBolgesi(x: number, genislik: number): KlipHareketi {
  if (x <= KLIP_KENARI) return 'bas';
  if (x >= genislik - KLIP_KENARI) return 'son';
  return 'tasi';
}

export interface KlipSuruklemesi {
  hareket: KlipHareketi;
  klip: ProjeKlibi;
  // Seconds between the clip's start and the point pressed.
  tutma: number;
}

// The project while dragging: `t` the time under the pointer, `izId` the lane under it.
export function surukle(p: Proje, s: KlipSuruklemesi, t: number, izId: string | undefined, bolum: number): Proje {
  const oturt = (x: number) => izgarayaOturt(x, p, bolum);
  const temel = { ...p, klipler: p.klipler.map((k) => (k.id === s.klip.id ? s.klip : k)) };
  if (s.hareket === 'bas') return basiKirp(temel, s.klip.id, oturt(t));
  if (s.hareket === 'son') return sonuKirp(temel, s.klip.id, oturt(t));
  return klipTasi(temel, s.klip.id, oturt(t - s.tutma), izId ?? s.klip.izId);
}

// Loop strip: a range between press and pointer; zero length is no loop.
export function donguAraligi(a: number, b: number): Dongu | null {
  const bas = Math.min(a, b);
  const son = Math.max(a, b);
  return son > bas ? { bas, son } : null;
}

// Mixer meters ----------------------------------------------------------------------------------

export const OLCER_TABANI_DB = -60;
export const OLCER_DUSUSU = 0.08;
export const KIRPMA_TEPESI = 0.999;

// 0 at or below −60 dB, 1 at or above 0 dB, linear in dB between.
export function olcerDegeri(tepe: number): number {
  if (!(tepe > 0)) return 0;
  const db = 20 * Math.log10(tepe);
  return sinirla((db - OLCER_TABANI_DB) / -OLCER_TABANI_DB, 0, 1);
}

// A meter rises at once and falls by at most 0.08 of its height per frame.
export const olcerGoster = (gosterilen: number, yeni: number) => (yeni > gosterilen ? yeni : Math.max(yeni, gosterilen - OLCER_DUSUSU));
