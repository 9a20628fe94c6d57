// The jam room mixer's rules: strip values and labels, the companion strip's fader in dB,
// the typed dB entry (the faders' shared typed-value entry), and the reset.
import { FADER_EN_AZ, FADER_EN_COK, kazancMetniCoz, kazancMetni } from '../ses/connect';
import { cihazSinifi } from '../oda/cihazSinifi';
import { FX_HARFLERI } from '../oda/odaKurallari';

export const KAZANC_EN_COK = 2;

export const yuzde = (g: number) => Math.round(g * 100);

// The pan slider's label: centre, left or right in percent.
export function panEtiketi(p: number): string {
  const n = Math.round(Math.abs(p) * 100);
  if (n === 0) return 'ORTA';
  return p < 0 ? `S${n}` : `G${n}`;
}

// A typed entry as a factor (dB with -60 or less meaning silence, or a percentage with "%"),
// capped at 2; null when unreadable.
export const dbKutusuCoz = (metin: string): number | null => kazancMetniCoz(metin, KAZANC_EN_COK);
// The box starts with the current value in dB rounded to 0.1.
export const dbKutusuIlk = (g: number): string => kazancMetni(g);

// Companion strip: a factor becomes the strip's level in dB, and back for the fader.
export function connectDb(g: number): number {
  if (!(g > 0.001)) return FADER_EN_AZ;
  return Math.min(FADER_EN_COK, Math.max(FADER_EN_AZ, 20 * Math.log10(g)));
}
export const connectFader = (db: number): number => Math.min(KAZANC_EN_COK, 10 ** (db / 20));

// The own strip's switches outside companion mode: effect-chain keys, then echo and noise.
export const KENDI_EFEKTLERI: readonly (readonly [string, string])[] = [
  ['Komp', 'komp_acik'],
  ['Kapı', 'gate_acik'],
  ['Limiter', 'lim_acik'],
  ['EQ', 'eq_acik'],
  ['Delay', 'dly_acik'],
  ['Reverb', 'rev_acik'],
];

// The companion strip's effect letters in the tiles' order with their names.
export const EFEKT_HARFLERI: Readonly<Record<string, string>> = { R: 'Reverb', D: 'Delay', G: 'Noise Gate', K: 'Kompresör' };
export const efektHarfleri = (fx: string | undefined | null): string[] => [...(fx ?? '')].filter((h) => h in EFEKT_HARFLERI);

// A burst of companion fader moves: the value is shown at once, sent 80 ms after the first
// move (the last value wins), and the shown override is dropped 1500 ms after sending.
export const CONNECT_GONDERME_MS = 80;
export const CONNECT_GOSTERIM_MS = 1500;

export interface MikserEsi {
  id: string;
  kazanc: number;
  denge: number;
  sessiz: boolean;
}

// "Hepsini Sıfırla": what must change so that every peer is at gain 1, pan 0 and unmuted.
export function sifirlamaIslemleri(esler: readonly MikserEsi[]): { id: string; kazanc?: 1; denge?: 0; sessiz?: false }[] {
  const c: { id: string; kazanc?: 1; denge?: 0; sessiz?: false }[] = [];
  for (const e of esler) {
    const x: { id: string; kazanc?: 1; denge?: 0; sessiz?: false } = { id: e.id };
    if (e.kazanc !== 1) x.kazanc = 1;
    if (e.denge !== 0) x.denge = 0;
    if (e.sessiz) x.sessiz = false;
    if (Object.keys(x).length > 1) c.push(x);
  }
  return c;
}

// The grid cards' volume slider (0..700 %): the shown value before a gain is set is the level.
export const kartSesi = (kazanc: number | undefined, seviye: number): number => (kazanc === undefined ? Math.round(seviye) : Math.round(kazanc * 100));
export const kartSesiKazanci = (v: number) => ({ kazanc: v / 100, eleman: Math.min(1, v / 100) });

// ---------------------------------------------------------------- the own audio panel

// The audio paths as this platform has them: the system path is ALSA (directly or through
// PulseAudio or PipeWire); ASIO is a Windows driver the engine refuses here.
export const SES_MODLARI: readonly { id: 'sistem' | 'asio' | 'connect'; ad: string; aciklama: string; yok?: string }[] = [
  { id: 'sistem', ad: 'Sistem Sesi', aciklama: 'Linux’un ses aygıtları (ALSA; PulseAudio ya da PipeWire üzerinden de); her bilgisayarda çalışır, cihazı paylaşır.' },
  { id: 'asio', ad: 'ASIO', aciklama: 'Ses kartının ASIO sürücüsü. En düşük gecikme; cihazı kilitler, eko iptali yoktur.', yok: 'ASIO bir Windows sürücüsü; Linux’ta ses motoru ALSA kullanır.' },
  { id: 'connect', ad: 'Connect', aciklama: 'Quvana Connect mikserinden, kanal kanal. Kablo ya da cihaz seçmen gerekmez.' },
];

export const CONNECT_NOTU =
  'Ses Quvana Connect’ten geliyor; hangi kanalların odaya gideceğini Connect’teki “Quvana” düğmesiyle ya da Ayarlar > Cihazlar’dan seçersin. Connect kapalıysa Quvana açılmasını bekler.';
export const DUSUK_GECIKME_NOTU =
  'Ses kartı yalnızca Quvana tarafından kullanılıyor, giriş ve çıkış motordan geçiyor. Eko iptali yok — hoparlörle kullanırsanız karşı taraf kendi sesini duyar. Cihaz ve kanal seçimi: Ayarlar > Cihazlar.';

// Where the microphone comes from: the DAW channel in the plug-in host, the engine on its paths,
// else the page's own list.
export type GirisKaynagi = 'daw' | 'asio' | 'motor' | 'liste';
export function girisKaynagi(o: { eklenti: boolean; yol: string }): GirisKaynagi {
  if (o.eklenti) return 'daw';
  if (o.yol === 'asio') return 'asio';
  if (o.yol === 'wasapi' || o.yol === 'connect') return 'motor';
  return 'liste';
}

// The output list is offered only where the page routes its own output.
export const cikisSecilebilir = (o: { eklenti: boolean; yol: string; cikisSayisi: number; yonlendirir: boolean }) =>
  !o.eklenti && o.yol !== 'asio' && o.cikisSayisi > 0 && o.yonlendirir;

// A device list with "Sistem Varsayılanı" first; unnamed devices by the start of their id.
export function cihazSecenekleri(l: readonly { deviceId: string; label: string }[], tur: 'Mikrofon' | 'Kulaklık'): { id: string; ad: string }[] {
  return [
    { id: 'default', ad: 'Sistem Varsayılanı' },
    ...l.filter((d) => d.deviceId !== 'default').map((d) => ({ id: d.deviceId, ad: d.label || `${tur} (${d.deviceId.slice(0, 5)})` })),
  ];
}

// Whether one of the chosen devices is Bluetooth: engine devices by their flag and name, the
// page's by label.
export function bluetoothSecili(secilenler: readonly (string | null | undefined)[], cihazlar: readonly { id: string; ad: string; bluetooth?: boolean }[]): boolean {
  return secilenler.some((s) => {
    const c = s ? cihazlar.find((d) => d.id === s) : undefined;
    return !!c && cihazSinifi(c.ad, c.bluetooth) === 'bluetooth';
  });
}

// The colour of a link state and of the room's connection chip: green when connected, amber
// while connecting, red otherwise.
export const DURUM_RENGI = { connected: 'bg-emerald-500', connecting: 'bg-amber-400', disconnected: 'bg-red-500', failed: 'bg-red-500' } as const;

// What a change of the audio path asks of the room: the engine started or dropped, or, from one
// engine driver to another, the engine's audio set up again on the new driver.
export function yolGecisi(onceki: string, yeni: string): 'motor' | 'standart' | 'yenile' | null {
  if (onceki === yeni) return null;
  if (yeni === 'tarayici') return 'standart';
  return onceki === 'tarayici' ? 'motor' : 'yenile';
}

// Heard over UDP in the last two seconds is the direct path.
export function yolAdi(r: Record<string, unknown> | undefined): string {
  const s = r?.sessizlik_ms;
  return typeof s === 'number' && s < 2000 ? 'UDP' : 'WebRTC';
}

// The link state of a player card.
export function baglantiMetni(s: string, yol: string): string {
  if (s === 'connected') return `Bağlandı (${yol})`;
  if (s === 'connecting') return 'Bağlanıyor...';
  return 'Bağlantı Kesildi';
}

// The companion strip's effect letters and the effect-chain switches behind them.
export const SERIT_HARFLERI = FX_HARFLERI;
