// The page's client of the local engine. The socket lives in a worker; this
// side sends commands, matches replies and hands streams to listeners.
import type { AyarDeposu } from '../ortak/depo';
import { yerelDepo } from '../ortak/depo';
import type { IsciCiktisi, IsciGirdisi, IsteyenAkislar, SesPortu } from './isciCekirdek';
import {
  KOMUT_YANITLARI,
  VARSAYILAN_ARKA,
  komutYap,
  type Komut,
  type KomutAdi,
  type KomutArgumanlari,
  type KomutYaniti,
  type MonitorAyari,
  type SesArkasi,
} from './komutlar';
import { dilimParcalari, YUKLEME_DILIMI } from './protokol';

export type { Komut, KomutAdi, KomutYaniti, Yanit } from './komutlar';

export const MOTOR_PORTU = 7849;

export interface IsciBenzeri {
  postMessage(m: IsciGirdisi, aktar?: Transferable[]): void;
  onmessage: ((e: { data: IsciCiktisi }) => void) | null;
  onerror: ((e: unknown) => void) | null;
  terminate?(): void;
}

export interface YakalamaSecenekleri {
  pid: number;
  audio?: boolean;
  video?: boolean;
  max_height?: number;
  fps?: number;
  monitor?: number;
}

export interface HamSes {
  kanal: number;
  hiz: number;
  ornek: Float32Array;
}

// A text message from the engine, before it is matched to its command.
type Gelen = { type: string } & Record<string, unknown>;

// One command on the wire, waiting for the reply in its place in the order.
// `tipler` null: fire and forget, the reply is read and dropped.
interface SiradakiYanit {
  tipler: readonly string[] | null;
  coz?: (y: Gelen) => void;
  reddet?: (e: string) => void;
  zaman?: ReturnType<typeof setTimeout>;
  bitti: boolean;
}

function varsayilanIsci(): IsciBenzeri {
  return new Worker(new URL('./motorIsci.ts', import.meta.url), { type: 'module', name: 'motorIsci' }) as unknown as IsciBenzeri;
}

export const PAYLASIM_SESI_ANAHTARI = 'quvana_paylasim_sesi';

// Names trimmed, lower-cased, without a trailing ".exe", once each; other entries dropped.
export function adListesi(d: unknown): string[] {
  if (!Array.isArray(d)) return [];
  const cikti: string[] = [];
  for (const x of d) {
    if (typeof x !== 'string') continue;
    const ad = x.trim().toLowerCase().replace(/\.exe$/, '');
    if (ad && !cikti.includes(ad)) cikti.push(ad);
  }
  return cikti;
}

// The stored share-audio preferences, in the engine's field names.
export function paylasimSesiAlanlari(depo: AyarDeposu = yerelDepo): KomutArgumanlari['start_capture'] {
  let kayit: Record<string, unknown> = {};
  try {
    const ham = depo.oku(PAYLASIM_SESI_ANAHTARI);
    const v = ham ? JSON.parse(ham) : null;
    if (v && typeof v === 'object') kayit = v as Record<string, unknown>;
  } catch {
    kayit = {};
  }
  const kip = kayit.kip === 'sistem' || kayit.kip === 'kapali' ? kayit.kip : 'akilli';
  return {
    ses_kipi: kip,
    haric_adlar: adListesi(kayit.haric),
    dahil_adlar: adListesi(kayit.dahil),
    ogrenilen_adlar: adListesi(kayit.ogrenilen),
  };
}

export function yakalamaKomutu(s: YakalamaSecenekleri, depo: AyarDeposu = yerelDepo): Komut<'start_capture'> {
  const k: Komut<'start_capture'> = {
    type: 'start_capture',
    pid: s.pid,
    audio: s.audio !== false,
    video: s.video !== false,
    max_height: s.max_height ?? 0,
    fps: s.fps ?? 0,
    monitor: s.monitor ?? 0,
  };
  return s.pid === 0 ? { ...k, ...paylasimSesiAlanlari(depo) } : k;
}

const bekle = (ms: number) => new Promise<void>((ok) => setTimeout(ok, ms));

export class MotorIstemcisi {
  private isci: IsciBenzeri | null = null;
  private bagliMi = false;
  private kapaniyor = false;
  private port = MOTOR_PORTU;
  private jeton: string | null = null;
  private bekleyenBaglanti: {
    url: string;
    soz: Promise<void>;
    coz: () => void;
    reddet: (e: string) => void;
    zaman: ReturnType<typeof setTimeout>;
  } | null = null;
  // Sockets asked of the worker so far, and the one whose words count (null: none).
  private soketSayaci = 0;
  private gecerliSoket: number | null = null;
  private sira: SiradakiYanit[] = [];
  private sistemDinleyicileri = new Set<(o: Float32Array) => void>();
  private mikDinleyicileri = new Set<(o: Float32Array) => void>();
  private hamDinleyicileri = new Set<(s: HamSes) => void>();
  private kareDinleyicileri = new Set<(b: ImageBitmap) => void>();
  private kucukDinleyicileri = new Set<(pid: number, jpeg: ArrayBuffer) => void>();
  private aktifYakalama: YakalamaSecenekleri | null = null;
  private yenidenZamanlayici: ReturnType<typeof setTimeout> | null = null;
  private portSayaci = 0;
  private dilimBekleyen: ((tamam: boolean) => void) | null = null;
  private olcumBekleyen: ((o: { kare: number; atilan: number }) => void) | null = null;
  private baglantiDinleyicileri = new Set<(bagli: boolean) => void>();

  constructor(
    private readonly isciYap: () => IsciBenzeri = varsayilanIsci,
    private readonly depo: AyarDeposu = yerelDepo,
  ) {}

  get connected(): boolean {
    return this.bagliMi;
  }

  private isciAl(): IsciBenzeri {
    if (!this.isci) {
      const i = this.isciYap();
      i.onmessage = (e) => this.isciMesaji(e.data);
      i.onerror = (e) => console.error('>>> [motor] isci hatasi:', e);
      this.isci = i;
    }
    return this.isci;
  }

  private isteyenler(): IsteyenAkislar {
    return {
      mik: this.mikDinleyicileri.size > 0,
      sistem: this.sistemDinleyicileri.size > 0,
      kare: this.kareDinleyicileri.size > 0,
      ham: this.hamDinleyicileri.size > 0,
    };
  }

  private istekGuncelle(): void {
    this.isci?.postMessage({ t: 'iste', istek: this.isteyenler() });
  }

  // One connection at a time: a second call while an attempt to the same address
  // is under way waits for that attempt instead of opening another socket.
  connect(port: number = MOTOR_PORTU, jeton: string | null = this.jeton): Promise<void> {
    if (this.bagliMi) return Promise.resolve();
    const url = 'ws://127.0.0.1:' + port + '/' + (jeton ? '?jeton=' + encodeURIComponent(jeton) : '');
    if (this.bekleyenBaglanti?.url === url) return this.bekleyenBaglanti.soz;
    this.kapaniyor = false;
    this.bekleyenBaglanti?.reddet('Yeni baglanti denemesi basladi');
    this.port = port;
    this.jeton = jeton;
    const isci = this.isciAl();
    let coz!: () => void;
    let reddet!: (e: string) => void;
    const soz = new Promise<void>((c, r) => {
      coz = c;
      reddet = r;
    });
    const girisim = {
      url,
      soz,
      coz: () => {
        clearTimeout(girisim.zaman);
        if (this.bekleyenBaglanti === girisim) this.bekleyenBaglanti = null;
        coz();
      },
      reddet: (e: string) => {
        clearTimeout(girisim.zaman);
        if (this.bekleyenBaglanti === girisim) this.bekleyenBaglanti = null;
        reddet(e);
      },
      zaman: setTimeout(() => {
        // A socket that never greets is dropped so the next try starts clean;
        // a greeting already on its way from it no longer counts.
        this.soketiBirak();
        girisim.reddet('Yakalama motoru yanıt vermedi');
      }, 5000),
    };
    this.bekleyenBaglanti = girisim;
    isci.postMessage({ t: 'iste', istek: this.isteyenler() });
    isci.postMessage({ t: 'baglan', url });
    this.gecerliSoket = ++this.soketSayaci;
    return soz;
  }

  private soketiBirak(): void {
    this.gecerliSoket = null;
    this.isci?.postMessage({ t: 'kapat' });
  }

  private isciMesaji(m: IsciCiktisi): void {
    // What a socket given up said after it was let go (the worker's messages may
    // still be on their way) is not about the current one.
    if ('no' in m && m.no !== undefined && m.no !== this.gecerliSoket) return;
    switch (m.t) {
      case 'metin':
        this.metinGeldi(m.veri);
        break;
      case 'kapandi':
        this.baglantiKoptu();
        break;
      case 'hata':
        this.bekleyenBaglanti?.reddet('Yakalama motoruna bağlanılamadı');
        break;
      case 'mik':
        this.mikDinleyicileri.forEach((f) => f(m.ornek));
        break;
      case 'sistem':
        this.sistemDinleyicileri.forEach((f) => f(m.ornek));
        break;
      case 'ham':
        this.hamDinleyicileri.forEach((f) => f({ kanal: m.kanal, hiz: m.hiz, ornek: m.ornek }));
        break;
      case 'kare':
        if (this.kareDinleyicileri.size === 0) m.bmp.close();
        else this.kareDinleyicileri.forEach((f) => f(m.bmp));
        break;
      case 'kucuk':
        this.kucukDinleyicileri.forEach((f) => f(m.pid, m.jpeg));
        break;
      case 'ikili_bos': {
        const b = this.dilimBekleyen;
        this.dilimBekleyen = null;
        b?.(m.tamam);
        break;
      }
      case 'olcum': {
        const b = this.olcumBekleyen;
        this.olcumBekleyen = null;
        b?.({ kare: m.kare, atilan: m.atilan });
        break;
      }
      case 'acik':
        break;
    }
  }

  private metinGeldi(veri: string): void {
    let y: Gelen;
    try {
      y = JSON.parse(veri) as Gelen;
    } catch {
      return;
    }
    if (!y || typeof y !== 'object' || typeof y.type !== 'string') return;
    if (y.type === 'ready') {
      this.hazir(y);
      return;
    }
    // The engine answers every command once, in the order it got them.
    const bas = this.sira.shift();
    if (y.type === 'error') console.error('>>> Yakalama motoru hatasi:', y.message);
    if (!bas || bas.bitti || bas.tipler === null) return;
    bas.bitti = true;
    clearTimeout(bas.zaman);
    if (bas.tipler.includes(y.type)) bas.coz!(y);
    else if (y.type === 'error') bas.reddet!(typeof y.message === 'string' ? y.message : 'Motor hatasi');
    else bas.reddet!('Beklenmeyen motor yaniti: ' + y.type);
  }

  private hazir(y: Gelen): void {
    if (this.bagliMi) return;
    this.bagliMi = true;
    this.sira = [];
    console.log('>>> Yakalama motoru hazir (' + y.sampleRate + ' Hz, ' + y.channels + ' kanal)');
    this.bekleyenBaglanti?.coz();
    if (this.aktifYakalama) this.send(yakalamaKomutu(this.aktifYakalama, this.depo));
    this.baglantiDinleyicileri.forEach((f) => f(true));
  }

  // Told when the link comes up and when it is lost (the engine gone, its socket
  // closed); not when the page closes it itself.
  onBaglanti(f: (bagli: boolean) => void): () => void {
    this.baglantiDinleyicileri.add(f);
    return () => void this.baglantiDinleyicileri.delete(f);
  }

  private baglantiKoptu(): void {
    const bagliydi = this.bagliMi;
    this.bagliMi = false;
    // Replies of the old connection will never come; their waiters time out.
    this.sira = [];
    const b = this.dilimBekleyen;
    this.dilimBekleyen = null;
    b?.(false);
    this.bekleyenBaglanti?.reddet('Yakalama motoruna bağlanılamadı');
    if (this.aktifYakalama && !this.kapaniyor && this.yenidenZamanlayici === null) {
      this.yenidenZamanlayici = setTimeout(() => {
        this.yenidenZamanlayici = null;
        if (this.kapaniyor || this.bagliMi) return;
        this.connect(this.port, this.jeton).catch((e) => console.warn('>>> Yakalama motoruna yeniden baglanilamadi:', e));
      }, 1500);
    }
    if (bagliydi) this.baglantiDinleyicileri.forEach((f) => f(false));
  }

  private yaz(k: Komut): void {
    this.isciAl().postMessage({ t: 'metin', veri: JSON.stringify(k) });
  }

  // Sends a command and waits for its reply: one of the types the command map gives
  // for it; the reader's refusal rejects with its message.
  request<K extends KomutAdi>(komut: Komut<K>, ms = 4000): Promise<KomutYaniti<K>> {
    if (!this.bagliMi) return Promise.reject('Ses motoru bagli degil');
    const tipler: readonly string[] = KOMUT_YANITLARI[komut.type as K] ?? [];
    return new Promise<KomutYaniti<K>>((coz, reddet) => {
      const s: SiradakiYanit = { tipler, coz: coz as (y: Gelen) => void, reddet, bitti: false };
      s.zaman = setTimeout(() => {
        if (s.bitti) return;
        // Its place in the order stays, so the late reply is still read and dropped.
        s.bitti = true;
        reddet('Motor yanit vermedi: ' + komut.type);
      }, ms);
      this.sira.push(s);
      this.yaz(komut);
    });
  }

  // The same by name and arguments.
  istek<K extends KomutAdi>(ad: K, arg: KomutArgumanlari[K], ms?: number): Promise<KomutYaniti<K>> {
    return this.request(komutYap(ad, arg), ms);
  }

  send(komut: Komut): void {
    if (!this.bagliMi) return;
    this.sira.push({ tipler: null, bitti: false });
    this.yaz(komut);
  }

  startCapture(s: YakalamaSecenekleri): void {
    this.aktifYakalama = s;
    this.send(yakalamaKomutu(s, this.depo));
  }

  stopCapture(): void {
    this.aktifYakalama = null;
    if (this.yenidenZamanlayici !== null) {
      clearTimeout(this.yenidenZamanlayici);
      this.yenidenZamanlayici = null;
    }
    this.send({ type: 'stop_capture' });
  }

  requestThumbnails(pids: number[], maxHeight = 180): void {
    if (pids.length === 0) return;
    this.send({ type: 'thumbnails', pids, max_height: maxHeight });
  }

  private abone<T>(kume: Set<T>, f: T): () => void {
    kume.add(f);
    this.istekGuncelle();
    return () => {
      kume.delete(f);
      this.istekGuncelle();
    };
  }

  onAudio(f: (o: Float32Array) => void): () => void {
    return this.abone(this.sistemDinleyicileri, f);
  }
  onMicAudio(f: (o: Float32Array) => void): () => void {
    return this.abone(this.mikDinleyicileri, f);
  }
  onHamAudio(f: (s: HamSes) => void): () => void {
    return this.abone(this.hamDinleyicileri, f);
  }
  onVideoFrame(f: (b: ImageBitmap) => void): () => void {
    return this.abone(this.kareDinleyicileri, f);
  }
  onThumbnail(f: (pid: number, jpeg: ArrayBuffer) => void): () => void {
    this.kucukDinleyicileri.add(f);
    return () => void this.kucukDinleyicileri.delete(f);
  }

  // Hands a message port to the worker: "mik"/"sistem" receive frames, "geri" sends audio to the engine.
  sesPortuBagla(tur: 'mik' | 'sistem' | 'geri', port: MessagePort | SesPortu): () => void {
    const id = ++this.portSayaci;
    this.isciAl().postMessage({ t: 'port', id, tur, port: port as SesPortu }, [port as unknown as Transferable]);
    return () => this.isci?.postMessage({ t: 'port_birak', id });
  }

  sendPlaybackAudio(ornek: Float32Array): void {
    if (!this.bagliMi) return;
    const kopya = ornek.slice();
    this.isciAl().postMessage({ t: 'geri', ornek: kopya }, [kopya.buffer]);
  }

  // Frames shown and dropped by the worker since the last call.
  kareOlcumu(): Promise<{ kare: number; atilan: number }> {
    return new Promise((coz) => {
      this.olcumBekleyen = coz;
      this.isciAl().postMessage({ t: 'olcum' });
    });
  }

  listAudioBackends() {
    return this.istek('audio_backends', {});
  }
  listAudioDevices(backend: SesArkasi = VARSAYILAN_ARKA) {
    return this.istek('audio_devices', { backend });
  }
  listMonitors() {
    return this.istek('monitors', {});
  }
  // Answered by monitor_started, or by monitor_error with the reason.
  startMonitor(ayar: MonitorAyari) {
    return this.istek('start_monitor', ayar, 12000);
  }
  stopMonitor() {
    return this.istek('stop_monitor', {});
  }
  monitorStats() {
    return this.istek('monitor_stats', {});
  }
  async setMonitorGain(gain: number): Promise<boolean> {
    const y = await this.istek('monitor_gain', { gain });
    return y.applied === true;
  }
  setGurultu(acik: boolean) {
    return this.istek('gurultu', { acik });
  }

  private dilimBitti(): Promise<boolean> {
    return new Promise((coz) => {
      this.dilimBekleyen = coz;
      this.isciAl().postMessage({ t: 'ikili_son' });
    });
  }

  async karaokeYukle(dosya: Blob & { name?: string }, ilerleme?: (oran: number) => void): Promise<unknown> {
    const bas = await this.istek('karaoke_yukle_bas', { ad: dosya.name ?? '', boy: dosya.size });
    if (bas.hata) throw bas.hata;
    let gonderilen = 0;
    for (let konum = 0; konum < dosya.size; konum += YUKLEME_DILIMI) {
      if (!this.bagliMi) throw 'Ses motoru bağlı değil';
      const dilim = new Uint8Array(await dosya.slice(konum, konum + YUKLEME_DILIMI).arrayBuffer());
      const isci = this.isciAl();
      for (const parca of dilimParcalari(konum, dilim)) isci.postMessage({ t: 'ikili', veri: parca }, [parca]);
      if (!(await this.dilimBitti())) throw 'Ses motoruyla bağlantı koptu';
      gonderilen += dilim.byteLength;
      ilerleme?.(Math.min(1, gonderilen / dosya.size));
    }
    const son = await this.istek('karaoke_yukle_bitti', {}, 15000);
    if (son.hata) throw son.hata;
    return son.durum;
  }

  async gecikmeOlc(): Promise<{ sonuc: unknown; hesaplananMs: number | null } | null> {
    const b = await this.istek('gecikme_olc', {});
    if (b.basladi === false) return null;
    for (let i = 0; i < 50; i++) {
      await bekle(200);
      const d = await this.istek('gecikme_olc_durum', {});
      const sonuc = d.sonuc as { durum?: unknown; hesaplanan_ms?: unknown } | undefined;
      if (sonuc && sonuc.durum !== 'suruyor') {
        const ms = typeof sonuc.hesaplanan_ms === 'number' && sonuc.hesaplanan_ms > 0 ? sonuc.hesaplanan_ms : null;
        return { sonuc, hesaplananMs: ms };
      }
    }
    return null;
  }

  async dinlemeYoklamasi(giris: string, cikis: string): Promise<unknown> {
    const b = await this.istek('dinleme_yoklama', { giris, cikis });
    if (b.basladi === false) return null;
    for (let i = 0; i < 120; i++) {
      await bekle(250);
      const d = await this.istek('dinleme_yoklama_durum', {});
      const sonuc = d.sonuc as { suruyor?: unknown } | undefined;
      if (sonuc && sonuc.suruyor === false) return sonuc;
    }
    return null;
  }

  close(): void {
    this.kapaniyor = true;
    if (this.aktifYakalama) this.stopCapture();
    if (this.yenidenZamanlayici !== null) {
      clearTimeout(this.yenidenZamanlayici);
      this.yenidenZamanlayici = null;
    }
    this.soketiBirak();
    this.bekleyenBaglanti?.reddet('Yakalama motoruna bağlanılamadı');
    this.bagliMi = false;
    this.sira = [];
  }
}

export interface MotorBilgisi {
  port: number;
  running: boolean;
  jeton?: string | null;
}

export interface BaglanmaOrtami {
  istemci: MotorIstemcisi;
  kabuk: (komut: string) => Promise<unknown>;
  bekle: (ms: number) => Promise<void>;
}

// Finds the engine through the shell, restarting it when it is not running.
export async function connectCaptureEngine(o: BaglanmaOrtami): Promise<void> {
  const bilgi = (await o.kabuk('get_capture_engine_info')) as MotorBilgisi;
  const port = typeof bilgi?.port === 'number' ? bilgi.port : MOTOR_PORTU;
  const jeton = typeof bilgi?.jeton === 'string' ? bilgi.jeton : null;
  if (bilgi?.running) {
    await o.istemci.connect(port, jeton);
    return;
  }
  console.log('>>> Yakalama motoru calismiyor, yeniden baslatiliyor...');
  try {
    await o.kabuk('restart_capture_engine');
  } catch (e) {
    console.warn('>>> [motor] yeniden baslatma istenemedi:', e);
  }
  let son: unknown = null;
  for (let i = 0; i < 10; i++) {
    await o.bekle(300);
    try {
      await o.istemci.connect(port, jeton);
      return;
    } catch (e) {
      son = e;
    }
  }
  throw son;
}

// The stored monitor volume as a gain: 0 unless monitoring is enabled.
export function savedMonitorGain(depo: Pick<AyarDeposu, 'oku'> = yerelDepo): number {
  try {
    const ham = depo.oku('quvana_monitor_settings');
    if (!ham) return 0;
    const v = JSON.parse(ham) as { enabled?: unknown; volume?: unknown };
    if (!v || v.enabled !== true) return 0;
    const ses = typeof v.volume === 'number' && Number.isFinite(v.volume) ? v.volume : 1;
    return Math.min(4, Math.max(0, ses));
  } catch {
    return 0;
  }
}
