// Which path a room's audio takes in this window, and what the room says when it has none:
// the desktop window has no WebRTC, so when the engine cannot open the sound card nothing
// carries the audio, and the room must say why instead of waiting for peers.
import type { DurumSatiri } from './odaKurallari';

export type OdaSesYolu = 'motor' | 'web' | 'rtc' | null;

// The transport the room runs on, else the WebRTC mesh only where the window has it.
export function odaSesYolu(tasiyici: 'motor' | 'web' | null, rtcVar: boolean): OdaSesYolu {
  return tasiyici ?? (rtcVar ? 'rtc' : null);
}

// The devices the engine names when it could not open the sound card; null for other failures.
export function acilamayanAygitlar(hata: string | null): string[] | null {
  if (!hata) return null;
  const ortak = /'([^']*)' ve '([^']*)' ortak bir ornekleme hizinda acilamadi/.exec(hata);
  if (ortak) return [...new Set([ortak[1], ortak[2]])];
  const akis = /(?:giris|cikis) akisi kurulamadi \(([^)]*)\)/.exec(hata);
  return akis ? [akis[1]] : null;
}

export const AYGIT_AYARLARI = 'Ses aygıtı ayarları';

// The status line of a room without an audio path; `hata`: the engine's last failure.
export function yolsuzDurum(hata: string | null): DurumSatiri {
  const aygitlar = acilamayanAygitlar(hata);
  if (aygitlar)
    return {
      tur: 'disconnected',
      metin: 'Ses aygıtı açılamadı',
      ayrinti: aygitlar.map((a) => `'${a}'`).join(' / '),
      ipucu: `Ses Motoru ${aygitlar.map((a) => `'${a}'`).join(' ve ')} aygıtını açamadı; bu pencere sesi yalnızca Ses Motoru ile taşıyabilir. ${AYGIT_AYARLARI}ndan çalışan bir giriş ve çıkış aygıtı seç.`,
    };
  return {
    tur: 'disconnected',
    metin: 'Ses yolu yok',
    ayrinti: 'Ses Motoru çalışmıyor',
    ipucu: `Bu pencere sesi yalnızca Ses Motoru ile taşıyabilir${hata ? ` (${hata})` : ''}. ${AYGIT_AYARLARI}ndan motoru ve aygıtları denetle.`,
  };
}
