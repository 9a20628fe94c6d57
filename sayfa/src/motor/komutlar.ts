// The engine's control commands: for each, its arguments and the reply types that
// answer it (error replies included). The list of names and reply types is shared
// with the engine's own test through testdata/motor/komutlar.json.

// No fields.
type Bos = Record<never, never>;

export type SesKipi = 'akilli' | 'sistem' | 'kapali';
// Backends the engine's reader knows; on Linux only "genel" opens a device.
export type SesArkasi = 'wasapi_shared' | 'wasapi_exclusive' | 'asio' | 'connect' | 'genel';
export const VARSAYILAN_ARKA: SesArkasi = 'genel';

export interface GirisKarisimi {
  channel: number;
  pan?: number;
  gain?: number;
}

export interface MonitorAyari {
  backend: SesArkasi;
  input_id?: string;
  output_id?: string;
  buffer_frames?: number;
  sample_rate?: number;
  monitor_gain?: number;
  input_left?: number;
  input_right?: number;
  output_left?: number;
  output_right?: number;
  input_mix?: GirisKarisimi[];
  gurultu?: boolean;
  kucuk_dilim?: boolean;
  ozel_kip?: boolean;
  ozel_giris_kapali?: boolean;
  ks?: boolean;
}

export interface UdpEs {
  kimlik: string;
  ip: string;
  port: number;
  anahtar: string;
  aktarma?: string | null;
}

export interface KomutArgumanlari {
  start_capture: {
    pid?: number;
    audio?: boolean;
    video?: boolean;
    max_height?: number;
    fps?: number;
    monitor?: number;
    ses_kipi?: SesKipi | null;
    haric_adlar?: string[];
    dahil_adlar?: string[];
    ogrenilen_adlar?: string[];
  };
  paylasim_ses_ayarla: {
    ses_kipi?: SesKipi | null;
    haric_adlar?: string[] | null;
    dahil_adlar?: string[] | null;
    ogrenilen_adlar?: string[] | null;
  };
  paylasim_ses_durumu: Bos;
  thumbnails: { pids: number[]; max_height?: number };
  stop_capture: Bos;
  monitors: Bos;
  audio_backends: Bos;
  audio_devices: { backend?: SesArkasi };
  start_monitor: MonitorAyari;
  stop_monitor: Bos;
  monitor_gain: { gain: number };
  monitor_stats: Bos;
  gecikme_olc: Bos;
  gecikme_olc_durum: Bos;
  dinleme_yoklama: { giris?: string; cikis?: string };
  dinleme_yoklama_durum: Bos;
  gurultu: { acik: boolean };
  udp_bilgi: Bos;
  udp_esler: { esler: UdpEs[] };
  udp_kazanc: { kimlik?: string | null; gain: number; pan?: number; parlak?: number };
  udp_kip: { kip: number };
  udp_uyarlanir: { acik: boolean };
  udp_gonder: { acik: boolean };
  udp_durum: Bos;
  udp_seviye: Bos;
  udp_aktarici: {
    adres?: string | null;
    bilet?: string | null;
    gizli?: boolean;
    aktaricilar?: { adres: string; bilet: string }[] | null;
  };
  connect_durum: Bos;
  connect_ayarla: { serit: string; alanlar: unknown };
  connect_karisim: { seritler: { kimlik: string; gain?: number; pan?: number }[] };
  connect_ayarla_genel: { alanlar: unknown };
  connect_voicemeeter: Bos;
  efekt_ayarla: { alanlar: unknown };
  efekt_durum: Bos;
  ping: Bos;
  karaoke_yukle_bas: { ad: string; boy: number };
  karaoke_yukle_bitti: Bos;
  karaoke_oynat: { acik: boolean };
  karaoke_ara: { sn: number };
  karaoke_kapat: Bos;
  karaoke_ayar: {
    kulak?: number | null;
    gonder?: number | null;
    senkron_ms?: number | null;
    transpoze?: number | null;
  };
  karaoke_uygulama: { pid: number; ad?: string };
  karaoke_durum: Bos;
  karaoke_uygulamalar: Bos;
  karaoke_kendi: Bos;
  zincir_kaynak: { kaynak?: string | null };
  zincir_ayar: { seviye?: number | null; senkron_ms?: number | null };
  zincir_durum: Bos;
}

export type KomutAdi = keyof KomutArgumanlari;

// Reply records by type. Fields the page does not read yet stay open (`unknown`).
type Acik = Record<string, unknown>;
export interface Yanitlar {
  capture_started: Acik & { pid: number; monitor: number; audio: boolean; video: boolean; max_height: number; fps: number };
  paylasim_ses_durumu: Acik & { calisiyor: boolean; etkin: boolean; kaynaklar: unknown[] };
  thumbnails_started: { count: number };
  capture_stopped: Bos;
  monitors: { monitors: unknown[] };
  audio_backends: { backends: unknown[] };
  audio_devices: { devices: unknown[] };
  monitor_started: { stats: Acik };
  monitor_error: { error: string };
  monitor_stopped: Bos;
  monitor_gain_set: { applied: boolean; gain: number | null };
  monitor_stats: { stats: Acik };
  gecikme_olc_tamam: { basladi: boolean; uygun: boolean };
  gecikme_olc_durum: Acik & { sonuc?: unknown };
  dinleme_yoklama_tamam: { basladi: boolean };
  dinleme_yoklama_durum: { suruyor: boolean; sonuc: unknown };
  gurultu_tamam: { acik: boolean; aktif: boolean };
  udp_bilgi: Acik & { hazir: boolean; port: number };
  udp_esler_tamam: { sayi: number };
  udp_kazanc_tamam: Bos;
  udp_kip_tamam: { kip: number };
  udp_uyarlanir_tamam: { acik: boolean };
  udp_gonder_tamam: { acik: boolean };
  udp_durum: { esler: unknown };
  udp_seviye: { s: unknown };
  udp_aktarici_tamam: { hazir: boolean };
  connect_durum: { durum: unknown };
  connect_tamam: { hata?: string };
  efekt_durum: { alanlar: unknown };
  pong: Bos;
  karaoke_tamam: { hata?: string };
  karaoke_durum: { durum: Acik; hata?: string };
  karaoke_uygulamalar: { liste: unknown[] };
  zincir_durum: { durum: unknown };
  // The reader's refusal, for any command.
  error: { message: string };
}

export type YanitTipi = keyof Yanitlar;
export type Yanit<T extends YanitTipi = YanitTipi> = T extends YanitTipi ? { type: T } & Yanitlar[T] : never;

// The reply types that answer each command, in the engine's wire-table order.
export const KOMUT_YANITLARI = {
  start_capture: ['capture_started'],
  paylasim_ses_ayarla: ['paylasim_ses_durumu'],
  paylasim_ses_durumu: ['paylasim_ses_durumu'],
  thumbnails: ['thumbnails_started'],
  stop_capture: ['capture_stopped'],
  monitors: ['monitors'],
  audio_backends: ['audio_backends'],
  audio_devices: ['audio_devices'],
  start_monitor: ['monitor_started', 'monitor_error'],
  stop_monitor: ['monitor_stopped'],
  monitor_gain: ['monitor_gain_set'],
  monitor_stats: ['monitor_stats'],
  gecikme_olc: ['gecikme_olc_tamam'],
  gecikme_olc_durum: ['gecikme_olc_durum'],
  dinleme_yoklama: ['dinleme_yoklama_tamam'],
  dinleme_yoklama_durum: ['dinleme_yoklama_durum'],
  gurultu: ['gurultu_tamam'],
  udp_bilgi: ['udp_bilgi'],
  udp_esler: ['udp_esler_tamam'],
  udp_kazanc: ['udp_kazanc_tamam'],
  udp_kip: ['udp_kip_tamam'],
  udp_uyarlanir: ['udp_uyarlanir_tamam'],
  udp_gonder: ['udp_gonder_tamam'],
  udp_durum: ['udp_durum'],
  udp_seviye: ['udp_seviye'],
  udp_aktarici: ['udp_aktarici_tamam'],
  connect_durum: ['connect_durum'],
  connect_ayarla: ['connect_tamam'],
  connect_karisim: ['connect_tamam'],
  connect_ayarla_genel: ['connect_tamam'],
  connect_voicemeeter: ['connect_tamam'],
  efekt_ayarla: ['efekt_durum'],
  efekt_durum: ['efekt_durum'],
  ping: ['pong'],
  karaoke_yukle_bas: ['karaoke_tamam'],
  karaoke_yukle_bitti: ['karaoke_durum'],
  karaoke_oynat: ['karaoke_durum'],
  karaoke_ara: ['karaoke_durum'],
  karaoke_kapat: ['karaoke_durum'],
  karaoke_ayar: ['karaoke_durum'],
  karaoke_uygulama: ['karaoke_durum'],
  karaoke_durum: ['karaoke_durum'],
  karaoke_uygulamalar: ['karaoke_uygulamalar'],
  karaoke_kendi: ['karaoke_durum'],
  zincir_kaynak: ['zincir_durum'],
  zincir_ayar: ['zincir_durum'],
  zincir_durum: ['zincir_durum'],
} as const satisfies { [K in KomutAdi]: readonly Exclude<YanitTipi, 'error'>[] };

// Every command may be refused by the engine's reader with one of these.
export const HER_KOMUTUN_YANITLARI = ['error'] as const satisfies readonly YanitTipi[];

export type KomutYaniti<K extends KomutAdi> = Yanit<(typeof KOMUT_YANITLARI)[K][number]>;

// One command as sent on the wire.
export type Komut<K extends KomutAdi = KomutAdi> = K extends KomutAdi ? { type: K } & KomutArgumanlari[K] : never;

export function komutYap<K extends KomutAdi>(ad: K, arg: KomutArgumanlari[K]): Komut<K> {
  return { ...arg, type: ad } as Komut<K>;
}

export function yanitlarMi<K extends KomutAdi>(ad: K, tur: string): tur is KomutYaniti<K>['type'] {
  return (KOMUT_YANITLARI[ad] as readonly string[]).includes(tur);
}
