// What the stage's screen plays, the same moment for everybody in the room: the singer's small
// playback record, the position a listener predicts from it, the gentle correction of a local
// player, where the screen sits in the venue picture, and its volume. Pure; the stage-room and
// concert screens own the storage path and the players.

export type EkranKipi = 'dosya' | 'video' | 'uygulama';

export interface EkranDurumu {
  sarkici: string;
  kip: EkranKipi;
  ad: string;
  vid: string;
  sure: number;
  konum: number;
  at: number;
  oynuyor: boolean;
  gecikme: number;
}

export const BAYAT_MS = 30_000;
export const YENIDEN_YAYIN_MS = 10_000;
export const KAYMA_TOLERANSI_SN = 0.25;
export const VARSAYILAN_AKIS_GECIKMESI = 80;
export const EKRAN_GENISLIGI = 640;
export const EKRAN_YUKSEKLIGI = 360;
const EN_UZUN_SN = 86_400;

const KIPLER: readonly string[] = ['dosya', 'video', 'uygulama'];
const VIDEO_KIMLIGI = /^[A-Za-z0-9_-]{11}$/;
const sayi = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
const sinirla = (v: number, en: number, cok: number) => Math.min(cok, Math.max(en, v));
const saniye = (v: unknown) => (sayi(v) ? sinirla(v, 0, EN_UZUN_SN) : 0);
const gecikmeSiniri = (v: unknown) => (sayi(v) ? sinirla(v, -1000, 3000) : 0);

function temel(h: Record<string, unknown>): { sarkici: string; kip: EkranKipi; vid: string } | null {
  const { sarkici, kip, vid } = h;
  if (typeof sarkici !== 'string' || sarkici.length < 1 || sarkici.length > 128) return null;
  if (typeof kip !== 'string' || !KIPLER.includes(kip)) return null;
  if (kip === 'video' && !(typeof vid === 'string' && VIDEO_KIMLIGI.test(vid))) return null;
  return { sarkici, kip: kip as EkranKipi, vid: kip === 'video' ? (vid as string) : '' };
}

const nesne = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** A record as read from the room; null when it cannot be trusted. */
export function ekranDurumuOku(ham: unknown): EkranDurumu | null {
  if (!nesne(ham)) return null;
  const t = temel(ham);
  if (!t || !sayi(ham.konum) || !sayi(ham.at) || typeof ham.oynuyor !== 'boolean') return null;
  return {
    ...t,
    ad: typeof ham.ad === 'string' ? ham.ad.slice(0, 200) : '',
    sure: saniye(ham.sure),
    konum: saniye(ham.konum),
    at: ham.at,
    oynuyor: ham.oynuyor,
    gecikme: gecikmeSiniri(ham.gecikme),
  };
}

const msYuvarla = (v: number) => Math.round(v * 1000) / 1000;

/** The record the singer writes; null when it lacks what a reader needs. */
export function ekranDurumuYaz(d: Partial<EkranDurumu> & Record<string, unknown>): EkranDurumu | null {
  const t = temel(d);
  if (!t || !sayi(d.at)) return null;
  return {
    ...t,
    ad: typeof d.ad === 'string' ? d.ad.slice(0, 200) : '',
    sure: msYuvarla(saniye(d.sure)),
    konum: msYuvarla(saniye(d.konum)),
    at: Math.round(d.at),
    oynuyor: !!d.oynuyor,
    gecikme: Math.round(gecikmeSiniri(d.gecikme)),
  };
}

export const bayatMi = (d: Pick<EkranDurumu, 'at'>, simdi: number) => simdi - d.at > BAYAT_MS;

export function konumAn(d: Pick<EkranDurumu, 'konum' | 'at' | 'oynuyor' | 'sure'>, t: number): number {
  const k = d.oynuyor ? d.konum + (t - d.at) / 1000 : d.konum;
  return d.sure > 0 ? Math.min(k, d.sure) : k;
}

/** Where a listener should be: the singer's stream arrives `gecikme` plus the listener's own delay late. */
export const dinleyiciKonumu = (d: EkranDurumu, simdi: number, ekGecikme = 0) =>
  konumAn(d, simdi - d.gecikme - (sayi(ekGecikme) && ekGecikme > 0 ? ekGecikme : 0));

export const akisGecikmesi = (v: unknown) => (sayi(v) && v > 0 && v < 5000 ? v : VARSAYILAN_AKIS_GECIKMESI);

export function ayniSarki(onceki: EkranDurumu | null, yeni: EkranDurumu): boolean {
  if (!onceki) return false;
  return (['sarkici', 'kip', 'vid', 'ad', 'oynuyor'] as const).every((k) => onceki[k] === yeni[k]);
}

export function simdiYayinla(onceki: EkranDurumu | null, yeni: EkranDurumu): boolean {
  if (!onceki || !ayniSarki(onceki, yeni)) return true;
  if (Math.abs(yeni.gecikme - onceki.gecikme) > 15 || Math.abs(yeni.sure - onceki.sure) > 1) return true;
  if (Math.abs(konumAn(onceki, yeni.at) - yeni.konum) > KAYMA_TOLERANSI_SN) return true;
  return yeni.at - onceki.at >= YENIDEN_YAYIN_MS;
}

export type Duzeltme = { tur: 'yok' } | { tur: 'atla'; konum: number } | { tur: 'hiz'; hiz: number; ms: number };

/** How a local player catches up with the target position. */
export function duzeltme(gercek: number, hedef: number, hizlar: readonly number[] = [0.75, 1, 1.25]): Duzeltme {
  const d = gercek - hedef;
  if (!Number.isFinite(d)) return { tur: 'atla', konum: Math.max(0, Number.isFinite(hedef) ? hedef : 0) };
  const m = Math.abs(d);
  if (m < 0.12) return { tur: 'yok' };
  if (m >= 1) return { tur: 'atla', konum: Math.max(0, hedef + 0.15) };
  const uygun = hizlar.filter((h) => (d < 0 ? h > 1 && h <= 1.25 : h < 1 && h >= 0.75));
  if (!uygun.length) return { tur: 'atla', konum: hedef + 0.15 };
  const hiz = uygun.reduce((a, b) => (Math.abs(b - 1) < Math.abs(a - 1) ? b : a));
  return { tur: 'hiz', hiz, ms: Math.round((m / Math.abs(hiz - 1)) * 1000) };
}

// Where the screen sits in the venue.

export interface Dikdortgen {
  x: number;
  y: number;
  w: number;
  h: number;
}

function sigdir(r: Dikdortgen): Dikdortgen {
  const w = Math.min(r.w, (r.h * 16) / 9);
  const h = (w * 9) / 16;
  return { x: r.x + (r.w - w) / 2, y: r.y + (r.h - h) / 2, w, h };
}

export function ekranDikdortgeni(ekranlar: readonly Dikdortgen[], sahne?: Dikdortgen | null, ustCizgi = 0): Dikdortgen | null {
  const gecerli = ekranlar.filter((r) => r.w > 0 && r.h > 0);
  if (gecerli.length) return sigdir(gecerli.reduce((a, b) => (b.w * b.h > a.w * a.h ? b : a)));
  if (!sahne) return null;
  const w = Math.min(sahne.w / 2, 160);
  return { x: sahne.x + (sahne.w - w) / 2, y: ustCizgi + 14, w, h: (w * 9) / 16 };
}

/** To whole pixels: left and top down, right and bottom up. */
export function piksele(r: Dikdortgen, ofset: { x: number; y: number }, olcek: number): Dikdortgen {
  const x = Math.floor((r.x + ofset.x) * olcek);
  const y = Math.floor((r.y + ofset.y) * olcek);
  return { x, y, w: Math.ceil((r.x + r.w + ofset.x) * olcek) - x, h: Math.ceil((r.y + r.h + ofset.y) * olcek) - y };
}

export function ekranYerlesimi(r: Dikdortgen, zoom: number, gorunum: { w: number; h: number }) {
  const e = { x: r.x * zoom, y: r.y * zoom, w: r.w * zoom, h: r.h * zoom };
  const ortusur = e.x < gorunum.w && e.y < gorunum.h && e.x + e.w > 0 && e.y + e.h > 0;
  return { ...e, gorunur: e.w >= 24 && ortusur, olcek: e.w / EKRAN_GENISLIGI };
}

// Volume.

export const ekranSesiOku = (v: unknown) => (sayi(v) ? Math.round(sinirla(v, 0, 100)) : 80);

/** The player's own volume and the factor the caller applies after it. */
export function sesiBol(istenen: number, oynatici: number): { oynatici: number; carpan: number } {
  const r = istenen > 0 ? Math.max(oynatici, Math.ceil(istenen / 10)) : oynatici;
  return { oynatici: r, carpan: r === 0 ? 1 : istenen / r };
}

/** An embedded player's position from its last reported state (durum 1 = playing). */
export function gomuluKonum(s: { durum: number; ct: number; at: number; sure: number }, simdi: number): number {
  const k = s.durum === 1 ? s.ct + Math.max(0, simdi - s.at) / 1000 : s.ct;
  return s.sure > 0 ? sinirla(k, 0, s.sure) : Math.max(0, k);
}
