// The room's shared metronome as data: the record, beat times on the server clock,
// the writes that start, stop and retime it, the own shift and tap tempo.
// Every page computes the same beat times from the record; no audio crosses the network.

export const BPM_EN_AZ = 30;
export const BPM_EN_COK = 300;
export const OLCU_EN_AZ = 1;
export const OLCU_EN_COK = 12;
// A start lies this far ahead, so every page hears beat 0.
export const BASLANGIC_PAYI_MS = 400;
export const LIDER_TELAFI_TAVANI_MS = 400;
// The leader's own output path, beyond the network and the jitter buffer.
export const LIDER_TELAFI_EKI_MS = 20;
export const INCE_AYAR_SINIRI_MS = 150;
export const ILERI_BAKIS_MS = 200;
export const ZAMANLAYICI_ARALIGI_MS = 25;
export const PENCEREDE_EN_COK_VURUS = 64;
export const LIDER_ADI_EN_COK = 128;

export type MetronomModu = 'ayni' | 'lider';

export interface MetronomKaydi {
  acik: boolean;
  bpm: number;
  olcu: number;
  baslangic: number; // server time (ms) of beat 0
  mod: MetronomModu;
  lider: string; // account id of the leader, '' in "ayni" mode
  degistiren: string;
  at: number;
}

const sayi = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);

// The record as stored, or null when any field breaks its rule (then there is no metronome).
export function kayitCoz(d: unknown): MetronomKaydi | null {
  if (!d || typeof d !== 'object' || Array.isArray(d)) return null;
  const k = d as Record<string, unknown>;
  if (typeof k.acik !== 'boolean') return null;
  if (!sayi(k.bpm) || k.bpm < BPM_EN_AZ || k.bpm > BPM_EN_COK) return null;
  if (!Number.isInteger(k.olcu) || (k.olcu as number) < OLCU_EN_AZ || (k.olcu as number) > OLCU_EN_COK) return null;
  if (!sayi(k.baslangic) || !sayi(k.at)) return null;
  if (k.mod !== 'ayni' && k.mod !== 'lider') return null;
  if (typeof k.lider !== 'string' || k.lider.length > LIDER_ADI_EN_COK) return null;
  if ((k.mod === 'lider') !== (k.lider !== '')) return null;
  if (typeof k.degistiren !== 'string' || !k.degistiren) return null;
  return {
    acik: k.acik,
    bpm: k.bpm,
    olcu: k.olcu as number,
    baslangic: k.baslangic,
    mod: k.mod,
    lider: k.lider,
    degistiren: k.degistiren,
    at: k.at,
  };
}

export const vurusUzunlugu = (bpm: number): number => 60_000 / bpm;

// Keeps a beat that falls exactly on t from rounding into the next one.
const PAY = 1e-9;

// Index of the first beat at or after server time t.
export function vurusNo(k: Pick<MetronomKaydi, 'bpm' | 'baslangic'>, t: number): number {
  if (t <= k.baslangic) return 0;
  return Math.ceil((t - k.baslangic) / vurusUzunlugu(k.bpm) - PAY);
}

export interface Vurus {
  no: number;
  zaman: number; // server time the click sounds, shift included
  olcudeki: number; // 0 = first beat of the bar
}

// Beats sounding in [bas, son) when every click is shifted by kayma ms.
export function penceredekiVuruslar(
  k: Pick<MetronomKaydi, 'bpm' | 'olcu' | 'baslangic'>,
  bas: number,
  son: number,
  kayma: number,
): Vurus[] {
  const L = vurusUzunlugu(k.bpm);
  const out: Vurus[] = [];
  let i = Math.max(0, Math.ceil((bas - kayma - k.baslangic) / L - PAY));
  for (; out.length < PENCEREDE_EN_COK_VURUS; i++) {
    const zaman = k.baslangic + i * L + kayma;
    if (zaman >= son) break;
    out.push({ no: i, zaman, olcudeki: i % k.olcu });
  }
  return out;
}

export interface SimdikiVurus {
  no: number;
  olcudeki: number;
  faz: number; // 0..1 through the beat
}

// The beat a display shows at server time t; null while stopped or before beat 0.
export function simdikiVurus(k: MetronomKaydi | null, t: number, kayma: number): SimdikiVurus | null {
  if (!k || !k.acik) return null;
  const r = t - kayma - k.baslangic;
  if (r < 0) return null;
  const L = vurusUzunlugu(k.bpm);
  const no = Math.floor(r / L);
  return { no, olcudeki: no % k.olcu, faz: (r - no * L) / L };
}

const sinirla = (x: number, a: number, b: number) => Math.min(b, Math.max(a, x));
export const bpmSinirla = (bpm: number): number => Math.round(sinirla(bpm, BPM_EN_AZ, BPM_EN_COK) * 10) / 10;
export const olcuSinirla = (olcu: number): number => Math.round(sinirla(olcu, OLCU_EN_AZ, OLCU_EN_COK));

// Writes: each sets the whole record, stamped with the writer and the server time.
export function baslatKaydi(onceki: MetronomKaydi | null, bpm: number, olcu: number, simdi: number, ben: string): MetronomKaydi {
  return {
    acik: true,
    bpm: bpmSinirla(bpm),
    olcu: olcuSinirla(olcu),
    baslangic: Math.round(simdi + BASLANGIC_PAYI_MS),
    mod: onceki?.mod ?? 'ayni',
    lider: onceki?.lider ?? '',
    degistiren: ben,
    at: simdi,
  };
}

export function durdurKaydi(onceki: MetronomKaydi, simdi: number, ben: string): MetronomKaydi {
  return { ...onceki, acik: false, degistiren: ben, at: simdi };
}

// A new tempo or bar length. While running the next beat keeps its place in the bar
// (or becomes beat 1 when the bar length changes) and later beats follow the new tempo.
export function zamanlamaKaydi(onceki: MetronomKaydi, bpm: number, olcu: number, simdi: number, ben: string): MetronomKaydi {
  const yeni = { ...onceki, bpm: bpmSinirla(bpm), olcu: olcuSinirla(olcu), degistiren: ben, at: simdi };
  if (!onceki.acik) return yeni;
  const n = vurusNo(onceki, simdi + 1);
  const T = onceki.baslangic + n * vurusUzunlugu(onceki.bpm);
  const p = yeni.olcu === onceki.olcu ? n % onceki.olcu : 0;
  return { ...yeni, baslangic: T - p * vurusUzunlugu(yeni.bpm) };
}

// A stopped 120/4 record for writes that find none.
export function bosKayit(simdi: number, ben: string): MetronomKaydi {
  const baslangic = Math.round(simdi + BASLANGIC_PAYI_MS);
  return { acik: false, bpm: 120, olcu: 4, baslangic, mod: 'ayni', lider: '', degistiren: ben, at: simdi };
}

// From the current record, or a stopped 120/4 one starting shortly.
export function modKaydi(
  onceki: MetronomKaydi | null,
  mod: MetronomModu,
  lider: string | undefined,
  simdi: number,
  ben: string,
): MetronomKaydi {
  return { ...(onceki ?? bosKayit(simdi, ben)), mod, lider: mod === 'lider' ? lider || ben : '', degistiren: ben, at: simdi };
}

// --- the own shift -------------------------------------------------------------------

export interface GecikmeOlcumu {
  rttMs: number;
  tamponMs: number;
}

// Smoothing of the leader measurement, taken every 2 s; the first sample is taken as is.
export const LIDER_OLCUM_ARALIGI_MS = 2000;
export function olcumYumusat(eski: GecikmeOlcumu | null, ornek: GecikmeOlcumu): GecikmeOlcumu {
  if (!eski) return { ...ornek };
  return { rttMs: 0.7 * eski.rttMs + 0.3 * ornek.rttMs, tamponMs: 0.7 * eski.tamponMs + 0.3 * ornek.tamponMs };
}

export const olcumGecerli = (o: GecikmeOlcumu | null | undefined): o is GecikmeOlcumu =>
  !!o && sayi(o.rttMs) && o.rttMs > 0 && sayi(o.tamponMs);

// How late a follower clicks so it hears the click with the leader's playing.
export function liderTelafisi(o: GecikmeOlcumu | null | undefined): number {
  if (!olcumGecerli(o)) return 0;
  return Math.round(Math.min(LIDER_TELAFI_TAVANI_MS, o.rttMs / 2 + Math.max(0, o.tamponMs) + LIDER_TELAFI_EKI_MS));
}

export function inceAyarSinirla(ms: unknown): number {
  return sayi(ms) ? sinirla(ms, -INCE_AYAR_SINIRI_MS, INCE_AYAR_SINIRI_MS) : 0;
}

// Whether the own clicks follow another account's leadership.
export const liderTakipte = (k: MetronomKaydi | null, ben: string): boolean =>
  !!k && k.mod === 'lider' && k.lider !== '' && k.lider !== ben;

export function kaymaHesapla(k: MetronomKaydi | null, ben: string, inceAyar: unknown, telafi: number): number {
  return inceAyarSinirla(inceAyar) + (liderTakipte(k, ben) ? telafi : 0);
}

// --- local preferences --------------------------------------------------------------

export const YEREL_ANAHTARI = 'quvana_metronom_yerel';
export const SES_EN_COK = 1.5;

export interface YerelAyarlar {
  ses: number; // click volume 0..1.5
  sessiz: boolean; // silenced on this device
  inceAyar: number; // ms, ±150
}

export const VARSAYILAN_YEREL: YerelAyarlar = { ses: 0.8, sessiz: false, inceAyar: 0 };

// Stored (or changed) preferences over temel; values out of range are ignored.
export function yerelCoz(d: unknown, temel: YerelAyarlar = VARSAYILAN_YEREL): YerelAyarlar {
  const y = { ...temel };
  if (!d || typeof d !== 'object') return y;
  const o = d as Record<string, unknown>;
  if (sayi(o.ses) && o.ses >= 0 && o.ses <= SES_EN_COK) y.ses = o.ses;
  if (typeof o.sessiz === 'boolean') y.sessiz = o.sessiz;
  if (sayi(o.inceAyar) && Math.abs(o.inceAyar) <= INCE_AYAR_SINIRI_MS) y.inceAyar = o.inceAyar;
  return y;
}

// --- tap tempo ----------------------------------------------------------------------

const TAP_SAYISI = 8;
const TAP_EN_AZ = 3;
const TAP_ARALIK_EN_COK_MS = 2000;

// Tap times (ms) -> bpm, or null when the taps give no steady tempo in range.
export function tapTempo(vuruslar: readonly number[]): number | null {
  const t = vuruslar.filter(sayi).slice(-TAP_SAYISI);
  if (t.length < TAP_EN_AZ) return null;
  let toplam = 0;
  for (let i = 1; i < t.length; i++) {
    const a = t[i] - t[i - 1];
    if (a <= 0 || a > TAP_ARALIK_EN_COK_MS) return null;
    toplam += a;
  }
  const bpm = 60_000 / (toplam / (t.length - 1));
  return bpm < BPM_EN_AZ || bpm > BPM_EN_COK ? null : Math.round(bpm);
}

// --- the external click output ------------------------------------------------------

export interface DisCikisDurumu {
  acik: boolean;
  bpm?: number;
  olcu?: number;
  baslangic?: number;
  fark: number; // clock offset, ms
  kayma: number; // own shift, ms
  ses: number;
}
export const DIS_CIKIS_ARALIGI_MS = 500;

const onda = (x: number) => Math.round(x * 10) / 10;

export function disCikisDurumu(
  k: MetronomKaydi | null,
  odaVar: boolean,
  yerel: YerelAyarlar,
  fark: number,
  kayma: number,
): DisCikisDurumu {
  return {
    acik: odaVar && !!k?.acik && !yerel.sessiz,
    bpm: k?.bpm ?? 120,
    olcu: k?.olcu ?? 4,
    baslangic: k?.baslangic ?? 0,
    fark: onda(fark),
    kayma: onda(kayma),
    ses: yerel.ses,
  };
}
export const DIS_CIKIS_KAPALI: DisCikisDurumu = { acik: false, fark: 0, kayma: 0, ses: 0 };
