// The user's audio-path choices in the settings store and the engine's monitor start made
// from them: the exact `start_monitor`, the low-latency paths tried first with a watcher
// that steps down per device pair on crackle, the texts for driver errors and latency
// measurements, and the driver sample rates.
import { savedMonitorGain, type MotorIstemcisi } from '../motor/istemci';
import { VARSAYILAN_ARKA, type Komut, type MonitorAyari, type SesArkasi } from '../motor/komutlar';
import { depoJsonOku, type AyarDeposu } from '../ortak/depo';

export const COKLU_KANAL_ANAHTARI = 'quvana_coklu_kanal';
export const OZEL_KIP_ANAHTARI = 'quvana_wasapi_ozel';
export const OZEL_KIP_DURUM_ANAHTARI = 'quvana_wasapi_ozel_durum';
export const KUCUK_DILIM_ANAHTARI = 'quvana_wasapi_kucuk_dilim';
export const KUCUK_DILIM_KAPALI_ANAHTARI = 'quvana_kucuk_dilim_kapali';
export const KS_ANAHTARI = 'quvana_ks_yolu';
export const KS_DURUM_ANAHTARI = 'quvana_ks_durum';
export const GURULTU_ANAHTARI = 'quvana_noise_reduction';
export const MONITOR_AYARI_ANAHTARI = 'quvana_monitor_settings';
export const BACKEND_KEY = 'quvana_audio_backend';
export const ROUTING_KEY = 'quvana_audio_routing';
export const MIC_KEY = 'quvana_selected_mic_id';
export const CAMERA_KEY = 'quvana_selected_camera_id';
export const OUTPUT_KEY = 'quvana_selected_output_device';
export const OUTPUT_CHANGED_EVENT = 'quvana-output-device-changed';
export const OLCULEN_GECIKME_ANAHTARI = 'quvana_olculen_gecikme';
export const SURUCU_HIZI_ANAHTARI = 'quvana_asio_sample_rate';
export const TAMPON_ANAHTARI = 'quvana_audio_buffer';
export const ENGINE_AUDIO_MONITORING = true;

export const COKLU_KANAL_OLAYI = 'quvana-coklu-kanal';
export const OZEL_KIP_BASAMAK_OLAYI = 'quvana-ozel-kip-basamak';
export const KS_BASAMAK_OLAYI = 'quvana-ks-basamak';

// Device ids of the engine's paths, per path and direction. The ALSA path ("genel", and
// "wasapi_shared", which the Linux engine opens the same way) keeps the system-audio ids.
const CIHAZ_ANAHTARLARI: Record<SesArkasi, [string, string]> = {
  genel: ['quvana_wasapi_input_id', 'quvana_wasapi_output_id'],
  wasapi_shared: ['quvana_wasapi_input_id', 'quvana_wasapi_output_id'],
  wasapi_exclusive: ['quvana_wasapi_input_id', 'quvana_wasapi_output_id'],
  asio: ['quvana_audio_input_id', 'quvana_audio_output_id'],
  connect: ['quvana_connect_input_id', 'quvana_connect_output_id'],
};

export const TAMPON_SECENEKLERI = [0, 64, 96, 128, 192, 256, 512, 1024] as const;
export const SURUCU_HIZLARI = [44100, 48000, 88200, 96000, 176400, 192000] as const;

// ---------------------------------------------------------------- storage helpers

function yay(olay: string, detail?: unknown): void {
  if (typeof window === 'undefined') return;
  window.dispatchEvent(detail === undefined ? new Event(olay) : new CustomEvent(olay, { detail }));
}

const nesneMi = (v: unknown): v is Record<string, unknown> => v !== null && typeof v === 'object' && !Array.isArray(v);
const sayiMi = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
const kis = (v: number, a: number, b: number) => Math.min(b, Math.max(a, v));

export function cihazCiftiAnahtari(giris?: string | null, cikis?: string | null): string {
  return (giris ?? '') + '|' + (cikis ?? '');
}

// Backends the Linux engine opens are kept; an unknown or missing choice is the engine's own
// path (the other platform's default would make the first start fail here).
export function arkaOku(depo: AyarDeposu): SesArkasi {
  const d = depo.oku(BACKEND_KEY);
  if (d === 'connect' || d === 'asio' || d === 'genel') return d;
  if (d === 'wasapi_shared' || d === 'wasapi_exclusive') return 'wasapi_shared';
  return VARSAYILAN_ARKA;
}

export function kayitliCihaz(depo: AyarDeposu, arka: SesArkasi, yon: 'giris' | 'cikis'): string {
  return depo.oku(CIHAZ_ANAHTARLARI[arka][yon === 'giris' ? 0 : 1]) ?? '';
}

export function kayitliCihazYaz(depo: AyarDeposu, arka: SesArkasi, yon: 'giris' | 'cikis', id: string | null): void {
  depo.yaz(CIHAZ_ANAHTARLARI[arka][yon === 'giris' ? 0 : 1], id || null);
}

export function tamponOku(depo: AyarDeposu): number {
  const v = Number(depo.oku(TAMPON_ANAHTARI));
  return (TAMPON_SECENEKLERI as readonly number[]).includes(v) ? v : 0;
}

export interface Yonlendirme {
  inLeft: number;
  inRight: number;
  outLeft: number;
  outRight: number;
}

export function yonlendirmeOku(depo: AyarDeposu): Yonlendirme {
  const v = depoJsonOku(depo, ROUTING_KEY);
  const o = nesneMi(v) ? v : {};
  const tam = (d: unknown, y: number) => (Number.isInteger(d) && (d as number) >= 0 ? (d as number) : y);
  return { inLeft: tam(o.inLeft, 0), inRight: tam(o.inRight, 1), outLeft: tam(o.outLeft, 0), outRight: tam(o.outRight, 1) };
}

export const ozelKipAcik = (depo: AyarDeposu) => depo.oku(OZEL_KIP_ANAHTARI) === 'true';
export const kucukDilimAcik = (depo: AyarDeposu) => depo.oku(KUCUK_DILIM_ANAHTARI) !== 'false';
export const ksAcik = (depo: AyarDeposu) => depo.oku(KS_ANAHTARI) === 'true';
export const gurultuAcik = (depo: AyarDeposu) => depo.oku(GURULTU_ANAHTARI) === 'true';

function haritaOku<T>(depo: AyarDeposu, anahtar: string, gecerli: (v: unknown) => v is T): Record<string, T> {
  const v = depoJsonOku(depo, anahtar);
  if (!nesneMi(v)) return {};
  const sonuc: Record<string, T> = {};
  for (const [k, d] of Object.entries(v)) if (gecerli(d)) sonuc[k] = d;
  return sonuc;
}
const basamakMi = (v: unknown): v is number => Number.isInteger(v) && (v as number) >= 0;
const dogruMu = (v: unknown): v is true => v === true;

export const ozelKipBasamaklari = (depo: AyarDeposu) => haritaOku(depo, OZEL_KIP_DURUM_ANAHTARI, basamakMi);
export const ksBasamaklari = (depo: AyarDeposu) => haritaOku(depo, KS_DURUM_ANAHTARI, basamakMi);
export const kucukDilimKapalilari = (depo: AyarDeposu) => haritaOku(depo, KUCUK_DILIM_KAPALI_ANAHTARI, dogruMu);

function haritayaYaz(depo: AyarDeposu, anahtar: string, cift: string, deger: unknown): void {
  const v = depoJsonOku(depo, anahtar);
  depo.yaz(anahtar, JSON.stringify({ ...(nesneMi(v) ? v : {}), [cift]: deger }));
}

// The reset functions of the settings screens.
export const ozelKipBasamaklariniSifirla = (depo: AyarDeposu) => depo.yaz(OZEL_KIP_DURUM_ANAHTARI, '{}');
export const ksBasamaklariniSifirla = (depo: AyarDeposu) => depo.yaz(KS_DURUM_ANAHTARI, '{}');
export const kucukDilimIsaretleriniSifirla = (depo: AyarDeposu) => depo.yaz(KUCUK_DILIM_KAPALI_ANAHTARI, '{}');

export function cikisCihaziYaz(depo: AyarDeposu, id: string): void {
  depo.yaz(OUTPUT_KEY, id);
  yay(OUTPUT_CHANGED_EVENT, id);
}
export const cikisCihaziOku = (depo: AyarDeposu) => depo.oku(OUTPUT_KEY) ?? 'default';
export const mikrofonOku = (depo: AyarDeposu) => depo.oku(MIC_KEY) ?? 'default';
export const kameraOku = (depo: AyarDeposu) => depo.oku(CAMERA_KEY) ?? 'default';

// ---------------------------------------------------------------- multi-input mix

export interface CokluGiris {
  ad: string;
  giris: number;
  pan: number;
  seviye: number;
}
export interface CokluKanal {
  acik: boolean;
  girisler: CokluGiris[];
}

const VARSAYILAN_GIRISLER: CokluGiris[] = [
  { ad: 'Vokal', giris: 0, pan: 0, seviye: 1 },
  { ad: 'Gitar', giris: 1, pan: 0, seviye: 1 },
];

export function cokluKanalDuzelt(v: unknown): CokluKanal {
  const o = nesneMi(v) ? v : {};
  const girisler: CokluGiris[] = [];
  const liste = Array.isArray(o.girisler) ? o.girisler.slice(0, 16) : [];
  liste.forEach((g, i) => {
    if (!nesneMi(g)) return;
    const ad = typeof g.ad === 'string' ? g.ad.trim().slice(0, 24) : '';
    girisler.push({
      ad: ad || 'Giriş ' + (girisler.length + 1),
      giris: sayiMi(g.giris) ? kis(Math.round(g.giris), 0, 63) : i,
      pan: sayiMi(g.pan) ? kis(g.pan, -1, 1) : 0,
      seviye: sayiMi(g.seviye) ? kis(g.seviye, 0, 2) : 1,
    });
  });
  if (girisler.length === 0) return { acik: false, girisler: VARSAYILAN_GIRISLER.map((g) => ({ ...g })) };
  return { acik: o.acik === true, girisler };
}

export const cokluKanalOku = (depo: AyarDeposu) => cokluKanalDuzelt(depoJsonOku(depo, COKLU_KANAL_ANAHTARI));

export function cokluKanalYaz(depo: AyarDeposu, v: unknown): CokluKanal {
  const d = cokluKanalDuzelt(v);
  depo.yaz(COKLU_KANAL_ANAHTARI, JSON.stringify(d));
  yay(COKLU_KANAL_OLAYI);
  return d;
}

// ---------------------------------------------------------------- driver sample rate

export function surucuHiziOku(depo: AyarDeposu): number {
  const v = Number(depo.oku(SURUCU_HIZI_ANAHTARI));
  return (SURUCU_HIZLARI as readonly number[]).includes(v) ? v : 0;
}
export function surucuHiziYaz(depo: AyarDeposu, hiz: number): void {
  depo.yaz(SURUCU_HIZI_ANAHTARI, String((SURUCU_HIZLARI as readonly number[]).includes(hiz) ? hiz : 0));
}

// "44,1 kHz", "48 kHz".
export function hizYazi(hz: number): string {
  const k = Math.round(hz / 100) / 10;
  return (Number.isInteger(k) ? String(k) : k.toFixed(1).replace('.', ',')) + ' kHz';
}
export const hizKartlaYok = (tercih: number) => hizYazi(tercih) + ' bu kartta yok; sürücünün kendi hızı kullanılıyor.';
export const hizKabulEdilmedi = (tercih: number, calisan: number) =>
  'Sürücü ' + hizYazi(tercih) + ' hızını kabul etmedi; kart ' + hizYazi(calisan) + ' ile çalışıyor.';

// ---------------------------------------------------------------- the command

export interface BaslatmaBayraklari {
  ozel?: boolean;
  girisKapali?: boolean;
  ks?: boolean;
  kucukDilimKapali?: boolean;
}

// The whole `start_monitor` for a configuration and this call's path flags.
export function monitorKomutu(a: MonitorAyari, b: BaslatmaBayraklari, depo: AyarDeposu): Komut<'start_monitor'> {
  const coklu = cokluKanalOku(depo);
  const input_mix =
    a.backend === 'asio' && coklu.acik
      ? coklu.girisler.map((g) => ({ channel: g.giris, pan: g.pan, gain: g.seviye }))
      : [];
  return {
    type: 'start_monitor',
    backend: a.backend,
    input_id: a.input_id ?? '',
    output_id: a.output_id ?? '',
    buffer_frames: a.buffer_frames ?? 0,
    sample_rate: a.sample_rate ?? 0,
    monitor_gain: a.monitor_gain ?? 1,
    input_left: a.input_left ?? 0,
    input_right: a.input_right ?? 1,
    output_left: a.output_left ?? 0,
    output_right: a.output_right ?? 1,
    input_mix,
    gurultu: gurultuAcik(depo),
    kucuk_dilim: kucukDilimAcik(depo) && !b.kucukDilimKapali,
    ozel_kip: b.ozel === true,
    ozel_giris_kapali: b.ozel === true && b.girisKapali === true,
    ks: b.ks === true,
  };
}

// The monitor configuration the stored settings give.
export function kayitliMonitorAyari(depo: AyarDeposu): MonitorAyari {
  const backend = arkaOku(depo);
  const y = yonlendirmeOku(depo);
  const input_id = kayitliCihaz(depo, backend, 'giris');
  const bagli = backend === 'connect';
  return {
    backend,
    input_id,
    output_id: backend === 'asio' ? input_id : kayitliCihaz(depo, backend, 'cikis'),
    buffer_frames: tamponOku(depo),
    sample_rate: backend === 'asio' ? surucuHiziOku(depo) : 0,
    monitor_gain: bagli ? 0 : savedMonitorGain(depo),
    input_left: bagli ? 0 : y.inLeft,
    input_right: bagli ? 1 : y.inRight,
    output_left: bagli ? 0 : y.outLeft,
    output_right: bagli ? 1 : y.outRight,
  };
}

// ---------------------------------------------------------------- start and watchers

export interface MonitorIstatistigi {
  running?: boolean;
  ozel?: boolean;
  ks?: boolean;
  underruns?: number;
  giris_kesinti?: number;
  sample_rate?: number;
  [alan: string]: unknown;
}

// Exclusive-mode steps: buffer and whether the input opens; 3 or more is off for the pair.
export const OZEL_KIP_BASAMAKLARI = [
  { ms: 5, giris: true },
  { ms: 10, giris: true },
  { ms: 5, giris: false },
] as const;
// Direct-driver steps: buffer; 3 or more is off.
export const KS_BASAMAKLARI = [3, 5, 10] as const;

export const tamponKaresi = (ms: number, hiz?: number) => Math.round((ms * (hiz || 48000)) / 1000);

// Growth of underruns and input interruptions between two snapshots, when it is crackle.
export function cizirti(a: MonitorIstatistigi, b: MonitorIstatistigi): { bosalma: number; kesinti: number } | null {
  const bosalma = (b.underruns ?? 0) - (a.underruns ?? 0);
  const kesinti = (b.giris_kesinti ?? 0) - (a.giris_kesinti ?? 0);
  return bosalma + kesinti > 3 ? { bosalma, kesinti } : null;
}

type MonitorMotoru = Pick<MotorIstemcisi, 'startMonitor' | 'stopMonitor' | 'monitorStats'>;

export interface DenetimOrtami {
  bekle?: (ms: number) => Promise<void>;
}

// One per engine client: the generation counter that ends stale watchers and the last
// direct-driver result.
export class MonitorDenetimi {
  private kusak = 0;
  sonKsHatasi: string | null = null;
  private readonly bekle: (ms: number) => Promise<void>;

  constructor(
    private readonly motor: MonitorMotoru,
    // the app's settings store (replaced when the context hands another)
    public depo: AyarDeposu,
    o: DenetimOrtami = {},
  ) {
    this.bekle = o.bekle ?? ((ms) => new Promise((ok) => setTimeout(ok, ms)));
  }

  // Sends one `start_monitor`; the engine's refusal is thrown as its text.
  async monitoruBaslat(a: MonitorAyari, b: BaslatmaBayraklari = {}): Promise<MonitorIstatistigi> {
    const k = monitorKomutu(a, b, this.depo);
    const { type: _t, ...alanlar } = k;
    const y = await this.motor.startMonitor(alanlar);
    if (y.type === 'monitor_error') throw y.error || 'Izleme baslatilamadi';
    return y.stats as MonitorIstatistigi;
  }

  async startMonitor(a: MonitorAyari): Promise<MonitorIstatistigi> {
    const kusak = ++this.kusak;
    const cift = cihazCiftiAnahtari(a.input_id, a.output_id);
    const paylasimli = a.backend === 'wasapi_shared';
    if (paylasimli && ksAcik(this.depo)) {
      const adim = ksBasamaklari(this.depo)[cift] ?? 0;
      if (adim >= 3) {
        console.log('>>> [motor] dogrudan surucu bu cihazda cizirti yapmisti; normal yol kullaniliyor');
      } else {
        try {
          const s = await this.monitoruBaslat(
            { ...a, buffer_frames: tamponKaresi(KS_BASAMAKLARI[adim], a.sample_rate) },
            { ks: true },
          );
          this.ksSonucu(s.ks ? null : 'motor eski');
          if (s.ks) void this.ksIzle(kusak, a, cift);
          return s;
        } catch (e) {
          this.ksSonucu(String(e));
          console.warn('>>> [motor] dogrudan surucu acilamadi, normal yolla deneniyor:', e);
          if (kusak !== this.kusak) throw e;
        }
      }
    }
    if (paylasimli && ozelKipAcik(this.depo)) {
      const adim = ozelKipBasamaklari(this.depo)[cift] ?? 0;
      if (adim >= 3) {
        console.log('>>> [motor] ozel kip bu cihazda cizirti yapmisti; paylasimli kip kullaniliyor');
      } else {
        const b = OZEL_KIP_BASAMAKLARI[adim];
        try {
          const s = await this.monitoruBaslat(
            { ...a, buffer_frames: tamponKaresi(b.ms, a.sample_rate) },
            { ozel: true, girisKapali: !b.giris },
          );
          if (s.ozel) void this.ozelIzle(kusak, a, cift);
          return s;
        } catch (e) {
          console.warn('>>> [motor] ozel kip acilamadi, paylasimli kiple deneniyor:', e);
        }
      }
    }
    const isaretli = kucukDilimKapalilari(this.depo)[cift] === true;
    const s = await this.monitoruBaslat(a, { kucukDilimKapali: isaretli });
    if (paylasimli && kucukDilimAcik(this.depo) && !isaretli && s.running && !s.ozel && !s.ks) {
      void this.kucukDilimIzle(kusak, a, cift);
    }
    return s;
  }

  async stopMonitor(): Promise<void> {
    this.kusak++;
    await this.motor.stopMonitor();
  }

  private ksSonucu(hata: string | null): void {
    this.sonKsHatasi = hata;
    yay(KS_BASAMAK_OLAYI, { hata });
  }

  private async istatistik(kusak: number): Promise<MonitorIstatistigi | null> {
    if (kusak !== this.kusak) return null;
    try {
      const y = await this.motor.monitorStats();
      return kusak === this.kusak ? (y.stats as MonitorIstatistigi) : null;
    } catch {
      return null; // no data ends the watcher
    }
  }

  // Two snapshots 6 s apart, 2.5 s after the start; both must pass `uygun`.
  private async ikiOlcum(kusak: number, uygun: (s: MonitorIstatistigi) => boolean) {
    await this.bekle(2500);
    const a = await this.istatistik(kusak);
    if (!a || !uygun(a)) return null;
    await this.bekle(6000);
    const b = await this.istatistik(kusak);
    if (!b || !uygun(b)) return null;
    return { a, b };
  }

  private yenidenBaslat(a: MonitorAyari): void {
    this.startMonitor(a).catch((e) => console.warn('>>> [motor] izleme yeniden baslatilamadi:', e));
  }

  private async kucukDilimIzle(kusak: number, a: MonitorAyari, cift: string): Promise<void> {
    const o = await this.ikiOlcum(kusak, (s) => s.running === true && !s.ozel && !s.ks);
    const c = o && cizirti(o.a, o.b);
    if (!c) return;
    haritayaYaz(this.depo, KUCUK_DILIM_KAPALI_ANAHTARI, cift, true);
    console.warn(
      '>>> [motor] kucuk dilimde cizirti (bosalma ' + c.bosalma + ', giris kesintisi ' + c.kesinti + '); bu cihazda kapatiliyor',
    );
    yay(OZEL_KIP_BASAMAK_OLAYI, { kucukDilim: false });
    this.yenidenBaslat(a);
  }

  private async ozelIzle(kusak: number, a: MonitorAyari, cift: string): Promise<void> {
    const o = await this.ikiOlcum(kusak, (s) => s.running === true && s.ozel === true);
    const c = o && cizirti(o.a, o.b);
    if (!c) return;
    const basamak = (ozelKipBasamaklari(this.depo)[cift] ?? 0) + 1;
    haritayaYaz(this.depo, OZEL_KIP_DURUM_ANAHTARI, cift, basamak);
    console.warn(
      '>>> [motor] ozel kipte cizirti (bosalma ' + c.bosalma + ', giris kesintisi ' + c.kesinti + '); ' +
        (basamak >= 3 ? 'paylasimli kipe geciliyor' : 'dilim buyutuluyor'),
    );
    yay(OZEL_KIP_BASAMAK_OLAYI, { basamak });
    this.yenidenBaslat(a);
  }

  private async ksIzle(kusak: number, a: MonitorAyari, cift: string): Promise<void> {
    const o = await this.ikiOlcum(kusak, (s) => s.running === true && s.ks === true);
    const c = o && cizirti(o.a, o.b);
    if (!c) {
      if (kusak === this.kusak) await this.akisIzle(kusak, a);
      return;
    }
    const basamak = (ksBasamaklari(this.depo)[cift] ?? 0) + 1;
    haritayaYaz(this.depo, KS_DURUM_ANAHTARI, cift, basamak);
    console.warn(
      '>>> [motor] dogrudan surucude cizirti (bosalma ' + c.bosalma + ', giris kesintisi ' + c.kesinti + '); ' +
        (basamak >= 3 ? 'normal yola geciliyor' : 'tampon buyutuluyor'),
    );
    yay(KS_BASAMAK_OLAYI, { basamak });
    this.yenidenBaslat(a);
  }

  // While the direct driver runs: a stream that stopped (device removed) is opened again.
  private async akisIzle(kusak: number, a: MonitorAyari): Promise<void> {
    for (;;) {
      await this.bekle(1000);
      const s = await this.istatistik(kusak);
      if (!s || !s.ks) return;
      if (!s.running) {
        this.ksSonucu('akis durdu');
        console.warn('>>> [motor] dogrudan surucu akisi durdu (cihaz cikarilmis olabilir); yeniden aciliyor');
        this.yenidenBaslat(a);
        return;
      }
    }
  }
}

const denetimler = new WeakMap<object, MonitorDenetimi>();

// The controller of an engine client (one per client, so one generation counter).
export function monitorDenetimi(motor: MonitorMotoru, depo: AyarDeposu): MonitorDenetimi {
  let d = denetimler.get(motor);
  if (!d) {
    d = new MonitorDenetimi(motor, depo);
    denetimler.set(motor, d);
  }
  d.depo = depo;
  return d;
}

// Starts the engine monitor from the stored settings. A stored device the path no longer
// lists is forgotten and the default used.
export async function kayitliAyarlaBaslat(
  motor: MonitorMotoru & Pick<MotorIstemcisi, 'listAudioDevices'>,
  depo: AyarDeposu,
): Promise<MonitorIstatistigi> {
  const a = kayitliMonitorAyari(depo);
  let adlar: string[] | null = null;
  try {
    const y = await motor.listAudioDevices(a.backend);
    adlar = (y.devices as { id?: unknown }[]).map((d) => String(d?.id ?? ''));
  } catch {
    adlar = null; // the start itself will say what is wrong
  }
  if (adlar) {
    if (a.input_id && !adlar.includes(a.input_id)) {
      console.warn('>>> [ses] kayitli giris cihazi bu surucude yok: "' + a.input_id + '" — varsayilana donuluyor');
      kayitliCihazYaz(depo, a.backend, 'giris', null);
      a.input_id = '';
      if (a.backend === 'asio') a.output_id = '';
    }
    if (a.output_id && !adlar.includes(a.output_id)) {
      kayitliCihazYaz(depo, a.backend, 'cikis', null);
      a.output_id = '';
    }
  }
  return monitorDenetimi(motor, depo).startMonitor(a);
}

// ---------------------------------------------------------------- texts

const SURUCU_HATALARI: [string[], string][] = [
  [['mikrofon erisimi kapali'], 'Windows’ta mikrofon erişimi kapalı olduğu için açılmadı (Ayarlar > Gizlilik > Mikrofon).'],
  [['kesin degil'], 'Bu cihazda hangi çıkışın seçildiği kesin bilinemediği için güvenlik gereği açılmadı.'],
  [['bulunamadi'], 'Bu cihaz doğrudan sürücüyle açılamıyor (sürücüsü desteklemiyor).'],
  [['ortak bir hizda'], 'Mikrofon ve çıkış aynı örnekleme hızında açılamadığı için açılmadı.'],
  [['ses akmiyor'], 'Sürücü açıldı ama ses akmadı; bu tampon bu cihaza küçük gelmiş olabilir.'],
  [['akis durdu'], 'Ses akışı kesildi (cihaz çıkarılmış olabilir); yeniden açıldı.'],
  [['ses duzeyi okunamiyor'], 'Windows ses düzeyi bu cihazda okunamadığı için güvenlik gereği açılmadı.'],
  [['yoklamasi suruyor'], 'Kendini Duyma Yoklaması sürerken açılmadı; bitince yeniden dene.'],
  [['acilamadi', 'meşgul', 'mesgul'], 'Cihazı şu an başka bir uygulama kullanıyor olabilir; o uygulama kapanınca yeniden dene.'],
];

export function surucuHatasiAciklama(hata: string): string {
  const h = String(hata ?? '').toLowerCase();
  for (const [parcalar, metin] of SURUCU_HATALARI) if (parcalar.some((p) => h.includes(p))) return metin;
  return 'Bu cihazda açılamadı; normal yolla çalışıyor.';
}

export interface GecikmeOlcumu {
  durum?: unknown;
  duyulan?: unknown;
  tur?: unknown;
  ms?: unknown;
  yayilim_ms?: unknown;
}

export type GecikmeYorumu = { tur: 'hata' | 'uyari' | 'gecerli'; metin: string; ms?: number };

const virgullu = (v: number) => (Math.round(v * 10) / 10).toFixed(1).replace('.', ',');

export function gecikmeSonucu(o: GecikmeOlcumu, hesaplanan: number | null): GecikmeYorumu {
  if (o.durum !== 'bitti') return { tur: 'hata', metin: 'Ölçüm tamamlanmadı. Ses motoru açık mı?' };
  const duyulan = Number(o.duyulan ?? 0);
  if (duyulan === 0 || !sayiMi(o.ms)) {
    return {
      tur: 'hata',
      metin:
        'Tık girişte duyulmadı. Çıkışı girişe bir kabloyla bağla ya da kulaklığı mikrofona yaklaştır; çıkış sesi kısıksa aç.',
    };
  }
  const yayilim = Number(o.yayilim_ms ?? 0);
  if (duyulan < 3 || yayilim > 3) {
    return {
      tur: 'uyari',
      metin:
        'Ölçüm tutarsız: ' + String(o.tur) + ' tıktan ' + duyulan + ' tanesi duyuldu, sonuçlar ' + virgullu(yayilim) +
        ' ms oynuyor. Ortam gürültülü ya da tık çok kısık olabilir; yeniden dene.',
    };
  }
  let metin = 'Gerçek gidiş-dönüş ' + virgullu(o.ms) + ' ms.';
  if (hesaplanan !== null && sayiMi(hesaplanan)) {
    const d = o.ms - hesaplanan;
    const c = virgullu(hesaplanan);
    if (d >= 1) metin += ' Ayardan hesaplanan ' + c + " ms'ydi; sürücü ve donanım " + virgullu(d) + ' ms daha ekliyor.';
    else if (d <= -1) metin += ' Ayardan hesaplanan ' + c + " ms'ydi; gerçek değer " + virgullu(-d) + ' ms daha düşük.';
    else metin += ' Ayardan hesaplananla uyuşuyor.';
  }
  return { tur: 'gecerli', metin, ms: o.ms };
}

export function olcumAnahtari(
  backend: string,
  giris: string,
  cikis: string,
  tampon: number,
  hiz: number,
  ozel: boolean,
): string {
  return [backend, giris, cikis, tampon, hiz, ozel ? 'ozel' : 'paylasimli'].join('|');
}

export function olculenGecikmeYaz(depo: AyarDeposu, anahtar: string, ms: number): void {
  depo.yaz(OLCULEN_GECIKME_ANAHTARI, JSON.stringify({ anahtar, ms }));
}

export function olculenGecikmeOku(depo: AyarDeposu, anahtar: string): number | null {
  const v = depoJsonOku(depo, OLCULEN_GECIKME_ANAHTARI);
  if (!nesneMi(v) || v.anahtar !== anahtar || !sayiMi(v.ms) || v.ms < 0 || v.ms > 1000) return null;
  return v.ms;
}

// A measured round trip split like the device-reported input and output latencies.
export function gecikmeyiBol(ms: number, girisMs?: number | null, cikisMs?: number | null): { giris: number; cikis: number } {
  const g = sayiMi(girisMs) && girisMs > 0 ? girisMs : 0;
  const c = sayiMi(cikisMs) && cikisMs > 0 ? cikisMs : 0;
  if (g + c === 0) return { giris: ms / 2, cikis: ms / 2 };
  return { giris: (ms * g) / (g + c), cikis: (ms * c) / (g + c) };
}
