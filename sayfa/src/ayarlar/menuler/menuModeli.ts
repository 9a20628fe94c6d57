// Rules of the small audio menus: path labels, the chosen microphone, choosing an engine
// device with its restore on failure, the monitor boost note and the delay tempo lock.
import type { SesArkasi } from '../../motor/komutlar';
import type { AyarDeposu } from '../../ortak/depo';
import { tempoDelayTime } from '../../ses/sesEfektleri';
import { yolCihazi, yolCihaziYaz, type SesYolu } from '../../ses/sesYoluTercihleri';

export const YOL_ETIKETLERI: Record<SesYolu, string> = {
  tarayici: 'Sistem Sesi',
  wasapi: 'Düşük Gecikme',
  asio: 'Ses Kartı (ASIO)',
  connect: 'Quvana Connect',
};

export const yolCoz = (y: string | null | undefined): SesYolu => (y === 'wasapi' || y === 'asio' || y === 'connect' ? y : 'tarayici');

export function yolArkasi(y: SesYolu): SesArkasi | null {
  return y === 'wasapi' ? 'wasapi_shared' : y === 'asio' || y === 'connect' ? y : null;
}

// The marked microphone: the chosen one (or "default") when there is more than one, else the only one.
export function seciliMikrofon(mikler: readonly { deviceId: string }[], secili: string | null | undefined): string {
  if (mikler.length === 1) return mikler[0].deviceId;
  return secili || 'default';
}

export const doluYuzde = (v: number, min: number, max: number) => `${Math.min(100, Math.max(0, ((v - min) / (max - min)) * 100))}%`;

// Stores the engine device as the path's preference (an ASIO driver is both input and
// output), asks the host to restart the engine and, when that fails, puts both back.
export async function motorCihaziSec(
  depo: AyarDeposu,
  yol: SesYolu,
  yon: 'giris' | 'cikis',
  id: string,
  yenidenBaslat: () => Promise<boolean>,
): Promise<string | null> {
  const onceki = { giris: yolCihazi(depo, yol, 'giris'), cikis: yolCihazi(depo, yol, 'cikis') };
  if (yol === 'asio') {
    yolCihaziYaz(depo, yol, 'giris', id);
    yolCihaziYaz(depo, yol, 'cikis', id);
  } else yolCihaziYaz(depo, yol, yon, id);
  try {
    if (!(await yenidenBaslat())) throw new Error('motor bu cihazla açılamadı');
    return null;
  } catch (e) {
    yolCihaziYaz(depo, yol, 'giris', onceki.giris);
    yolCihaziYaz(depo, yol, 'cikis', onceki.cikis);
    return `Cihaz değiştirilemedi: ${e instanceof Error ? e.message : String(e)}`;
  }
}

// The note under the monitor slider above 100 %.
export function yukseltmeNotu(ses: number, kip: 'engine' | 'standard'): string | null {
  if (ses <= 1) return null;
  const db = (20 * Math.log10(ses)).toFixed(1);
  return `Yükseltme açık (+${db} dB). Yalnızca kendi duyduğunu etkiler; karşı tarafa giden ses değişmez.${kip === 'standard' ? ' Hoparlörle kullanıyorsan uğultu yapabilir.' : ''}`;
}

export function motorNotu(gecikmeMs: number | null | undefined): string {
  const ek = typeof gecikmeMs === 'number' && Number.isFinite(gecikmeMs) ? ` (~${gecikmeMs.toFixed(1)} ms)` : '';
  return `Ses Motoru açık: kendi sesini doğrudan ses kartından duyuyorsun${ek}. Efektler motorda işlendiği için kendini efektli duyarsın.`;
}

export function tempoEtiketi(tempo: number | null | undefined, kilit: string | null | undefined): string {
  if (!tempo) return 'Tempo bulununca kilitlenir';
  return kilit ? `${Math.round(tempo)} BPM'e kilitli` : 'Tempoya kilitle';
}

// The delay time a lock asks for, when it differs enough from the current one to be written.
export function tempoTakibi(tempo: number | null | undefined, kilit: string | null | undefined, simdiki: number | undefined): number | null {
  if (!tempo || !kilit) return null;
  const t = tempoDelayTime(tempo, kilit);
  if (t == null || (simdiki != null && Math.abs(t - simdiki) <= 0.001)) return null;
  return t;
}

// The camera preview's failure as the user reads it.
export function kameraHatasi(e: unknown): string {
  const ad = (e as { name?: unknown } | null)?.name;
  if (ad === 'NotAllowedError' || ad === 'SecurityError') return 'Kamera izni verilmedi.';
  if (ad === 'NotReadableError' || ad === 'TrackStartError' || ad === 'AbortError') return 'Kamera başka bir uygulama tarafından kullanılıyor.';
  return 'Kamera açılamadı.';
}
