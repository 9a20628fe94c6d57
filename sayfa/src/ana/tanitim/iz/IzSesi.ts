// The trace story's sound, all synthesised: rain on the window, the pencil and the eraser, the
// phone, the lamp's hum, a low rumble, plucked notes and one-shots, following the story time.
import { tohumluRastgele } from '../../../copadam';
import { calacaklar, NOTALAR, telSesi, type IzOlayi, type NotaAdi } from './izOlaylari';

const ZS = 0.08;

export class IzSesi {
  readonly ctx: AudioContext;
  private ana: GainNode;
  private oda: GainNode;
  private beyaz: AudioBuffer;
  private yagmur: GainNode;
  private cam: GainNode;
  private yagmurAlcak: BiquadFilterNode;
  private kalem: GainNode;
  private silgi: GainNode;
  private telefon: GainNode;
  private ugultu: GainNode;
  private gurleme: GainNode;
  private teller = new Map<NotaAdi, AudioBuffer>();
  private sonTik = -1;
  private rastgele = tohumluRastgele(1234);

  constructor() {
    const ctx = new AudioContext({ latencyHint: 'playback' });
    this.ctx = ctx;
    const r = this.rastgele;
    const oran = ctx.sampleRate;
    const tampon = (sn: number, kanal: number, f: (k: number, i: number) => number) => {
      const b = ctx.createBuffer(kanal, Math.round(oran * sn), oran);
      for (let k = 0; k < kanal; k++) {
        const d = b.getChannelData(k);
        for (let i = 0; i < d.length; i++) d[i] = f(k, i);
      }
      return b;
    };
    const sikistir = ctx.createDynamicsCompressor();
    sikistir.threshold.value = -18;
    sikistir.ratio.value = 3;
    sikistir.connect(ctx.destination);
    this.ana = ctx.createGain();
    this.ana.gain.value = 0;
    this.ana.connect(sikistir);
    const yanki = ctx.createConvolver();
    const n = Math.round(oran * 2.6);
    yanki.buffer = tampon(2.6, 2, (_, i) => (r() * 2 - 1) * (1 - i / n) ** 3.2);
    this.oda = ctx.createGain();
    this.oda.gain.value = 0.32;
    this.oda.connect(yanki).connect(this.ana);

    this.beyaz = tampon(3, 1, () => r() * 2 - 1);
    const pembe = (() => {
      const b = [0, 0, 0, 0, 0, 0, 0];
      return tampon(6, 2, () => {
        const w = r() * 2 - 1;
        b[0] = 0.99886 * b[0] + w * 0.0555179;
        b[1] = 0.99332 * b[1] + w * 0.0750759;
        b[2] = 0.969 * b[2] + w * 0.153852;
        b[3] = 0.8665 * b[3] + w * 0.3104856;
        b[4] = 0.55 * b[4] + w * 0.5329522;
        b[5] = -0.7616 * b[5] - w * 0.016898;
        const y = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362;
        b[6] = w * 0.115926;
        return y * 0.11;
      });
    })();
    const citirti = (() => {
      const b = ctx.createBuffer(2, Math.round(oran * 7), oran);
      for (let k = 0; k < 2; k++) {
        const d = b.getChannelData(k);
        for (let c = 0; c < 28 * 7; c++) {
          const bas = Math.floor(r() * (d.length - 300));
          const s = 0.2 + 0.8 * r();
          for (let i = 0; i < 300; i++) d[bas + i] += (r() * 2 - 1) * Math.exp(-i / 40) * s;
        }
      }
      return b;
    })();
    const filtre = (tur: BiquadFilterType, f: number, q = 1, kazanc = 0) => {
      const b = ctx.createBiquadFilter();
      b.type = tur;
      b.frequency.value = f;
      b.Q.value = q;
      b.gain.value = kazanc;
      return b;
    };
    const yatak = (b: AudioBuffer, zincir: AudioNode[], hedef: AudioNode) => {
      const s = ctx.createBufferSource();
      s.buffer = b;
      s.loop = true;
      const g = ctx.createGain();
      g.gain.value = 0;
      let son: AudioNode = s;
      for (const z of zincir) son = son.connect(z);
      son.connect(g).connect(hedef);
      s.start(0, r() * b.duration);
      return g;
    };
    this.yagmurAlcak = filtre('lowpass', 7000);
    this.yagmurAlcak.connect(this.ana);
    this.yagmur = yatak(pembe, [filtre('bandpass', 1300, 0.45)], this.yagmurAlcak);
    this.cam = yatak(citirti, [filtre('highpass', 2200, 0.7)], this.yagmurAlcak);
    this.kalem = yatak(this.beyaz, [filtre('bandpass', 3800, 1.3), filtre('highshelf', 6000, 1, -6)], this.ana);
    this.silgi = yatak(this.beyaz, [filtre('bandpass', 650, 0.9)], this.ana);
    const ton = (frekanslar: [number, number, OscillatorType][], son?: AudioNode) => {
      const g = ctx.createGain();
      g.gain.value = 0;
      g.connect(son ?? this.ana);
      for (const [f, s, tur] of frekanslar) {
        const o = ctx.createOscillator();
        o.type = tur;
        o.frequency.value = f;
        const k = ctx.createGain();
        k.gain.value = s;
        o.connect(k).connect(g);
        o.start();
      }
      return g;
    };
    const telAlcak = filtre('lowpass', 420);
    telAlcak.connect(this.ana);
    this.telefon = ton([[152, 1, 'square'], [157, 1, 'square']], telAlcak);
    this.ugultu = ton([[100, 1, 'sine'], [200, 0.4, 'sine'], [300, 0.15, 'sine']]);
    const gAlcak = filtre('lowpass', 180);
    gAlcak.connect(this.ana);
    this.gurleme = ton([[55, 1, 'sine'], [55.35, 1, 'sine'], [82.6, 1, 'sine']], gAlcak);
    for (const [ad, f] of Object.entries(NOTALAR) as [NotaAdi, number][]) {
      const b = ctx.createBuffer(1, Math.round(oran * 2.6), oran);
      b.copyToChannel(telSesi(f, oran, r) as Float32Array<ArrayBuffer>, 0);
      this.teller.set(ad, b);
    }
  }

  baslat(): void {
    if (this.ctx.state === 'suspended') void this.ctx.resume().catch(() => undefined);
    this.ana.gain.setTargetAtTime(0.9, this.ctx.currentTime, 1.2);
  }

  sustur(): void {
    this.ana.gain.setTargetAtTime(0, this.ctx.currentTime, 0.3);
  }

  private patlama(z: number, f: number, q: number, sure: number, seviye: number, tur: BiquadFilterType = 'bandpass', gonder = 0.3): void {
    const c = this.ctx;
    const s = c.createBufferSource();
    s.buffer = this.beyaz;
    const b = c.createBiquadFilter();
    b.type = tur;
    b.frequency.value = f;
    b.Q.value = q;
    const g = c.createGain();
    g.gain.setValueAtTime(0.0001, z);
    g.gain.linearRampToValueAtTime(seviye, z + 0.003);
    g.gain.exponentialRampToValueAtTime(0.0001, z + sure);
    s.connect(b).connect(g).connect(this.ana);
    const y = c.createGain();
    y.gain.value = gonder;
    g.connect(y).connect(this.oda);
    s.start(z, this.rastgele() * 2, sure + 0.05);
  }

  private cal(o: IzOlayi, z: number): void {
    const c = this.ctx;
    if (o.tur === 'patlama') return this.patlama(z, o.f, o.q, o.sure, o.seviye, o.filtre, o.gonder);
    if (o.tur === 'nota') {
      const s = c.createBufferSource();
      s.buffer = this.teller.get(o.ad)!;
      const a = c.createBiquadFilter();
      a.type = 'lowpass';
      a.frequency.value = o.alcak ?? 2800;
      const g = c.createGain();
      g.gain.value = o.seviye;
      s.connect(a).connect(g).connect(this.ana);
      const y = c.createGain();
      y.gain.value = o.gonder ?? 0.5;
      g.connect(y).connect(this.oda);
      s.start(z);
      return;
    }
    if (o.tur === 'damla') {
      const os = c.createOscillator();
      os.frequency.setValueAtTime(1700, z);
      os.frequency.exponentialRampToValueAtTime(520, z + 0.11);
      const g = c.createGain();
      g.gain.setValueAtTime(0.0001, z);
      g.gain.linearRampToValueAtTime(o.seviye, z + 0.004);
      g.gain.exponentialRampToValueAtTime(0.0001, z + 0.16);
      os.connect(g).connect(this.ana);
      const y = c.createGain();
      y.gain.value = 0.9;
      g.connect(y).connect(this.oda);
      os.start(z);
      os.stop(z + 0.2);
      this.patlama(z, 3000, 1, 0.05, 0.4 * o.seviye);
      return;
    }
    const s = c.createBufferSource();
    s.buffer = this.beyaz;
    const b = c.createBiquadFilter();
    b.type = 'bandpass';
    b.frequency.value = o.ic ? 700 : 1100;
    b.Q.value = 0.6;
    const g = c.createGain();
    const egri = new Float32Array(64);
    for (let i = 0; i < 64; i++) {
      const f = i / 63;
      const v = o.ic ? Math.sin(Math.PI * Math.min(1, 1.3 * f)) * (1 - 0.4 * f) * (0.55 + 0.45 * Math.abs(Math.sin(23 * f + 2 * Math.sin(7 * f)))) : Math.sin(Math.PI * f) ** 0.7;
      egri[i] = Math.max(0.0001, v * o.seviye);
    }
    g.gain.value = 0.0001;
    g.gain.setValueCurveAtTime(egri, z + 0.01, o.sure);
    s.connect(b).connect(g).connect(this.ana);
    s.start(z, 0, o.sure + 0.05);
  }

  guncelle(simdi: number, onceki: number, hiz: number, saat: number): void {
    if (this.ctx.state !== 'running') return;
    const z = this.ctx.currentTime;
    for (const o of calacaklar(onceki, simdi)) this.cal(o, z + 0.01);
    const u = Math.min(1, Math.abs(hiz) * 1.4);
    const h = simdi < 0.5 ? 2 * simdi : 1;
    const ay = (p: AudioParam, v: number, zs = ZS) => p.setTargetAtTime(v, z, zs);
    ay(this.yagmur.gain, (simdi > 51.2 ? 0.5 : 0.75) * h, 0.4);
    ay(this.cam.gain, (simdi > 51.2 ? 0.12 : 0.32) * h, 0.4);
    ay(this.yagmurAlcak.frequency, simdi > 51.2 ? 750 : simdi > 42.6 ? 2600 : 7000, 0.6);
    ay(this.ugultu.gain, simdi < 40.3 ? 0.004 : 0, 0.02);
    const ciziyor = (simdi >= 7.3 && simdi < 15) || (simdi >= 19.6 && simdi < 25) || (simdi >= 25.6 && simdi < 27.4);
    ay(this.kalem.gain, ciziyor ? 0.32 * u * (0.6 + 0.4 * Math.abs(Math.sin(37 * saat) * Math.sin(11.3 * saat))) : 0, 0.03);
    ay(this.silgi.gain, simdi >= 34.2 && simdi < 37.2 ? 0.45 * u * (0.35 + 0.65 * Math.abs(Math.sin(9 * simdi))) : 0, 0.02);
    ay(this.telefon.gain, simdi >= 28 && simdi < 30.2 && (1.25 * saat) % 1 < 0.55 ? 0.05 : 0, 0.01);
    ay(this.gurleme.gain, simdi > 51.2 ? 0.03 : 0, 1.5);
    const tik = Math.floor(saat);
    if (simdi > 0.3 && simdi < 40.3 && tik !== this.sonTik) this.patlama(z + 0.01, tik % 2 ? 2700 : 3200, 9, 0.035, 0.05, 'bandpass', 0.15);
    this.sonTik = tik;
  }

  kapat(): void {
    void this.ctx.close().catch(() => undefined);
  }
}
