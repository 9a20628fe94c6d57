// Stored values the audio tab shows and sets, read with their ranges, and the texts that
// depend on them.
import type { AyarDeposu } from '../ortak/depo';
import { PAKET_SURELERI } from './opus';
import { hizKabulEdilmedi, hizKartlaYok, hizYazi, SURUCU_HIZLARI } from './monitor';
import type { SesYolu } from './sesYoluTercihleri';

export const JITTER_ANAHTARI = 'quvana_jitter_target_ms';
export const AFK_ACIK_ANAHTARI = 'quvana_afk_timeout_enabled';
export const AFK_DAKIKA_ANAHTARI = 'quvana_afk_timeout_minutes';
export const ANA_SES_ANAHTARI = 'quvana_master_volume';
export const MIK_KAZANC_ANAHTARI = 'quvana_mic_gain';
export const SIKISTIRICI_ANAHTARI = 'quvana_compressor_enabled';
export const EKO_ANAHTARI = 'quvana_echo_cancel';
export const MOTOR_HIZI_OLAYI = 'quvana-motor-hizi-degisti';
export const MOTOR_HIZI_UYGULANDI_OLAYI = 'quvana-motor-hizi-uygulandi';

export const AFK_SURELERI = [1, 3, 5, 10, 15, 30, 60] as const;
export const JITTER_ELLE_BASLANGIC = 40;

// A packet time that is not one of the offered ones reads as 10 ms.
export function paketSuresiOku(ham: string | null): number {
  const n = Number(ham);
  return (PAKET_SURELERI as readonly number[]).includes(n) ? n : 10;
}

// null = automatic.
export function jitterOku(ham: string | null): number | null {
  if (ham == null || ham.trim() === '' || ham === 'auto') return null;
  const n = Number(ham);
  if (!Number.isFinite(n)) return null;
  return Math.min(200, Math.max(0, Math.round(n)));
}

export function afkDakikaOku(ham: string | null): number {
  const n = Number(ham);
  return Number.isFinite(n) && n > 0 ? n : 3;
}

export function paketNotu(ms: number): string {
  const not = ms <= 5 ? 'Çok düşük: en az gecikme, zayıf ağda paket kaybı artabilir.' : ms === 10 ? 'Dengeli — çoğu bağlantı için önerilen.' : 'Yüksek: en dayanıklı, gecikme biraz artar.';
  return `${not} Yeni ayar bir sonraki bağlantıda geçerli olur.`;
}

export function jitterNotu(ms: number | null): string {
  if (ms == null) return 'Tarayıcı ağ durumuna göre kendisi ayarlıyor.';
  if (ms <= 20) return 'Çok düşük: en az gecikme, kopuk ağda ses kesilebilir.';
  if (ms >= 120) return 'Yüksek: ses kesilmez ama birlikte çalmak zorlaşır.';
  return 'Dengeli aralık.';
}

export const khz = hizYazi;

export function hizAciklamasi(yol: SesYolu | 'vst', masaustu: boolean): string {
  switch (yol) {
    case 'asio':
      return 'Ses kartının çalışacağı hız. Ağa giden ses her hızda 48 kHz’e çevrilir.';
    case 'wasapi':
      return 'Hızı Windows belirler (Ses ayarları › aygıt › Gelişmiş). Ağa giden ses 48 kHz’e çevrilir.';
    case 'connect':
      return 'Hızı Quvana Connect ve çıkış aygıtı belirler. Ağa giden ses 48 kHz’e çevrilir.';
    case 'vst':
      return 'Hızı DAW’ın ses ayarları belirler.';
    default:
      return `Tarayıcı yolunda ses Opus ile her zaman 48 kHz gider; kart hızı buradan seçilemez.${masaustu ? ' Seçmek için Cihazlar’da ASIO’ya geç.' : ''}`;
  }
}

// The driver's rates the card offers: only those of the fixed list.
export const sunulanHizlar = (surucu: readonly number[]) => SURUCU_HIZLARI.filter((h) => surucu.includes(h));

// The stored rate as the group marks it: one the card lacks marks "leave as is" (0).
export function secilenHiz(ham: string | null, sunulan: readonly number[]): number {
  const n = Number(ham);
  return sunulan.includes(n) ? n : 0;
}

export function hizDurumu(kayitli: number, sunulan: readonly number[], calisan: number | null): string | null {
  if (kayitli > 0 && !sunulan.includes(kayitli)) return hizKartlaYok(kayitli);
  if (kayitli > 0 && calisan != null && calisan !== kayitli) return hizKabulEdilmedi(kayitli, calisan);
  return null;
}

// A stored number within a range, else the default.
export function sayiOku(depo: AyarDeposu, anahtar: string, varsayilan: number, min: number, max: number): number {
  const ham = depo.oku(anahtar);
  const n = ham == null ? NaN : Number(ham);
  return Number.isFinite(n) ? Math.min(max, Math.max(min, n)) : varsayilan;
}

export const bayrakOku = (depo: AyarDeposu, anahtar: string, varsayilan: boolean) => {
  const ham = depo.oku(anahtar);
  return ham === 'true' ? true : ham === 'false' ? false : varsayilan;
};
