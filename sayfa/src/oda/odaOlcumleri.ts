// Measurement rules of a room visit: the automatic WebRTC buffer target, the level meters and
// the own latency parts.
import { gecikmeyiBol } from '../ses/monitor';
import type { Kaynak } from './gecikmeDokumu';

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

// One part of the own latency and where it comes from ("olcum" measured, "ayar" from the
// engine's buffers, "tahmin" guessed from the browser or a companion path).
export interface GecikmeParcasi {
  ms: number;
  tur: Kaynak;
}

// What the engine reports of its running monitor, and the stored round trip for these settings.
export interface MotorGecikmesi {
  girisMs: number | null;
  cikisMs: number | null;
  olculenMs: number | null;
  // the companion mixer's path: its own buffers are unknown to the engine
  tahmini?: boolean;
}

// What the browser's audio path knows of itself.
export interface TarayiciGecikmesi {
  girisMs: number | null;
  cikisMs: number | null;
  hiz: number;
}

const gecerliMs = (x: number | null | undefined): x is number => typeof x === 'number' && Number.isFinite(x) && x >= 0;
const parca = (ms: number | null | undefined, tur: Kaynak): GecikmeParcasi | null => (gecerliMs(ms) ? { ms, tur } : null);

// The own input and output delays: a stored measurement of the engine's settings split like its
// reported parts, else the engine's reported parts; on the browser path the capture's latency and
// the context's output plus one 256-sample block and 10 ms.
export function kendiGecikmesi(
  k: ({ yol: 'motor' } & MotorGecikmesi) | ({ yol: 'tarayici' } & TarayiciGecikmesi),
): { giris: GecikmeParcasi | null; cikis: GecikmeParcasi | null } {
  if (k.yol === 'motor') {
    if (gecerliMs(k.olculenMs) && k.olculenMs <= 1000) {
      const b = gecikmeyiBol(k.olculenMs, k.girisMs, k.cikisMs);
      return { giris: { ms: b.giris, tur: 'olcum' }, cikis: { ms: b.cikis, tur: 'olcum' } };
    }
    const tur: Kaynak = k.tahmini ? 'tahmin' : 'ayar';
    return { giris: parca(k.girisMs, tur), cikis: parca(k.cikisMs, tur) };
  }
  const hiz = k.hiz > 0 ? k.hiz : 48000;
  return { giris: parca(k.girisMs, 'tahmin'), cikis: { ms: (gecerliMs(k.cikisMs) ? k.cikisMs : 0) + (256 / hiz) * 1000 + 10, tur: 'tahmin' } };
}

// The own latency parts the record carries: the input delay with its source, and the Opus packet length.
export function gecikmeYayini(
  giris: GecikmeParcasi | null,
  paketMs: number,
): { giris_ms: number | null; giris_tur: string | null; paket_ms: number } {
  const g = giris && gecerliMs(giris.ms) ? Math.round(Math.min(500, giris.ms) * 10) / 10 : null;
  return { giris_ms: g, giris_tur: g === null ? null : giris!.tur, paket_ms: paketMs };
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
