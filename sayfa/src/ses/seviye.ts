// Level and meter functions of the room views: dBFS levels, the meter scale, peak hold,
// clip test and tone colour.

export interface Seviye {
  rms: number;
  tepe: number;
}

export const SESSIZ_DB = -90;
export const KIRPMA_ESIGI = 0.985;

const dbfs = (v: number) => Math.max(SESSIZ_DB, 20 * Math.log10(v));

export function measureLevels(ornekler: ArrayLike<number>): Seviye {
  let kare = 0;
  let tepe = 0;
  let n = 0;
  for (let i = 0; i < ornekler.length; i++) {
    const x = ornekler[i];
    if (!Number.isFinite(x)) continue;
    kare += x * x;
    tepe = Math.max(tepe, Math.abs(x));
    n++;
  }
  if (n === 0) return { rms: SESSIZ_DB, tepe: SESSIZ_DB };
  return { rms: dbfs(Math.sqrt(kare / n)), tepe: dbfs(tepe) };
}

export function applyGainToLevels(s: Seviye, kazanc: number): Seviye {
  if (!(kazanc > 0)) return { rms: SESSIZ_DB, tepe: SESSIZ_DB };
  const ek = 20 * Math.log10(kazanc);
  return { rms: Math.max(SESSIZ_DB, s.rms + ek), tepe: Math.max(SESSIZ_DB, s.tepe + ek) };
}

// dB → 0..100, spreading the upper range over most of the meter.
export function meterScale(db: number): number {
  if (!Number.isFinite(db) || db < -70) return 0;
  if (db < -60) return (db + 70) * 0.25;
  if (db < -50) return (db + 60) * 0.5 + 2.5;
  if (db < -40) return (db + 50) * 0.75 + 7.5;
  if (db < -30) return (db + 40) * 1.5 + 15;
  if (db < -20) return (db + 30) * 2 + 30;
  if (db < 0) return (db + 20) * 2.5 + 50;
  return 100;
}

export function formatDb(db: number, basamak = 1): string {
  if (!Number.isFinite(db) || db <= SESSIZ_DB) return '-∞';
  const m = db.toFixed(basamak);
  if (Number(m) === 0) return (0).toFixed(basamak);
  return db > 0 ? '+' + m : m;
}

export interface TepeTutma {
  db: number;
  tutulan: number;
  zaman: number;
  kirpti: boolean;
}

export const newPeakHold = (): TepeTutma => ({ db: SESSIZ_DB, tutulan: SESSIZ_DB, zaman: 0, kirpti: false });

const TUTMA_MS = 1200;
const DUSUS_DB_SN = 20;

export function updatePeakHold(d: TepeTutma, db: number, simdi: number): TepeTutma {
  const kirpti = d.kirpti || db >= -0.3;
  if (db >= d.db) return { db, tutulan: db, zaman: simdi, kirpti };
  const dusen = d.tutulan - (Math.max(0, simdi - d.zaman - TUTMA_MS) / 1000) * DUSUS_DB_SN;
  return { ...d, db: Math.max(SESSIZ_DB, db, dusen), kirpti };
}

// Centroid of a dB spectrum between 60 Hz and 12 kHz; null when there is no power.
export function spectralCentroid(spektrum: ArrayLike<number>, hiz: number, fftBoyu: number): number | null {
  let guc = 0;
  let agirlik = 0;
  for (let i = 0; i < spektrum.length; i++) {
    const f = (i * hiz) / fftBoyu;
    const db = spektrum[i];
    if (f < 60 || f > 12000 || !Number.isFinite(db) || db < -120) continue;
    const p = 10 ** (db / 10);
    guc += p;
    agirlik += p * f;
  }
  return guc < 1e-9 ? null : agirlik / guc;
}

export function toneClass(hz: number | null): 'sicak' | 'parlak' | null {
  if (hz === null) return null;
  if (hz < 900) return 'sicak';
  if (hz > 3200) return 'parlak';
  return null;
}

export function byteLevel(spektrum: ArrayLike<number>): number {
  if (spektrum.length === 0) return 0;
  let t = 0;
  for (let i = 0; i < spektrum.length; i++) t += spektrum[i];
  return Math.min(100, Math.round((t / spektrum.length / 255) * 100 * 2.5));
}

// A window clips when at least three samples reach 0.985.
export function kirpildiMi(ornekler: ArrayLike<number>): boolean {
  let n = 0;
  for (let i = 0; i < ornekler.length; i++) if (Math.abs(ornekler[i]) >= KIRPMA_ESIGI && ++n >= 3) return true;
  return false;
}

// The peer low-pass cutoff for a brightness 0..1.
export function parlakKesim(parlak: unknown, hiz: number): number {
  const p = typeof parlak === 'number' && Number.isFinite(parlak) ? Math.min(1, Math.max(0, parlak)) : 1;
  if (p >= 0.995) return hiz / 2;
  return 700 * (18000 / 700) ** p;
}
