// Applying a device-tab change to the running monitor: start it with the new configuration;
// on refusal go back to the last good one, and say which of the two happened.
import type { MonitorAyari } from '../../motor/komutlar';
import type { MonitorIstatistigi } from '../../ses/monitor';

export interface UygulamaOrtami {
  baslat(a: MonitorAyari): Promise<MonitorIstatistigi>;
  istatistik(): Promise<MonitorIstatistigi | null>;
}

export type UygulamaSonucu =
  | { tur: 'tamam'; stats: MonitorIstatistigi; iyi: MonitorAyari; mesaj: string }
  | { tur: 'geri'; stats: MonitorIstatistigi; iyi: MonitorAyari; mesaj: string }
  | { tur: 'durdu'; stats: MonitorIstatistigi | null; iyi: MonitorAyari | null; mesaj: string };

const hataMetni = (e: unknown) => (typeof e === 'string' && e ? e : e instanceof Error && e.message ? e.message : 'Ayar uygulanamadı');

export async function ayarUygula(o: UygulamaOrtami, yeni: MonitorAyari, sonIyi: MonitorAyari | null): Promise<UygulamaSonucu> {
  try {
    const stats = await o.baslat(yeni);
    const ms = typeof stats.latency_ms === 'number' ? stats.latency_ms : 0;
    return { tur: 'tamam', stats, iyi: yeni, mesaj: `Ayar uygulandı — ${ms.toFixed(1)} ms` };
  } catch (e) {
    const m = hataMetni(e);
    if (sonIyi) {
      try {
        const stats = await o.baslat(sonIyi);
        return { tur: 'geri', stats, iyi: sonIyi, mesaj: `${m} — eski ayara dönüldü.` };
      } catch {
        // fall through: nothing runs
      }
    }
    const stats = await o.istatistik().catch(() => null);
    return { tur: 'durdu', stats, iyi: sonIyi, mesaj: `${m} — motor durdu, ses kanalından modu yeniden seç.` };
  }
}

// The last configuration the engine accepted, per engine client: it outlives a card (the
// path can change under a running monitor).
const sonIyiler = new WeakMap<object, MonitorAyari>();
export const sonIyiOku = (motor: object) => sonIyiler.get(motor) ?? null;
export function sonIyiYaz(motor: object, a: MonitorAyari | null): void {
  if (a) sonIyiler.set(motor, a);
  else sonIyiler.delete(motor);
}

// The microphone test of the settings screen: it spans the engine cards (the path can change
// during it) and ends with the screen.
const testler = new WeakMap<object, () => void>();
export const testSuruyor = (motor: object) => testler.has(motor);
export const testKaydet = (motor: object, bitir: () => void) => void testler.set(motor, bitir);
export function testiBitir(motor: object): void {
  const b = testler.get(motor);
  testler.delete(motor);
  b?.();
}
