// Measurement rules of a room visit: the automatic WebRTC buffer target and the level meters.

export const TAMPON_ARALIGI_MS = 2000;
const TAMPON_ORNEK = 30;
export const TAMPON_OTOMATIK = 'quvana_tampon_otomatik_hedef';
export const JITTER_DEGISTI_OLAYI = 'quvana-jitter-changed';

// Keeps the last 30 jitter samples (ms).
export function jitterEkle(ornekler: number[], ms: number): number[] {
  if (!Number.isFinite(ms) || ms < 0) return ornekler;
  return [...ornekler, ms].slice(-TAMPON_ORNEK);
}

// The buffer target from the jitter samples: twice the 99th percentile plus 10 ms, 20..120 ms;
// null below 5 samples.
export function tamponHedefi(ornekler: readonly number[]): number | null {
  if (ornekler.length < 5) return null;
  const s = [...ornekler].sort((a, b) => a - b);
  const p99 = s[Math.round((s.length - 1) * 0.99)];
  return Math.round(Math.min(120, Math.max(20, p99 * 2 + 10)));
}

// Small moves are not worth a receiver change.
export function tamponDegisir(hedef: number, son: number | undefined): boolean {
  return son === undefined || Math.abs(hedef - son) >= 8;
}

// The stored target: "auto" (automatic unless switched off), or a manual 0..200 ms.
export function tamponKipi(hedef: string | null, otomatik: string | null): { tur: 'otomatik' | 'kapali' } | { tur: 'elle'; ms: number } {
  if (hedef === null || hedef === '' || hedef === 'auto') return { tur: otomatik === '0' ? 'kapali' : 'otomatik' };
  const n = Number(hedef);
  return Number.isFinite(n) ? { tur: 'elle', ms: Math.min(200, Math.max(0, n)) } : { tur: otomatik === '0' ? 'kapali' : 'otomatik' };
}

export const GECIKME_ARALIGI_MS = 5000;

// The own latency parts the record carries: the input delay (from the browser's capture, an
// estimate) and the Opus packet length.
export function gecikmeYayini(girisMs: number | null, paketMs: number): { giris_ms: number | null; giris_tur: string | null; paket_ms: number } {
  const g = girisMs !== null && Number.isFinite(girisMs) && girisMs >= 0 ? Math.round(Math.min(500, girisMs) * 10) / 10 : null;
  return { giris_ms: g, giris_tur: g === null ? null : 'tahmin', paket_ms: paketMs };
}

export const seviyeAraligi = (performanceOptimized: boolean): number => (performanceOptimized ? 500 : 80);

// A linear peak from the engine's transport to 0..100: -48 dBFS and below 0, 0 dBFS 100.
export function tepedenSeviye(tepe: number): number {
  if (!(tepe > 0)) return 0;
  const db = 20 * Math.log10(tepe);
  return Math.round(Math.min(100, Math.max(0, ((db + 48) / 48) * 100)));
}

// The own level moves by 3 or more, or falls silent.
export function yerelSeviyeDegisti(eski: number, yeni: number): boolean {
  return Math.abs(yeni - eski) >= 3 || (yeni === 0 && eski !== 0);
}

export function seviyelerDegisti(eski: Record<string, number>, yeni: Record<string, number>): boolean {
  for (const k of new Set([...Object.keys(eski), ...Object.keys(yeni)])) if (Math.abs((yeni[k] ?? 0) - (eski[k] ?? 0)) >= 3) return true;
  return false;
}

// Sources that clipped recently ("ben" is the own input): each mark lasts 900 ms.
export class KirpmaIsaretleri {
  private sonlar = new Map<string, number>();
  isaretle(kaynak: string, simdi: number): void {
    this.sonlar.set(kaynak, simdi + 900);
  }
  aktif(simdi: number): string[] {
    for (const [k, s] of this.sonlar) if (s <= simdi) this.sonlar.delete(k);
    return [...this.sonlar.keys()].sort();
  }
}
