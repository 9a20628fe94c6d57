// The local graph's fixed chain, built once per context: EQ, gate, dynamics and mic gain into the
// channel mapper, then the dry and wet sends to the peers and the monitor into the master element.
import { DelayReverbUnit, dinamikDugumu, kapiDugumu, type DelayReverb } from './sesEfektleri';
import { ANA_CIKIS_OGESI } from './yerelGrafTurleri';

export interface YerelZincir {
  eq: BiquadFilterNode[];
  kapi: AudioWorkletNode | null;
  dinamik: AudioWorkletNode | null;
  natif: DynamicsCompressorNode;
  mikKazanc: GainNode;
  ayirici: ChannelSplitterNode;
  birlestirici: ChannelMergerNode;
  birim: DelayReverb;
  kuru: GainNode;
  monitorKazanc: GainNode;
  islakMonitor: GainNode;
  anaKarisim: GainNode;
  anaHedef: MediaStreamAudioDestinationNode;
  gidenHedef: MediaStreamAudioDestinationNode;
  gidenToplam: GainNode;
  dawHedef: MediaStreamAudioDestinationNode;
  yerelAnaliz: AnalyserNode;
  yerelKirpma: AnalyserNode | null;
  anaOge: HTMLAudioElement;
}

// The splitter is left unlinked: the caller maps its channels once it knows the source's width.
export async function zincirKur(ctx: AudioContext, mikKazanci: number): Promise<YerelZincir> {
  const z: Partial<YerelZincir> = { kapi: null, dinamik: null };
  const iki = <T extends AudioNode>(d: T): T => {
    d.channelCount = 2;
    d.channelCountMode = 'explicit';
    d.channelInterpretation = 'speakers';
    return d;
  };
  try {
    z.kapi = iki(await kapiDugumu(ctx));
  } catch (e) {
    console.warn('>>> [ses] gurultu kapisi yuklenemedi, kapisiz devam:', e);
  }
  try {
    z.dinamik = iki(await dinamikDugumu(ctx));
  } catch (e) {
    console.warn('>>> [ses] kompresor/limiter yuklenemedi, eski kompresorle devam:', e);
  }
  z.eq = (['peaking', 'lowshelf', 'peaking', 'highshelf'] as BiquadFilterType[]).map((tur) => {
    const f = iki(ctx.createBiquadFilter());
    f.type = tur;
    f.gain.value = 0;
    return f;
  });
  const natif = ctx.createDynamicsCompressor();
  natif.knee.value = 30;
  natif.attack.value = 0.003;
  natif.release.value = 0.25;
  z.natif = natif;
  const kazanc = (v: number) => {
    const g = ctx.createGain();
    g.gain.value = v;
    return g;
  };
  z.mikKazanc = kazanc(mikKazanci);
  z.ayirici = ctx.createChannelSplitter(2);
  z.birlestirici = ctx.createChannelMerger(2);

  let son: AudioNode = z.eq[0];
  for (const f of z.eq.slice(1)) son = son.connect(f);
  if (z.kapi) son = son.connect(z.kapi);
  son = son.connect(z.dinamik ?? natif);
  son.connect(z.mikKazanc).connect(z.ayirici);
  z.dawHedef = ctx.createMediaStreamDestination();
  z.mikKazanc.connect(z.dawHedef);

  z.kuru = kazanc(1);
  z.gidenHedef = ctx.createMediaStreamDestination();
  z.gidenToplam = kazanc(1);
  z.birlestirici.connect(z.kuru).connect(z.gidenHedef);
  z.birim = DelayReverbUnit(ctx, z.birlestirici);
  z.monitorKazanc = kazanc(0);
  z.islakMonitor = kazanc(0);
  z.anaKarisim = kazanc(1);
  for (const d of [z.kuru, z.birim.gecikmeCikisi, z.birim.yankiCikisi]) {
    d.connect(z.gidenToplam);
    d.connect(z.monitorKazanc);
  }
  z.birim.gecikmeCikisi.connect(z.gidenHedef);
  z.birim.yankiCikisi.connect(z.gidenHedef);
  z.birim.gecikmeCikisi.connect(z.islakMonitor);
  z.birim.yankiCikisi.connect(z.islakMonitor);
  z.monitorKazanc.connect(z.anaKarisim);
  z.islakMonitor.connect(z.anaKarisim);
  z.anaHedef = ctx.createMediaStreamDestination();
  z.anaKarisim.connect(z.anaHedef);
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
  oge.srcObject = z.anaHedef.stream;
  void oge.play?.()?.catch?.(() => undefined);
  z.anaOge = oge;

  z.yerelAnaliz = ctx.createAnalyser();
  z.yerelAnaliz.fftSize = 64;
  z.birlestirici.connect(z.yerelAnaliz);
  try {
    z.yerelKirpma = ctx.createAnalyser();
    z.yerelKirpma.fftSize = 4096;
    z.birlestirici.connect(z.yerelKirpma);
  } catch (e) {
    z.yerelKirpma = null;
    console.warn('>>> [ses] kirpilma olceri kurulamadi:', e);
  }
  return z as YerelZincir;
}
