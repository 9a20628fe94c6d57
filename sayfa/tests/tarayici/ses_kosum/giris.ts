// A page with the engine client and the audio nodes; the suite drives it through window.__ses.
import { motoraBaglan, uygulamaKur, uygulamaOlustur } from '../../../src/uygulama';
import { bellekDeposu } from '../../../src/ortak/depo';
import { createEngineReturnNode, createEngineRingNode, loadEngineWorklets, type HalkaDurumu } from '../../../src/ses/motorHalka';
import { kayitliAyarlaBaslat } from '../../../src/ses/monitor';
import { DelayReverbUnit, dinamikDugumu, kapiDugumu } from '../../../src/ses/sesEfektleri';
import { LocalAudioGraph, type GrafKipi } from '../../../src/ses/yerelGraf';
import { EngineUdpTransport, type UdpEsi } from '../../../src/ses/udpTasiyici';
import { PeerMixModel, type EsAyari, type UzamsalAyar } from '../../../src/ses/esKarisimi';
import { webUdp } from '../../../src/ses/webAkis/webUdp';
import { aktarmaListesiniOku } from '../../../src/oda/aktarma';
import { workletYukleyici } from '../../../src/ses/workletYukle';
import { tonKur } from '../../../src/ana/sesIpuclari';

const w = window as unknown as Record<string, unknown>;
const u = uygulamaOlustur({
  depo: bellekDeposu(),
  kopru: {
    invoke: (komut) => (w.__kabuk as (k: string) => Promise<unknown>)(komut),
    listen: async () => () => undefined,
  },
});
uygulamaKur(u);

// Peak of every 10 ms of a rendered channel.
function zarf(v: Float32Array, hiz: number): number[] {
  const adim = Math.round(hiz / 100);
  const z: number[] = [];
  for (let i = 0; i < v.length; i += adim) {
    let t = 0;
    for (let j = i; j < Math.min(v.length, i + adim); j++) t = Math.max(t, Math.abs(v[j]));
    z.push(t);
  }
  return z;
}

// A 440 Hz tone: loud for the first `yuksekSn`, then quiet.
function ton(ctx: OfflineAudioContext, yuksek: number, alcak: number, yuksekSn: number): AudioNode {
  const o = ctx.createOscillator();
  o.frequency.value = 440;
  const g = ctx.createGain();
  g.gain.setValueAtTime(yuksek, 0);
  g.gain.setValueAtTime(alcak, yuksekSn);
  o.connect(g);
  o.start();
  return g;
}

async function cevrimdisi(tur: 'kapi' | 'dinamik' | 'yanki' | 'gecikme'): Promise<number[]> {
  const hiz = 48000;
  const ctx = new OfflineAudioContext(2, hiz * 2, hiz);
  if (tur === 'kapi') {
    const d = await kapiDugumu(ctx);
    d.parameters.get('enabled')!.value = 1;
    d.parameters.get('threshold')!.value = 10 ** (-30 / 20);
    d.parameters.get('reduction')!.value = 0.8;
    ton(ctx, 0.5, 0.01, 0.5).connect(d).connect(ctx.destination);
  } else if (tur === 'dinamik') {
    const d = await dinamikDugumu(ctx);
    d.port.postMessage({ komp: true, esik: -30, oran: 4, kazanc: 20, atak: 5, birakma: 100, lim: true, tavan: -6 });
    ton(ctx, 1, 0.01, 1).connect(d).connect(ctx.destination);
  } else if (tur === 'gecikme') {
    // a 10 ms burst of 1 kHz into a 200 ms delay with half feedback
    const b = ctx.createBuffer(1, 480, hiz);
    b.getChannelData(0).forEach((_, i, v) => (v[i] = 0.5 * Math.sin((2 * Math.PI * 1000 * i) / hiz)));
    const s = ctx.createBufferSource();
    s.buffer = b;
    s.start(0.1);
    const birim = DelayReverbUnit(ctx, s);
    birim.gecikmeAyarla({ enabled: true, time: 0.2, feedback: 0.5, mix: 1, ton: 1 });
    birim.gecikmeCikisi.connect(ctx.destination);
  } else {
    // a 10 ms burst into the reverb alone
    const b = ctx.createBuffer(1, 480, hiz);
    b.getChannelData(0).fill(0.5);
    const s = ctx.createBufferSource();
    s.buffer = b;
    s.start(0.1);
    const birim = DelayReverbUnit(ctx, s);
    birim.yankiAyarla({ enabled: true, mix: 1 });
    birim.yankiCikisi.connect(ctx.destination);
  }
  const r = await ctx.startRendering();
  return zarf(r.getChannelData(0), hiz);
}

// Wall time of rendering `saniye` of a 440 Hz tone through `adet` instances of one
// processor offline, for the benchmark ("yok": the tone alone, the baseline).
async function islemciSuresi(tur: 'yok' | 'kapi' | 'dinamik' | 'halka', saniye: number, adet = 8): Promise<number> {
  const hiz = 48000;
  const ctx = new OfflineAudioContext(2, hiz * saniye, hiz);
  let son: AudioNode = ton(ctx, 0.5, 0.5, saniye);
  for (let i = 0; tur !== 'yok' && i < adet; i++) {
    if (tur === 'kapi') {
      const d = await kapiDugumu(ctx);
      d.parameters.get('enabled')!.value = 1;
      d.parameters.get('threshold')!.value = 0.01;
      son = son.connect(d);
    } else if (tur === 'dinamik') {
      const d = await dinamikDugumu(ctx);
      d.port.postMessage({ komp: true, esik: -20, oran: 4, lim: true, tavan: -3 });
      son = son.connect(d);
    } else {
      await loadEngineWorklets(ctx);
      const d = new AudioWorkletNode(ctx, 'motor-halka', {
        numberOfInputs: 0,
        outputChannelCount: [2],
        processorOptions: { hedefMs: 10, enAzMs: 5, enCokMs: 120, kaynakHiz: 44100 },
      });
      // resampling from 44.1 kHz: the interpolating path
      for (let k = 0; k < (saniye * 44100) / 256; k++) d.port.postMessage(new Float32Array(512).fill(0.25));
      d.connect(ctx.destination);
    }
  }
  son.connect(ctx.destination);
  // settings and packets reach the processors before the render starts
  await new Promise((ok) => setTimeout(ok, 300));
  const bas = performance.now();
  await ctx.startRendering();
  return performance.now() - bas;
}

interface Kayit {
  tepeler: number[];
  durumlar: HalkaDurumu[];
}

let canli: { ctx: AudioContext; kayit: Kayit; birak: () => void } | null = null;

// The engine's microphone through "motor-halka" into a recorder; a tone back through "motor-gonderici".
async function motorYolu(geriTon: boolean): Promise<void> {
  await motoraBaglan(u);
  u.depo.yaz('quvana_wasapi_input_id', 'default');
  u.depo.yaz('quvana_wasapi_output_id', 'default');
  await kayitliAyarlaBaslat(u.motor, u.depo);
  const ctx = new AudioContext({ sampleRate: 48000 });
  await ctx.resume();
  const kayit: Kayit = { tepeler: [], durumlar: [] };
  const halka = await createEngineRingNode(ctx, 'mik', { hedefMs: 10, enAzMs: 5, enCokMs: 120, kaynakHiz: 48000 }, (d) =>
    kayit.durumlar.push(d),
  );
  const kaydedici = ctx.createScriptProcessor(1024, 2, 2);
  kaydedici.onaudioprocess = (e) => {
    const v = e.inputBuffer.getChannelData(0);
    let t = 0;
    for (let i = 0; i < v.length; i++) t = Math.max(t, Math.abs(v[i]));
    kayit.tepeler.push(t);
  };
  const sessiz = ctx.createGain();
  sessiz.gain.value = 0;
  halka.dugum.connect(kaydedici).connect(sessiz).connect(ctx.destination);
  let geri: { birak(): void } | null = null;
  let osc: OscillatorNode | null = null;
  if (geriTon) {
    const g = await createEngineReturnNode(ctx);
    osc = ctx.createOscillator();
    osc.frequency.value = 1000;
    const seviye = ctx.createGain();
    seviye.gain.value = 0.3;
    osc.connect(seviye).connect(g.dugum).connect(ctx.destination);
    osc.start();
    geri = g;
  }
  canli = {
    ctx,
    kayit,
    birak: () => {
      osc?.stop();
      geri?.birak();
      halka.birak();
      void ctx.close();
    },
  };
}

// An interface tone rendered offline: its end as the builder reports it, the peak, the peak
// after the end, and the pitch at two moments from zero crossings in 30 ms windows.
async function tonCiz(tur: string, anlar: [number, number]): Promise<{ bitis: number | null; tepe: number; sonra: number; perdeler: number[] }> {
  const hiz = 48000;
  const ctx = new OfflineAudioContext(1, hiz * 3, hiz);
  const bitis = tonKur(ctx, tur, 0);
  const v = (await ctx.startRendering()).getChannelData(0);
  let tepe = 0;
  let sonra = 0;
  v.forEach((x, i) => {
    if (bitis != null && i > (bitis + 0.005) * hiz) sonra = Math.max(sonra, Math.abs(x));
    else tepe = Math.max(tepe, Math.abs(x));
  });
  const perde = (t: number) => {
    let n = 0;
    const [a, b] = [Math.round(t * hiz), Math.round((t + 0.03) * hiz)];
    for (let i = a + 1; i < b; i++) if ((v[i - 1] < 0) !== (v[i] < 0)) n++;
    return n / 2 / 0.03;
  };
  return { bitis, tepe, sonra, perdeler: anlar.map(perde) };
}

w.__ses = {
  cevrimdisi,
  tonCiz,
  islemciSuresi,
  motorYolu,
  kayit: () => canli?.kayit,
  bitir: async () => {
    canli?.birak();
    canli = null;
    await u.motor.stopMonitor().catch(() => undefined);
  },
};

// ---------------------------------------------------------------- the room's local graph and the UDP path


let graf: LocalAudioGraph | null = null;
let tasiyici: EngineUdpTransport | null = null;
const karisim = new PeerMixModel();
let udpSeviye: Record<string, number> = {};
let udpDurum: unknown[] = [];
const vstLoglari: string[] = [];

w.__graf = {
  async baslat(mod: GrafKipi) {
    if (mod === 'engine') {
      await motoraBaglan(u);
      await u.motor.istek('start_monitor', { backend: 'genel', buffer_frames: 120, monitor_gain: 0 });
    }
    graf = new LocalAudioGraph();
    await graf.start({ mode: mod });
    await graf.resume();
    await graf.yakalamaIzniVer(true);
    // the graph's own outgoing sound comes back as a peer, to move the peer meters (in engine
    // mode it would play through the engine)
    if (mod === 'standard') graf.attachRemote('yanki', graf.outgoingStream!);
    return graf.status;
  },
  // Inside the plug-in: a stand-in bridge hands over a 44.1 kHz tone in 10 ms blocks.
  async vstBaslat() {
    let zaman: ReturnType<typeof setInterval> | null = null;
    const loglar = vstLoglari;
    const log = console.log;
    console.log = (...a: unknown[]) => (loglar.push(a.map(String).join(' ')), log(...a));
    let faz = 0;
    graf = new LocalAudioGraph({
      eklenti: {
        pcmAc(f) {
          zaman = setInterval(() => {
            const v = new Float32Array(882);
            for (let i = 0; i < 441; i++, faz++) v[2 * i] = v[2 * i + 1] = 0.5 * Math.sin((2 * Math.PI * 440 * faz) / 44100);
            f(44100, v);
            f(1000, v); // outside the accepted rates: ignored
          }, 10);
          return () => clearInterval(zaman!);
        },
      },
    });
    await graf.start({ mode: 'vst' });
    await graf.resume();
    await graf.setMode('standard');
    return { durum: graf.status, loglar };
  },
  vstLoglari: () => vstLoglari,
  kip: (mod: GrafKipi) => graf!.setMode(mod).then(() => graf!.status),
  esKarisimi: (id: string, ayar: Partial<EsAyari>, udp: string[]) => {
    karisim.ayarla(id, ayar);
    graf!.setPeerKarisim(id, karisim.cikis(id));
    graf!.setUdpPeers(udp);
  },
  olc: () => ({ olcum: graf!.olcumler(), yerel: graf!.localLevel(), esler: graf!.peerLevels(), tini: graf!.tini() }),
  async udpKur() {
    tasiyici = new EngineUdpTransport({ uyari: () => undefined });
    const hazir = await tasiyici.tazele();
    tasiyici.onSeviye((s) => {
      for (const [k, v] of Object.entries(s)) udpSeviye[k] = Math.max(udpSeviye[k] ?? 0, v);
    });
    tasiyici.onUdpDurumu((e) => (udpDurum = e));
    return { hazir, adres: tasiyici.advertisedAddress };
  },
  udpEsler: (esler: UdpEsi[]) => tasiyici!.setPeers(esler),
  // What the room does on a mix change: the model's effective mix, the engine's share of it.
  async udpCikis(id: string, ayar: Partial<EsAyari>, uzamsal?: UzamsalAyar) {
    karisim.ayarla(id, ayar);
    if (uzamsal) karisim.uzamsal(id, uzamsal);
    const c = karisim.cikis(id);
    await tasiyici!.setPeerOutput(karisim.motorKazanci(id), c.denge, id, c.parlak);
    return c;
  },
  udpOlc() {
    const o = { seviye: udpSeviye, durum: udpDurum };
    udpSeviye = {};
    return o;
  },
  async bitir() {
    await tasiyici?.disconnectPeer();
    graf?.dispose();
    graf = null;
    await u.motor.stopMonitor().catch(() => undefined);
  },
};

// The browser audio path: the fake microphone's graph joins the relay of the quvana-sunucu at
// `sunucu` with a ticket for the worker's relay id, asked for as the signed-in `jeton`.
const relayListesi = (sunucu: string, jeton: string) => async (aktarma: string) => {
  const r = await fetch(sunucu + '/aktarma', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ jeton, aktarma }),
  });
  return aktarmaListesiniOku(await r.json())?.sunucular ?? null;
};

// The benchmark's onset detector: the context time of each click (a sample above 0.1 after
// 100 ms below it), and now and then the context time of a block as it is rendered.
const algiYukle = workletYukleyici(`registerProcessor('web-akis-algi', class extends AudioWorkletProcessor {
  constructor() { super(); this.sonYuksek = -1; this.blok = 0; }
  process(g) {
    const k = g[0] && g[0][0];
    if (k) for (let i = 0; i < k.length; i++) {
      if (Math.abs(k[i]) <= 0.1) continue;
      const t = currentTime + i / sampleRate;
      if (t - this.sonYuksek > 0.1) this.port.postMessage({ t });
      this.sonYuksek = t;
    }
    if (++this.blok % 8 === 0) this.port.postMessage({ saat: currentTime });
    return true;
  }
});`);
// The path gives up after 5 s without the relay's confirmation; a loaded machine gets three tries.
async function katil(liste: Parameters<typeof webUdp.baslat>[0], ses: Parameters<typeof webUdp.baslat>[1]): Promise<number> {
  let nesil = 0;
  for (let i = 0; i < 3 && !nesil; i++) nesil = await webUdp.baslat(liste, ses);
  return nesil;
}
const algi = { baslangiclar: [] as number[], fark: Infinity };

w.__webAkis = {
  async baslat(sunucu: string, jeton: string) {
    graf = new LocalAudioGraph();
    await graf.start({ mode: 'standard' });
    await graf.resume();
    await graf.yakalamaIzniVer(true);
    const nesil = await katil(relayListesi(sunucu, jeton), graf.webAkisSesi()!);
    return { nesil, adres: webUdp.advertisedAddress };
  },
  // Latency rig: what the page plays is sent straight back, and a detector notes when it plays.
  async yansitici(sunucu: string, jeton: string) {
    const ctx = new AudioContext({ sampleRate: 48000, latencyHint: 'interactive' });
    await ctx.resume();
    await algiYukle(ctx);
    const giden = ctx.createGain();
    const karisim = ctx.createGain();
    karisim.connect(ctx.destination);
    karisim.connect(giden);
    const dugum = new AudioWorkletNode(ctx, 'web-akis-algi', { numberOfInputs: 1, numberOfOutputs: 0 });
    karisim.connect(dugum);
    dugum.port.onmessage = (e) => {
      if (typeof e.data.t === 'number') algi.baslangiclar.push(e.data.t);
      else algi.fark = Math.min(algi.fark, performance.now() - e.data.saat * 1000);
    };
    const nesil = await katil(relayListesi(sunucu, jeton), { ctx, giden, karisim });
    return { nesil, adres: webUdp.advertisedAddress };
  },
  // Onsets heard so far as render instants on the page's clock (performance.now()).
  baslangiclar() {
    const v = algi.baslangiclar.map((t) => t * 1000 + algi.fark);
    algi.baslangiclar = [];
    return v;
  },
  async esler(esler: UdpEsi[]) {
    await webUdp.setPeers(esler);
    await webUdp.gonder(true);
  },
  async olc() {
    const [s, d, c] = await Promise.all([webUdp.istek('udp_seviye'), webUdp.istek('udp_durum'), webUdp.sayaclar()]);
    return { seviye: s.s, durum: d.esler, sayac: c.sayac };
  },
  kip: (kod: number) => webUdp.kipAyarla(kod),
  async bitir() {
    await webUdp.durdur();
    graf?.dispose();
    graf = null;
  },
};
