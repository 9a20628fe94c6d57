// The karaoke module's engine commands on one queue, every answered state published to the
// room's shared karaoke store, and the operations the stage and concert screens use: the stage's
// send multiplier, stop all karaoke, sending the stage video.
import type { KomutAdi, KomutArgumanlari, KomutYaniti } from '../motor/komutlar';
import type { AyarDeposu } from '../ortak/depo';
import { karaokeDeposu } from '../ana/karaokeDeposu';
import { carpanDegisti, gonderSeviyesi, karaokeAyariOku, motorKaraokesiOku } from './karaokePaneli';
import { zincirYoneticisi } from './zincir';

export interface KaraokeMotoru {
  readonly connected: boolean;
  istek<K extends KomutAdi>(ad: K, arg: KomutArgumanlari[K], ms?: number): Promise<KomutYaniti<K>>;
  karaokeYukle(dosya: Blob & { name?: string }, ilerleme?: (oran: number) => void): Promise<unknown>;
}

export const SAHNE_UYGULAMA_ADI = 'YouTube (Perde)';
export const SAHNE_GONDERILEMEDI = 'Perdedeki video karşıya gönderilemedi.';

let sira: Promise<unknown> = Promise.resolve();

/** One after another; a failed step does not hold the next one up. */
export function sirada<T>(is: () => Promise<T>): Promise<T> {
  const p = sira.then(is);
  sira = p.catch(() => undefined);
  return p;
}

/** Publishes an engine state when it differs from the stored one. */
export function durumuYayinla(ham: unknown): void {
  if (typeof ham !== 'object' || ham === null) return;
  if (JSON.stringify(karaokeDeposu.oku().motor) !== JSON.stringify(ham)) karaokeDeposu.yaz({ motor: ham as Record<string, unknown> });
}

export async function karaokeKomutu<K extends KomutAdi>(motor: KaraokeMotoru, ad: K, arg: KomutArgumanlari[K]): Promise<KomutYaniti<K>> {
  const y = await sirada(() => motor.istek(ad, arg));
  durumuYayinla((y as { durum?: unknown }).durum);
  return y;
}

let carpan = 1;
export const sahneCarpani = () => carpan;

/** The stage's send multiplier (0..10); a change below 0.005 is ignored. */
export function sahneCarpaniAyarla(motor: KaraokeMotoru, yeni: number, depo: Pick<AyarDeposu, 'oku'>): void {
  const c = Math.min(10, Math.max(0, Number.isFinite(yeni) ? yeni : 1));
  if (!carpanDegisti(carpan, c)) return;
  carpan = c;
  if (motor.connected) karaokeKomutu(motor, 'karaoke_ayar', { gonder: gonderSeviyesi(karaokeAyariOku(depo).gonder, c) }).catch(() => undefined);
}

/** The sing-over source, the stage video and the engine's music all stop. */
export async function tumKaraokeyiDurdur(motor: KaraokeMotoru): Promise<void> {
  zincirYoneticisi(motor).sec(null);
  karaokeDeposu.yaz({ sahneVideo: null });
  if (motor.connected) await karaokeKomutu(motor, 'karaoke_kapat', {}).catch(() => undefined);
}

let baslatiliyor = false;

/** Starts capturing the stage screen's video; the error text to show, or null. */
export async function sahneVideosunuGonder(motor: KaraokeMotoru): Promise<string | null> {
  const v = karaokeDeposu.oku().sahneVideo;
  if (!v || v.pid !== 0 || baslatiliyor) return null;
  baslatiliyor = true;
  try {
    const y = await karaokeKomutu(motor, 'karaoke_kendi', {});
    const d = motorKaraokesiOku(y.durum);
    if (!y.hata && d.kip === 'uygulama' && d.ad === SAHNE_UYGULAMA_ADI && d.pid > 0) {
      const simdi = karaokeDeposu.oku().sahneVideo;
      if (simdi?.vid !== v.vid || simdi.pid !== 0) {
        await karaokeKomutu(motor, 'karaoke_kapat', {}).catch(() => undefined);
        return null;
      }
      karaokeDeposu.yaz({ sahneVideo: { vid: v.vid, pid: d.pid } });
      return null;
    }
    karaokeDeposu.yaz({ sahneVideo: null });
    return y.hata || SAHNE_GONDERILEMEDI;
  } catch (e) {
    karaokeDeposu.yaz({ sahneVideo: null });
    return (e instanceof Error && e.message) || SAHNE_GONDERILEMEDI;
  } finally {
    baslatiliyor = false;
  }
}

/** Stops sending the stage video; the engine stops only when it still captures that video. */
export async function sahneVideosunuDurdur(motor: KaraokeMotoru): Promise<void> {
  const v = karaokeDeposu.oku().sahneVideo;
  karaokeDeposu.yaz({ sahneVideo: null });
  if (!v || v.pid === 0) return;
  const d = motorKaraokesiOku(karaokeDeposu.oku().motor);
  if (d.kip === 'uygulama' && d.pid === v.pid) await karaokeKomutu(motor, 'karaoke_kapat', {}).catch(() => undefined);
}
