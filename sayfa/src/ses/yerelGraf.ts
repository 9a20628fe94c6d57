// One room's Web Audio graph: the user's sound (browser microphone, the engine's capture or
// the plug-in's audio) shaped and offered to the peers, and the peers mixed into one hidden
// output element. In engine mode the engine plays the peers' mix and runs the effects.
import { EFEKT_OLAYI, efektleriOku } from './efektZinciri';
import { uygulama } from '../uygulama';
import { eklentiKoprusu } from './eklentiKoprusu';
import type { EsCikisi } from './esKarisimi';
import { baytSeviyesi, enGucluTini, ornekler } from './analizOku';
import { arkaOku } from './monitor';
import { createEngineRingNode, createEngineReturnNode, pcmHalkasi, type HalkaDurumu, type MotorDugumu } from './motorHalka';
import { esikDogrusal, type DelayReverb, type GecikmeAyari, type YankiAyari } from './sesEfektleri';
import { applyGainToLevels, kirpildiMi, measureLevels, type Seviye } from './seviye';
import { UzakEsler } from './uzakEsler';
import {
  KAYNAK_DEGISTI_OLAYI,
  hataMetni,
  kes,
  type GrafDurumu,
  type GrafOrtami,
  type GrafSecenekleri,
  type KapiAyari,
  type YakalamaAyari,
} from './yerelGrafTurleri';
import {
  dinamikMesaji,
  eqFiltreleri,
  kanalBaglari,
  monitorKazanclari,
  natifKompresor,
  type GrafKipi,
  type KanalKipi,
  type MonitorAyari,
} from './yerelGrafKurallari';
import { mikrofonAc } from './yerelYakalama';
import { zincirKur } from './yerelZincir';

export type { GrafKipi, KanalKipi, MonitorAyari } from './yerelGrafKurallari';
export {
  ANA_CIKIS_OGESI,
  UZAK_OGE_ONEKI,
  KAYNAK_DEGISTI_OLAYI,
  type GrafDurumu,
  type GrafOrtami,
  type GrafSecenekleri,
  type KapiAyari,
  type PcmKaynagi,
  type YakalamaAyari,
} from './yerelGrafTurleri';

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
  private readonly esler = new UzakEsler(() => ({ ctx: this.ctx, hedef: this.anaKarisim, sagir: this.sagir }));
  readonly uzaklar = this.esler.uzaklar;
  readonly kayitliKarisimlar = this.esler.kayitliKarisimlar;
  readonly udpEsleri = this.esler.udpEsleri;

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
    const z = await zincirKur(ctx, this.mikKazanci);
    this.eq = z.eq;
    this.kapi = z.kapi;
    this.dinamik = z.dinamik;
    this.natif = z.natif;
    this.mikKazanc = z.mikKazanc;
    this.ayirici = z.ayirici;
    this.birlestirici = z.birlestirici;
    this.birim = z.birim;
    this.monitorKazanc = z.monitorKazanc;
    this.islakMonitor = z.islakMonitor;
    this.anaKarisim = z.anaKarisim;
    this.anaHedef = z.anaHedef;
    this.gidenHedef = z.gidenHedef;
    this.gidenToplam = z.gidenToplam;
    this.dawHedef = z.dawHedef;
    this.yerelAnaliz = z.yerelAnaliz;
    this.yerelKirpma = z.yerelKirpma;
    this.anaOge = z.anaOge;
    this.kanalEsle();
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
    const akis = await mikrofonAc(this.yakalama, (a) => this.depo.oku(a));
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

  localLevel(): number {
    return this.sessiz || !this.yerelAnaliz ? 0 : baytSeviyesi(this.yerelAnaliz);
  }

  peerLevels(): Record<string, number> {
    const o: Record<string, number> = {};
    for (const [id, u] of this.uzaklar) o[id] = this.sagir ? 0 : baytSeviyesi(u.analiz);
    return o;
  }

  localClip(): boolean {
    return !this.sessiz && this.yerelKirpma !== null && kirpildiMi(ornekler(this.yerelKirpma));
  }

  peerClips(): string[] {
    if (this.sagir) return [];
    return [...this.uzaklar].filter(([, u]) => u.kirpma && kirpildiMi(ornekler(u.kirpma))).map(([id]) => id);
  }

  olcumler(): Record<string, Seviye> {
    const o: Record<string, Seviye> = {};
    if (!this.sessiz && this.yerelKirpma) o.ben = measureLevels(ornekler(this.yerelKirpma));
    for (const [id, u] of this.uzaklar) {
      if (u.udp || !u.kirpma) continue;
      o[id] = applyGainToLevels(measureLevels(ornekler(u.kirpma)), u.karisim.kazanc);
    }
    return o;
  }

  tini(): number | null {
    const adaylar: AnalyserNode[] = [];
    if (!this.sessiz && this.yerelKirpma) adaylar.push(this.yerelKirpma);
    if (!this.sagir) for (const u of this.uzaklar.values()) if (u.kirpma && u.karisim.kazanc > 0 && !u.udp) adaylar.push(u.kirpma);
    return this.ctx ? enGucluTini(adaylar, this.ctx.sampleRate) : null;
  }

  // ---------------------------------------------------------------- remote peers

  attachRemote(id: string, akis: MediaStream): void {
    this.esler.bagla(id, akis);
  }

  detachRemote(id: string): void {
    this.esler.coz(id);
  }

  setPeerKarisim(id: string, karisim: EsCikisi): void {
    this.esler.karisimAyarla(id, karisim);
  }

  setUdpPeers(idler: Iterable<string>): void {
    this.esler.udpAyarla(idler);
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