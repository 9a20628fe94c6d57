// One room's Web Audio graph: the user's sound (browser microphone, the engine's capture or
// the plug-in's audio) shaped and offered to the peers, and the peers mixed into one hidden
// output element. In engine mode the engine plays the peers' mix and runs the effects.
import { EFEKT_OLAYI, efektleriOku } from './efektZinciri';
import type { MotorIstemcisi } from '../motor/istemci';
import type { AyarDeposu } from '../ortak/depo';
import { uygulama } from '../uygulama';
import { eklentiKoprusu } from './eklentiKoprusu';
import type { EsCikisi } from './esKarisimi';
import { arkaOku } from './monitor';
import { createEngineRingNode, createEngineReturnNode, pcmHalkasi, type HalkaDurumu, type MotorDugumu } from './motorHalka';
import { readAgc } from './opus';
import {
  DelayReverbUnit,
  WalkieTalkiePath,
  dinamikDugumu,
  esikDogrusal,
  kapiDugumu,
  playWalkieTalkieClick,
  type DelayReverb,
  type GecikmeAyari,
  type TelsizYolu,
  type YankiAyari,
} from './sesEfektleri';
import {
  applyGainToLevels,
  byteLevel,
  kirpildiMi,
  measureLevels,
  parlakKesim,
  spectralCentroid,
  type Seviye,
} from './seviye';
import {
  dinamikMesaji,
  eqFiltreleri,
  esKazanclari,
  kanalBaglari,
  monitorKazanclari,
  natifKompresor,
  type GrafKipi,
  type KanalKipi,
  type MonitorAyari,
} from './yerelGrafKurallari';

export type { GrafKipi, KanalKipi, MonitorAyari } from './yerelGrafKurallari';

export const ANA_CIKIS_OGESI = 'quvana_master_output_audio';
export const UZAK_OGE_ONEKI = 'quvana_remote_audio_';
export const KAYNAK_DEGISTI_OLAYI = 'quvana-audio-source-changed';

export interface YakalamaAyari {
  deviceId: string;
  echoCancellation: boolean;
  noiseSuppression: boolean;
}

export interface KapiAyari {
  enabled?: boolean;
  threshold?: number;
  reduction?: number;
}

export interface GrafSecenekleri {
  mode?: GrafKipi;
  channelMode?: KanalKipi;
  capture?: Partial<YakalamaAyari>;
  monitor?: Partial<MonitorAyari>;
  micGain?: number;
  compressor?: boolean;
  muted?: boolean;
  outputDeviceId?: string;
}

// The plug-in host bridge's PCM blocks (rate, interleaved stereo samples).
export interface PcmKaynagi {
  pcmAc(dinleyici: (hiz: number, ornekler: Float32Array) => void): () => void;
}

export interface GrafOrtami {
  motor?: Pick<MotorIstemcisi, 'sesPortuBagla'>;
  depo?: AyarDeposu;
  eklenti?: PcmKaynagi;
}

export interface GrafDurumu {
  mode: GrafKipi;
  running: boolean;
  sourceChannels: number;
  error: string | null;
  deviceLabel: string;
}

interface Uzak {
  akis: MediaStream;
  kaynak: MediaStreamAudioSourceNode;
  kazanc: GainNode;
  alcak: BiquadFilterNode;
  denge: StereoPannerNode;
  analiz: AnalyserNode;
  kirpma: AnalyserNode | null;
  oge: HTMLAudioElement;
  karisim: EsCikisi;
  udp: boolean;
  telsiz: TelsizYolu | null;
}

const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

function kes(d: AudioNode | null | undefined): void {
  try {
    d?.disconnect();
  } catch {
    // already detached
  }
}

export class LocalAudioGraph {
  ctx: AudioContext | null = null;
  hazir = false;
  atildi = false;
  mod: GrafKipi = 'standard';
  kanalKipi: KanalKipi = 'stereo';
  kaynakKanal = 2;
  yakalama: YakalamaAyari = { deviceId: 'default', echoCancellation: true, noiseSuppression: false };
  sessiz = false;
  sagir = false;
  mikKazanci = 1;
  kompresor = false;
  monitor: MonitorAyari = { enabled: false, volume: 1 };
  yakalamaIzni = false;
  sonHata: string | null = null;
  cihazEtiketi = '';
  halkaDurumu: HalkaDurumu | null = null;
  readonly uzaklar = new Map<string, Uzak>();
  readonly kayitliKarisimlar = new Map<string, EsCikisi>();
  readonly udpEsleri = new Set<string>();

  private basladi = false;
  private kaynakNo = 0;
  private calmaNo = 0;
  private sonGecikme: GecikmeAyari = {};
  private sonYanki: YankiAyari = {};
  private sonKapi: KapiAyari = {};
  private readonly ortam: GrafOrtami;

  // nodes
  private eq: BiquadFilterNode[] = [];
  private kapi: AudioWorkletNode | null = null;
  private dinamik: AudioWorkletNode | null = null;
  private natif: DynamicsCompressorNode | null = null;
  private mikKazanc: GainNode | null = null;
  private ayirici: ChannelSplitterNode | null = null;
  private birlestirici: ChannelMergerNode | null = null;
  private birim: DelayReverb | null = null;
  private kuru: GainNode | null = null;
  private monitorKazanc: GainNode | null = null;
  private islakMonitor: GainNode | null = null;
  private anaKarisim: GainNode | null = null;
  private anaHedef: MediaStreamAudioDestinationNode | null = null;
  private gidenHedef: MediaStreamAudioDestinationNode | null = null;
  private gidenToplam: GainNode | null = null;
  private dawHedef: MediaStreamAudioDestinationNode | null = null;
  private yerelAnaliz: AnalyserNode | null = null;
  private yerelKirpma: AnalyserNode | null = null;
  private metronomYolu: GainNode | null = null;
  private anaOge: HTMLAudioElement | null = null;
  private motorCalma: MotorDugumu | null = null;
  private kaynakDugumu: AudioNode | null = null;
  private yakalamaAkisi: MediaStream | null = null;
  private kaynakBirak: (() => void) | null = null;

  constructor(ortam: GrafOrtami = {}) {
    this.ortam = ortam;
  }

  private get motor() {
    return this.ortam.motor ?? uygulama().motor;
  }
  private get depo() {
    return this.ortam.depo ?? uygulama().depo;
  }

  // ---------------------------------------------------------------- start and chain

  async start(o: GrafSecenekleri = {}): Promise<void> {
    if (this.basladi || this.atildi) return;
    this.basladi = true;
    this.mod = o.mode ?? 'standard';
    this.kanalKipi = o.channelMode ?? 'stereo';
    this.yakalama = { ...this.yakalama, ...o.capture };
    this.monitor = { ...this.monitor, ...o.monitor };
    this.mikKazanci = o.micGain ?? 1;
    this.kompresor = o.compressor ?? false;
    this.sessiz = o.muted ?? false;
    window.addEventListener(KAYNAK_DEGISTI_OLAYI, this.efektleriUygula);
    window.addEventListener(EFEKT_OLAYI, this.parametreleriUygula);
    const ctx = new AudioContext({ latencyHint: 'interactive' });
    this.ctx = ctx;
    await this.zincirKur(ctx);
    if (this.atildi) return;
    // on the context and on the master element, which the chain has just made
    if (o.outputDeviceId) this.cikisAyarla(o.outputDeviceId, true);
    this.hazir = true;
    if (this.mod === 'engine') {
      void this.motorCalmaBaslat();
      if (this.anaOge) this.anaOge.muted = true;
    }
    this.metronomYonlendir();
    try {
      await this.kaynakEdin();
    } catch (e) {
      this.sonHata = hataMetni(e);
      console.warn('>>> [ses] ilk yakalama basarisiz:', e);
    }
  }

  private async zincirKur(ctx: AudioContext): Promise<void> {
    const iki = <T extends AudioNode>(d: T): T => {
      d.channelCount = 2;
      d.channelCountMode = 'explicit';
      d.channelInterpretation = 'speakers';
      return d;
    };
    try {
      this.kapi = iki(await kapiDugumu(ctx));
    } catch (e) {
      console.warn('>>> [ses] gurultu kapisi yuklenemedi, kapisiz devam:', e);
    }
    try {
      this.dinamik = iki(await dinamikDugumu(ctx));
    } catch (e) {
      console.warn('>>> [ses] kompresor/limiter yuklenemedi, eski kompresorle devam:', e);
    }
    this.eq = (['peaking', 'lowshelf', 'peaking', 'highshelf'] as BiquadFilterType[]).map((tur) => {
      const f = iki(ctx.createBiquadFilter());
      f.type = tur;
      f.gain.value = 0;
      return f;
    });
    const natif = ctx.createDynamicsCompressor();
    natif.knee.value = 30;
    natif.attack.value = 0.003;
    natif.release.value = 0.25;
    this.natif = natif;
    const kazanc = (v: number) => {
      const g = ctx.createGain();
      g.gain.value = v;
      return g;
    };
    this.mikKazanc = kazanc(this.mikKazanci);
    this.ayirici = ctx.createChannelSplitter(2);
    this.birlestirici = ctx.createChannelMerger(2);

    let son: AudioNode = this.eq[0];
    for (const f of this.eq.slice(1)) son = son.connect(f);
    if (this.kapi) son = son.connect(this.kapi);
    son = son.connect(this.dinamik ?? natif);
    son.connect(this.mikKazanc).connect(this.ayirici);
    this.dawHedef = ctx.createMediaStreamDestination();
    this.mikKazanc.connect(this.dawHedef);
    this.kanalEsle();

    this.kuru = kazanc(1);
    this.gidenHedef = ctx.createMediaStreamDestination();
    this.gidenToplam = kazanc(1);
    this.birlestirici.connect(this.kuru).connect(this.gidenHedef);
    this.birim = DelayReverbUnit(ctx, this.birlestirici);
    this.monitorKazanc = kazanc(0);
    this.islakMonitor = kazanc(0);
    this.anaKarisim = kazanc(1);
    for (const d of [this.kuru, this.birim.gecikmeCikisi, this.birim.yankiCikisi]) {
      d.connect(this.gidenToplam);
      d.connect(this.monitorKazanc);
    }
    this.birim.gecikmeCikisi.connect(this.gidenHedef);
    this.birim.yankiCikisi.connect(this.gidenHedef);
    this.birim.gecikmeCikisi.connect(this.islakMonitor);
    this.birim.yankiCikisi.connect(this.islakMonitor);
    this.monitorKazanc.connect(this.anaKarisim);
    this.islakMonitor.connect(this.anaKarisim);
    this.anaHedef = ctx.createMediaStreamDestination();
    this.anaKarisim.connect(this.anaHedef);
    let oge = document.getElementById(ANA_CIKIS_OGESI) as HTMLAudioElement | null;
    if (!oge) {
      oge = document.createElement('audio');
      oge.id = ANA_CIKIS_OGESI;
      oge.autoplay = true;
      oge.hidden = true;
      document.body.appendChild(oge);
    }
    oge.muted = false;
    oge.volume = 1;
    oge.srcObject = this.anaHedef.stream;
    void oge.play?.()?.catch?.(() => undefined);
    this.anaOge = oge;

    this.yerelAnaliz = ctx.createAnalyser();
    this.yerelAnaliz.fftSize = 64;
    this.birlestirici.connect(this.yerelAnaliz);
    try {
      this.yerelKirpma = ctx.createAnalyser();
      this.yerelKirpma.fftSize = 4096;
      this.birlestirici.connect(this.yerelKirpma);
    } catch (e) {
      this.yerelKirpma = null;
      console.warn('>>> [ses] kirpilma olceri kurulamadi:', e);
    }
    this.setMuted(this.sessiz);
    this.efektleriUygula();
  }

  get chainHead(): AudioNode | null {
    return this.eq[0] ?? this.kapi ?? this.dinamik ?? this.natif ?? this.ayirici;
  }

  private kanalEsle(): void {
    if (!this.ayirici || !this.birlestirici) return;
    kes(this.ayirici);
    for (const [c, g] of kanalBaglari(this.kanalKipi, this.kaynakKanal)) this.ayirici.connect(this.birlestirici, c, g);
  }

  // ---------------------------------------------------------------- effects

  readonly parametreleriUygula = (): void => {
    const ctx = this.ctx;
    if (!ctx || this.eq.length === 0) return;
    const set = efektleriOku(this.depo);
    const t = ctx.currentTime;
    eqFiltreleri(set, this.mod, ctx.sampleRate).forEach((a, i) => {
      const f = this.eq[i];
      f.type = a.tur;
      if (a.frekans !== undefined) f.frequency.setValueAtTime(a.frekans, t);
      if (a.q !== undefined) f.Q.setValueAtTime(a.q, t);
      f.gain.setValueAtTime(a.kazanc, t);
    });
    this.dinamik?.port.postMessage(dinamikMesaji(set, this.kompresor, this.mod));
    if (this.natif) {
      const n = natifKompresor(this.kompresor, this.mod, this.dinamik !== null);
      this.natif.threshold.setValueAtTime(n.esik, t);
      this.natif.ratio.setValueAtTime(n.oran, t);
    }
  };

  readonly efektleriUygula = (): void => {
    this.parametreleriUygula();
    this.kapiUygula();
    this.birimUygula();
    this.monitorUygula();
  };

  private kapiUygula(): void {
    const p = this.kapi?.parameters;
    if (!p) return;
    const a = this.sonKapi;
    p.get('enabled')!.value = a.enabled && this.mod !== 'engine' ? 1 : 0;
    if (typeof a.threshold === 'number') p.get('threshold')!.value = esikDogrusal(a.threshold);
    p.get('reduction')!.value = a.reduction ?? 0.8;
  }

  private birimUygula(): void {
    const motorda = this.mod === 'engine';
    this.birim?.gecikmeAyarla(motorda ? { ...this.sonGecikme, enabled: false } : this.sonGecikme);
    this.birim?.yankiAyarla(motorda ? { ...this.sonYanki, enabled: false } : this.sonYanki);
  }

  private monitorUygula(): void {
    const ctx = this.ctx;
    if (!ctx || !this.monitorKazanc || !this.islakMonitor) return;
    const [m, islak] = monitorKazanclari(this.mod, this.monitor, arkaOku(this.depo));
    this.monitorKazanc.gain.setTargetAtTime(m, ctx.currentTime, 0.01);
    this.islakMonitor.gain.setTargetAtTime(islak, ctx.currentTime, 0.01);
  }

  setDelay(a: GecikmeAyari): void {
    this.sonGecikme = { ...a };
    this.birimUygula();
  }

  setReverb(a: YankiAyari): void {
    this.sonYanki = { ...a };
    this.birimUygula();
  }

  setNoiseGate(a: KapiAyari): void {
    this.sonKapi = { ...a };
    this.kapiUygula();
  }

  setCompressor(acik: boolean): void {
    this.kompresor = acik;
    this.parametreleriUygula();
  }

  setMonitor(m: Partial<MonitorAyari>): void {
    this.monitor = { ...this.monitor, ...m };
    this.monitorUygula();
  }

  setMicGain(v: number): void {
    this.mikKazanci = v;
    if (this.ctx && this.mikKazanc) this.mikKazanc.gain.setTargetAtTime(v, this.ctx.currentTime, 0.01);
  }

  setMuted(sessiz: boolean): void {
    this.sessiz = sessiz;
    for (const t of this.gidenHedef?.stream.getAudioTracks() ?? []) t.enabled = !sessiz;
  }

  setDeafened(sagir: boolean): void {
    this.sagir = sagir;
  }

  setChannelMode(k: KanalKipi): void {
    this.kanalKipi = k;
    this.kanalEsle();
  }

  // ---------------------------------------------------------------- output

  private cikisAyarla(id: string, sessizce = false): void {
    const hedef = id === 'default' ? '' : id;
    const oge = this.anaOge as (HTMLAudioElement & { setSinkId?: (id: string) => Promise<void> }) | null;
    if (oge?.setSinkId) {
      oge.setSinkId(hedef).catch((e) => {
        if (!sessizce) console.warn('>>> [ses] cikis cihazi ayarlanamadi:', e);
      });
    }
    const ctx = this.ctx as (AudioContext & { setSinkId?: (id: string) => Promise<void> }) | null;
    ctx?.setSinkId?.(hedef).catch(() => undefined);
  }

  setOutputDevice(id: string): void {
    this.cikisAyarla(id);
  }

  async resume(): Promise<void> {
    await this.ctx?.resume();
  }

  // ---------------------------------------------------------------- engine playback

  private async motorCalmaBaslat(): Promise<void> {
    const ctx = this.ctx;
    if (!ctx || !this.anaKarisim || this.motorCalma) return;
    const no = ++this.calmaNo;
    try {
      const d = await createEngineReturnNode(ctx, this.motor);
      if (no !== this.calmaNo || this.mod !== 'engine' || this.atildi) {
        d.birak();
        return;
      }
      this.anaKarisim.connect(d.dugum);
      d.dugum.connect(ctx.destination);
      this.motorCalma = d;
      this.metronomYonlendir();
      console.log('>>> [ses] karsi tarafin sesi motora yonlendirildi.');
    } catch (e) {
      console.warn('>>> [ses] motora yonlendirme kurulamadi:', e);
    }
  }

  private motorCalmaDurdur(): void {
    this.calmaNo++;
    const d = this.motorCalma;
    this.motorCalma = null;
    if (!d) return;
    try {
      this.anaKarisim?.disconnect(d.dugum);
    } catch {
      // already unlinked
    }
    d.birak();
  }

  // ---------------------------------------------------------------- modes and sources

  async setMode(mod: GrafKipi): Promise<void> {
    if (this.mod === 'vst') {
      console.log('>>> [ses] VST modunda mod degistirilemez, istek yok sayildi.');
      return;
    }
    if (mod === this.mod) return;
    this.mod = mod;
    if (!this.hazir) return;
    if (mod === 'engine') {
      void this.motorCalmaBaslat();
      if (this.anaOge) this.anaOge.muted = true;
    } else {
      this.motorCalmaDurdur();
      if (this.anaOge) this.anaOge.muted = false;
    }
    this.metronomYonlendir();
    this.efektleriUygula();
    try {
      await this.kaynakEdin();
      console.log('>>> [ses] mod degisti: ' + mod);
    } catch (e) {
      this.sonHata = hataMetni(e);
      console.warn(`>>> [ses] "${mod}" moduna gecilemedi:`, e);
      throw e;
    }
  }

  async refresh(): Promise<void> {
    try {
      await this.kaynakEdin();
    } catch (e) {
      this.sonHata = hataMetni(e);
      throw e;
    }
    console.log(`>>> [ses] kaynak yenilendi (mod "${this.mod}").`);
  }

  async yakalamaIzniVer(izin: boolean): Promise<void> {
    this.yakalamaIzni = izin;
    if (this.hazir) await this.kaynakEdin();
  }

  releaseCapture(): void {
    this.kaynakNo++;
    this.kaynakBirak?.();
    this.kaynakBirak = null;
    kes(this.kaynakDugumu);
    this.kaynakDugumu = null;
    for (const t of this.yakalamaAkisi?.getTracks() ?? []) t.stop();
    this.yakalamaAkisi = null;
  }

  async setInputDevice(id: string): Promise<void> {
    this.yakalama = { ...this.yakalama, deviceId: id || 'default' };
    if (this.hazir && this.mod === 'standard') await this.kaynakEdin();
  }

  async setCaptureProcessing(eko: boolean, gurultu: boolean, zorla = false): Promise<void> {
    if (!zorla && eko === this.yakalama.echoCancellation && gurultu === this.yakalama.noiseSuppression) return;
    this.yakalama = { ...this.yakalama, echoCancellation: eko, noiseSuppression: gurultu };
    if (this.hazir && this.mod === 'standard') await this.kaynakEdin();
  }

  private async kaynakEdin(): Promise<void> {
    const ctx = this.ctx;
    const bas = this.chainHead;
    if (!ctx || !bas) throw new Error('Ses zinciri hazir degil');
    this.releaseCapture();
    const no = this.kaynakNo;
    const gecti = () => no !== this.kaynakNo || this.atildi;
    if (this.mod === 'vst') return this.eklentiKaynagi(ctx, bas);
    if (!this.yakalamaIzni) {
      this.cihazEtiketi = '';
      return;
    }
    if (this.mod === 'engine') {
      const h = await createEngineRingNode(ctx, 'mik', { hedefMs: 10, enAzMs: 5, enCokMs: 120 }, (d) => (this.halkaDurumu = d), this.motor);
      if (gecti()) return h.birak();
      h.dugum.connect(bas);
      this.kaynakDugumu = h.dugum;
      this.kaynakBirak = () => h.birak();
      this.kaynakKanal = 2;
      this.cihazEtiketi = 'Ses Motoru';
      this.sonHata = null;
      this.kanalEsle();
      console.log('>>> [ses] mikrofon motordan besleniyor.');
      return;
    }
    const akis = await this.mikrofonAc();
    if (gecti()) {
      for (const t of akis.getTracks()) t.stop();
      return;
    }
    const iz = akis.getAudioTracks()[0];
    const kanal = Number(iz?.getSettings().channelCount);
    this.yakalamaAkisi = akis;
    this.kaynakDugumu = ctx.createMediaStreamSource(akis);
    this.kaynakDugumu.connect(bas);
    this.kaynakKanal = kanal > 0 ? kanal : 2;
    this.cihazEtiketi = iz?.label ?? '';
    this.sonHata = null;
    this.kanalEsle();
    this.setMuted(this.sessiz);
    console.log(
      `>>> [ses] mikrofon acildi — ${this.cihazEtiketi || 'varsayilan'}, ${this.kaynakKanal} kanal, mod "${this.kanalKipi}", eko ${
        this.yakalama.echoCancellation ? 'acik' : 'kapali'
      }`,
    );
  }

  private async mikrofonAc(): Promise<MediaStream> {
    const y = this.yakalama;
    const istek = (cihaz: string | null): MediaStreamConstraints => ({
      audio: {
        ...(cihaz ? { deviceId: { exact: cihaz } } : {}),
        echoCancellation: y.echoCancellation,
        noiseSuppression: y.noiseSuppression,
        autoGainControl: readAgc((a) => this.depo.oku(a)),
        channelCount: 2,
        sampleRate: 48000,
      },
      video: false,
    });
    const secili = y.deviceId && y.deviceId !== 'default' ? y.deviceId : null;
    if (secili) {
      try {
        return await navigator.mediaDevices.getUserMedia(istek(secili));
      } catch (e) {
        console.warn('>>> [ses] secili cihaz acilamadi, varsayilana dusuluyor:', (e as { name?: string })?.name ?? e);
      }
    }
    return navigator.mediaDevices.getUserMedia(istek(null));
  }

  private eklentiKaynagi(ctx: AudioContext, bas: AudioNode): void {
    this.kaynakKanal = 2;
    this.cihazEtiketi = 'VST';
    this.kanalEsle();
    const eklenti = this.ortam.eklenti ?? eklentiKoprusu;
    this.kaynakBirak = pcmHalkasi(ctx, (f) => eklenti.pcmAc(f), { hedefMs: 25, enAzMs: 12, enCokMs: 150 }, (dugum, h) => {
      dugum.connect(bas);
      console.log('>>> [ses] VST sesi WebRTC\'ye de baglandi (' + h + ' Hz).');
    });
    console.log('>>> [ses] VST modu: ses eklentiden geliyor, mikrofon acilmadi.');
  }

  // ---------------------------------------------------------------- metronome

  private metronomYonlendir(): void {
    const ctx = this.ctx;
    if (!ctx || !this.metronomYolu) return;
    kes(this.metronomYolu);
    if (this.mod === 'engine' && this.motorCalma) this.metronomYolu.connect(this.motorCalma.dugum);
    else if (this.mod === 'standard') this.metronomYolu.connect(ctx.destination);
  }

  metronomGirisi(): { ctx: AudioContext; giris: AudioNode } | null {
    if (!this.ctx || this.mod === 'vst') return null;
    if (!this.metronomYolu) {
      this.metronomYolu = this.ctx.createGain();
      this.metronomYonlendir();
    }
    return { ctx: this.ctx, giris: this.metronomYolu };
  }

  webAkisSesi(): { ctx: AudioContext; giden: AudioNode; karisim: AudioNode } | null {
    if (!this.ctx || !this.gidenToplam || !this.anaKarisim) return null;
    return { ctx: this.ctx, giden: this.gidenToplam, karisim: this.anaKarisim };
  }

  // ---------------------------------------------------------------- readers

  get outgoingStream(): MediaStream | null {
    return this.gidenHedef?.stream ?? null;
  }
  get dawGirisAkisi(): MediaStream | null {
    return this.dawHedef?.stream ?? null;
  }
  get audibleStream(): MediaStream | null {
    return this.anaHedef?.stream ?? null;
  }
  get context(): AudioContext | null {
    return this.ctx;
  }
  get monitorLevel(): number {
    return this.monitorKazanc?.gain.value ?? 0;
  }
  get status(): GrafDurumu {
    return {
      mode: this.mod,
      running: this.hazir && this.kaynakDugumu !== null,
      sourceChannels: this.kaynakKanal,
      error: this.sonHata,
      deviceLabel: this.cihazEtiketi,
    };
  }

  tekYonGecikme(): { girisMs: number | null; cikisMs: number | null; hiz: number } {
    if (this.mod === 'engine') return { girisMs: null, cikisMs: null, hiz: 0 };
    const iz = this.yakalamaAkisi?.getAudioTracks()[0];
    const g = Number((iz?.getSettings() as { latency?: number } | undefined)?.latency);
    const ctx = this.ctx;
    const taban = ctx?.baseLatency ?? 0;
    const cikis = (ctx as (AudioContext & { outputLatency?: number }) | null)?.outputLatency ?? 0;
    const c = (taban || 0) + (cikis || 0);
    return { girisMs: g > 0 ? g * 1000 : null, cikisMs: c > 0 ? c * 1000 : null, hiz: ctx?.sampleRate ?? 0 };
  }

  // ---------------------------------------------------------------- meters

  private static baytSeviyesi(a: AnalyserNode): number {
    const v = new Uint8Array(a.frequencyBinCount);
    a.getByteFrequencyData(v);
    return byteLevel(v);
  }

  private static ornekler(a: AnalyserNode): Float32Array<ArrayBuffer> {
    const v = new Float32Array(a.fftSize);
    a.getFloatTimeDomainData(v);
    return v;
  }

  localLevel(): number {
    return this.sessiz || !this.yerelAnaliz ? 0 : LocalAudioGraph.baytSeviyesi(this.yerelAnaliz);
  }

  peerLevels(): Record<string, number> {
    const o: Record<string, number> = {};
    for (const [id, u] of this.uzaklar) o[id] = this.sagir ? 0 : LocalAudioGraph.baytSeviyesi(u.analiz);
    return o;
  }

  localClip(): boolean {
    return !this.sessiz && this.yerelKirpma !== null && kirpildiMi(LocalAudioGraph.ornekler(this.yerelKirpma));
  }

  peerClips(): string[] {
    if (this.sagir) return [];
    return [...this.uzaklar].filter(([, u]) => u.kirpma && kirpildiMi(LocalAudioGraph.ornekler(u.kirpma))).map(([id]) => id);
  }

  olcumler(): Record<string, Seviye> {
    const o: Record<string, Seviye> = {};
    if (!this.sessiz && this.yerelKirpma) o.ben = measureLevels(LocalAudioGraph.ornekler(this.yerelKirpma));
    for (const [id, u] of this.uzaklar) {
      if (u.udp || !u.kirpma) continue;
      o[id] = applyGainToLevels(measureLevels(LocalAudioGraph.ornekler(u.kirpma)), u.karisim.kazanc);
    }
    return o;
  }

  tini(): number | null {
    const adaylar: AnalyserNode[] = [];
    if (!this.sessiz && this.yerelKirpma) adaylar.push(this.yerelKirpma);
    if (!this.sagir) for (const u of this.uzaklar.values()) if (u.kirpma && u.karisim.kazanc > 0 && !u.udp) adaylar.push(u.kirpma);
    let en: AnalyserNode | null = null;
    let enRms = -50;
    for (const a of adaylar) {
      const r = measureLevels(LocalAudioGraph.ornekler(a)).rms;
      if (r > enRms) {
        enRms = r;
        en = a;
      }
    }
    if (!en || !this.ctx) return null;
    const s = new Float32Array(en.frequencyBinCount);
    en.getFloatFrequencyData(s);
    return spectralCentroid(s, this.ctx.sampleRate, en.fftSize);
  }

  // ---------------------------------------------------------------- remote peers

  attachRemote(id: string, akis: MediaStream): void {
    const ctx = this.ctx;
    if (!ctx || !this.anaKarisim) return;
    this.detachRemote(id);
    try {
      const oge = document.createElement('audio');
      oge.id = UZAK_OGE_ONEKI + id;
      oge.autoplay = true;
      oge.muted = true;
      oge.hidden = true;
      oge.srcObject = akis;
      document.body.appendChild(oge);
      void oge.play?.()?.catch?.(() => undefined);
      const kaynak = ctx.createMediaStreamSource(akis);
      const analiz = ctx.createAnalyser();
      analiz.fftSize = 64;
      kaynak.connect(analiz);
      const kazanc = ctx.createGain();
      const alcak = ctx.createBiquadFilter();
      alcak.type = 'lowpass';
      alcak.frequency.value = ctx.sampleRate / 2;
      alcak.Q.value = Math.SQRT1_2;
      const denge = ctx.createStereoPanner();
      kaynak.connect(kazanc).connect(alcak).connect(denge).connect(this.anaKarisim);
      let kirpma: AnalyserNode | null = null;
      try {
        kirpma = ctx.createAnalyser();
        kirpma.fftSize = 4096;
        kaynak.connect(kirpma);
      } catch (e) {
        kirpma = null;
        console.warn('>>> [ses] kirpilma olceri kurulamadi:', e);
      }
      const ilk: EsCikisi = { kazanc: this.sagir ? 0 : 1, denge: 0, parlak: 1, telsiz: false };
      const u: Uzak = { akis, kaynak, kazanc, alcak, denge, analiz, kirpma, oge, karisim: ilk, udp: this.udpEsleri.has(id), telsiz: null };
      this.uzaklar.set(id, u);
      this.karisimUygula(u, this.kayitliKarisimlar.get(id) ?? ilk);
    } catch (e) {
      console.warn('>>> [ses] uzak ses baglanamadi:', e);
    }
  }

  detachRemote(id: string): void {
    const u = this.uzaklar.get(id);
    if (!u) return;
    this.uzaklar.delete(id);
    u.telsiz?.birak();
    for (const d of [u.kaynak, u.kazanc, u.alcak, u.denge, u.analiz, u.kirpma]) kes(d);
    u.oge.srcObject = null;
    u.oge.remove();
  }

  setPeerKarisim(id: string, karisim: EsCikisi): void {
    this.kayitliKarisimlar.set(id, karisim);
    const u = this.uzaklar.get(id);
    if (u) this.karisimUygula(u, karisim);
  }

  setUdpPeers(idler: Iterable<string>): void {
    const yeni = new Set(idler);
    this.udpEsleri.clear();
    for (const id of yeni) this.udpEsleri.add(id);
    for (const [id, u] of this.uzaklar) {
      const udp = yeni.has(id);
      if (udp === u.udp) continue;
      u.udp = udp;
      this.kazancUygula(u);
    }
  }

  private karisimUygula(u: Uzak, k: EsCikisi): void {
    const ctx = this.ctx!;
    const onceki = u.karisim.telsiz;
    u.karisim = { ...k };
    if (k.telsiz && !u.telsiz) u.telsiz = WalkieTalkiePath(ctx, u.kaynak, this.anaKarisim!);
    if (k.telsiz !== onceki) playWalkieTalkieClick(ctx, this.anaKarisim!, k.telsiz);
    const t = ctx.currentTime;
    u.denge.pan.setTargetAtTime(k.denge, t, 0.03);
    u.alcak.frequency.setTargetAtTime(parlakKesim(k.parlak, ctx.sampleRate), t, 0.08);
    this.kazancUygula(u);
  }

  private kazancUygula(u: Uzak): void {
    const t = this.ctx!.currentTime;
    const [normal, telsiz] = esKazanclari(u.karisim.kazanc, u.karisim.telsiz, u.udp);
    u.kazanc.gain.setTargetAtTime(normal, t, 0.01);
    u.telsiz?.cikis.gain.setTargetAtTime(telsiz, t, 0.01);
  }

  // ---------------------------------------------------------------- end

  dispose(): void {
    if (this.atildi) return;
    this.atildi = true;
    this.hazir = false;
    window.removeEventListener(KAYNAK_DEGISTI_OLAYI, this.efektleriUygula);
    window.removeEventListener(EFEKT_OLAYI, this.parametreleriUygula);
    this.motorCalmaDurdur();
    this.releaseCapture();
    for (const id of [...this.uzaklar.keys()]) this.detachRemote(id);
    this.anaOge?.remove();
    this.anaOge = null;
    void this.ctx?.close().catch(() => undefined);
  }
}
