// The companion mixer's panels, as pure rules: typed fader values, the edited strip, listening
// to oneself through the mixer, the strip labels, and the batching of slider moves.
import type { AyarDeposu } from '../ortak/depo';
import type { ConnectDurumu, ConnectSeridi, DinlemeCikisi } from './sesYoluTercihleri';

export const FX_SERIT_ANAHTARI = 'quvana_connect_fx_serit';
export const DINLEME_KANALLARI_ANAHTARI = 'quvana_connect_dinleme_kanallari';
export const TAZELE_OLAYI = 'quvana-connect-tazele';
export const FX_SERIT_OLAYI = 'quvana-connect-fx-serit';

export const FADER_EN_AZ = -60;
export const FADER_EN_COK = 12;
const SERIT_KIMLIGI = /^s\d{1,2}$/;

// ---------------------------------------------------------------- typed values

const SONSUZ = new Set(['inf', '-inf', '∞', '-∞', 'sonsuz', '-sonsuz', 'sessiz']);
const SAYI = '[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)';
const YUZDE = new RegExp(`^(?:%(${SAYI})|(${SAYI})%)$`);
const DESIBEL = new RegExp(`^(${SAYI})(?:db)?$`, 'i');

// A typed level as a linear gain within 0..maximum; null when not understood.
export function kazancMetniCoz(metin: string, maks = 2): number | null {
  const t = metin.replace(/\s+/g, '').replace(',', '.');
  if (!t) return null;
  if (SONSUZ.has(t.toLowerCase())) return 0;
  const y = YUZDE.exec(t);
  if (y) return Math.min(maks, Math.max(0, Number(y[1] ?? y[2]) / 100));
  const d = DESIBEL.exec(t);
  if (d) {
    const db = Number(d[1]);
    return db <= FADER_EN_AZ ? 0 : Math.min(10 ** (db / 20), maks);
  }
  return null;
}

export function kazancMetni(g: number): string {
  if (g <= 0) return '-inf';
  const db = 20 * Math.log10(g);
  if (db <= FADER_EN_AZ) return '-inf';
  const r = Math.round(db * 10) / 10;
  return Object.is(r, -0) ? '0' : String(r);
}

export function desibelMetniCoz(metin: string, enAzDb = FADER_EN_AZ, enCokDb = FADER_EN_COK): number | null {
  const g = kazancMetniCoz(metin, 10 ** (enCokDb / 20));
  if (g == null) return null;
  if (g === 0) return enAzDb;
  const db = Math.round(20 * Math.log10(g) * 10) / 10;
  return Math.min(enCokDb, Math.max(enAzDb, db));
}

// The popover's place at the pointer, kept inside the window.
export function degerGirisiKonumu(x: number, y: number, genislik: number, yukseklik: number) {
  const sinirla = (v: number, a: number, b: number) => Math.min(Math.max(v, a), Math.max(a, b));
  return { left: sinirla(x - 88, 8, genislik - 184), top: sinirla(y - 70, 8, yukseklik - 90) };
}

// ---------------------------------------------------------------- strips

export const gonderilenler = (d: ConnectDurumu | null | undefined) => (d?.seritler ?? []).filter((s) => s.quvana);
export const bagli = (d: ConnectDurumu | null | undefined) => d?.asama === 'bagli';
export const yetenek = (d: ConnectDurumu | null | undefined, y: string) => bagli(d) && (d?.yetenekler ?? []).includes(y);
export const seritAdi = (s: Pick<ConnectSeridi, 'ad' | 'kimlik'>) => s.ad || s.kimlik;

// The strip whose effects are edited: the stored one if it is still sent here, else the first sent.
export function efektSeridiSec(d: ConnectDurumu | null | undefined, kayitli: string | null): string | null {
  const g = gonderilenler(d);
  return g.find((s) => s.kimlik === kayitli)?.kimlik ?? g[0]?.kimlik ?? null;
}

export type GirisKipi = 'stereo' | 'sol' | 'sag';
export const girisKipi = (v: unknown): GirisKipi => (v === 'sol' || v === 'sag' ? v : 'stereo');
// The jam room's names for the same modes.
export const jamdenGirisKipi = (v: string): GirisKipi => (v === 'mono-left' ? 'sol' : v === 'mono-right' ? 'sag' : 'stereo');
export const jamGirisKipi = (v: string) => (v === 'sol' ? 'mono-left' : v === 'sag' ? 'mono-right' : 'stereo');

export function faderMetni(db: number): string {
  if (db <= -59.5) return '-∞';
  return `${db > 0 ? '+' : ''}${db.toFixed(1)} dB`;
}

export function dengeMetni(d: number): string {
  if (Math.abs(d) <= 0.01) return 'Orta';
  return `${d < 0 ? 'L' : 'R'} ${Math.round(Math.abs(d) * 100)}%`;
}

// The balance label of the device-tab card.
export function kartDengeMetni(d: number): string {
  if (Math.abs(d) <= 0.05) return 'Orta';
  return `${d < 0 ? 'Sol' : 'Sağ'} ${Math.round(Math.abs(d) * 100)}%`;
}

// ---------------------------------------------------------------- listening through the mixer

export function dinlemeKanallariOku(depo: AyarDeposu): string[] | null {
  try {
    const v = JSON.parse(depo.oku(DINLEME_KANALLARI_ANAHTARI) ?? 'null');
    return Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string' && SERIT_KIMLIGI.test(x)) : null;
  } catch {
    return null;
  }
}

// A list that covers every sent strip is stored as absent.
export function dinlemeKanallariYaz(depo: AyarDeposu, secili: string[], gonderilen: string[]): void {
  const hepsi = gonderilen.every((k) => secili.includes(k));
  depo.yaz(DINLEME_KANALLARI_ANAHTARI, hepsi ? null : JSON.stringify(secili));
}

export interface Dinleme {
  surum2: boolean;
  destek: boolean;
  gonderilen: ConnectSeridi[];
  secili: ConnectSeridi[];
  cikis: DinlemeCikisi;
  // null: cannot be told (not supported, or nothing chosen)
  acik: boolean | null;
}

const cikisMi = (v: unknown): v is DinlemeCikisi => v === 'A1' || v === 'A2' || v === 'ikisi';

export function dinlemeDurumu(d: ConnectDurumu | null | undefined, kayitliKanallar: string[] | null, kayitliCikis: DinlemeCikisi): Dinleme {
  const surum2 = yetenek(d, 'dinleme2');
  const destek = bagli(d) && (surum2 || yetenek(d, 'dinleme'));
  const gonderilen = gonderilenler(d);
  const secili = kayitliKanallar == null ? gonderilen : gonderilen.filter((s) => kayitliKanallar.includes(s.kimlik));
  const cikis = surum2 && cikisMi(d?.dinleme_cikis) ? d!.dinleme_cikis as DinlemeCikisi : kayitliCikis;
  let acik: boolean | null = null;
  if (destek && secili.length > 0) {
    acik = surum2
      ? secili.every((s) => s.dinle === true)
      : secili.every((s) => (cikis === 'A2' || s.a1 === true) && (cikis === 'A1' || s.a2 === true));
  }
  return { surum2, destek, gonderilen, secili, cikis, acik };
}

export type SeritYazimi = { serit: string; alanlar: Record<string, boolean> };

// The strip writes that turn listening on or off; only changes.
export function dinlemeYazimlari(d: ConnectDurumu, din: Dinleme, acik: boolean): SeritYazimi[] {
  const secili = new Set(din.secili.map((s) => s.kimlik));
  const yazimlar: SeritYazimi[] = [];
  if (din.surum2) {
    for (const s of d.seritler ?? []) {
      const istenen = acik && s.quvana === true && secili.has(s.kimlik);
      if ((s.dinle === true) !== istenen) yazimlar.push({ serit: s.kimlik, alanlar: { dinle: istenen } });
    }
    return yazimlar;
  }
  for (const s of din.gonderilen) {
    const bu = acik && secili.has(s.kimlik);
    const a1 = bu && din.cikis !== 'A2';
    const a2 = bu && din.cikis !== 'A1';
    const alanlar: Record<string, boolean> = {};
    if ((s.a1 === true) !== a1) alanlar.a1 = a1;
    if ((s.a2 === true) !== a2) alanlar.a2 = a2;
    if (Object.keys(alanlar).length) yazimlar.push({ serit: s.kimlik, alanlar });
  }
  return yazimlar;
}

export function dinlemeAciklamasi(d: ConnectDurumu | null | undefined, din: Dinleme): string {
  if (!bagli(d)) return 'Quvana Connect bağlı değil. Bağlanınca kendini Connect’ten, gecikmesiz duyarsın.';
  if (!din.destek) return 'Bu Quvana Connect sürümü bunu desteklemiyor. Connect’i güncelleyince açılır.';
  if (din.gonderilen.length === 0) return 'Önce Connect’te bir kanalı Quvana’ya gönder.';
  if (din.secili.length === 0) return 'Duymak istediğin en az bir kanalı seç.';
  return din.surum2
    ? 'Seçtiğin kanallar Connect’ten, gecikmesiz ve efektli duyulur. A1/A2 düğmelerine dokunulmaz; seviyeyi Connect’te çıkıştan ayarla.'
    : 'Seçtiğin kanalları Connect’ten, gecikmesiz duyarsın. Bu Connect sürümünde bu, kanalın A1/A2 düğmesini açar.';
}

// ---------------------------------------------------------------- batching

// Collects changes; the first of a batch starts the timer, at whose end all go out as one.
export class Toplayici<T extends Record<string, unknown>> {
  private bekleyen: Partial<T> = {};
  private zaman: ReturnType<typeof setTimeout> | null = null;
  constructor(
    private readonly gonder: (alanlar: Partial<T>) => void,
    private readonly ms = 80,
    private readonly zamanla: (f: () => void, ms: number) => ReturnType<typeof setTimeout> = setTimeout,
  ) {}
  ekle(alanlar: Partial<T>): void {
    this.bekleyen = { ...this.bekleyen, ...alanlar };
    if (this.zaman) return;
    this.zaman = this.zamanla(() => {
      this.zaman = null;
      const giden = this.bekleyen;
      this.bekleyen = {};
      this.gonder(giden);
    }, this.ms);
  }
  iptal(): void {
    if (this.zaman) clearTimeout(this.zaman);
    this.zaman = null;
    this.bekleyen = {};
  }
}
