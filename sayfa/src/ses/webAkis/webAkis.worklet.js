// The browser audio path in the audio rendering thread: "web-akis-mik" cuts the outgoing
// sound into 48 kHz mono frames for the worker, "web-akis-cal" plays each peer from its
// own ring (the engine module's MotorHalkasi, loaded first) with gain, pan and brightness.

// Linear-interpolating resampler to 48 kHz; phase and last sample carry across blocks.
class Cevirici {
  constructor(hiz) {
    this.adim = hiz / 48000;
    this.faz = 0;
    this.son = 0;
  }

  // Calls `f` with each 48 kHz sample of the block `v`.
  cevir(v, f) {
    if (this.adim === 1) {
      for (let i = 0; i < v.length; i++) f(v[i]);
      return;
    }
    // positions are relative to the block: -1 is the previous block's last sample
    let t = this.faz;
    while (t < v.length - 1) {
      const i = Math.floor(t);
      const a = i < 0 ? this.son : v[i];
      f(a + (v[i + 1] - a) * (t - i));
      t += this.adim;
    }
    this.faz = t - v.length;
    this.son = v[v.length - 1];
  }
}

// Low-pass coefficient for a brightness of 0..1: 1 means no filter.
function alcakKatsayi(parlak, hiz) {
  const p = typeof parlak === 'number' && !Number.isNaN(parlak) ? Math.min(1, Math.max(0, parlak)) : 1;
  if (p >= 0.995) return 1;
  const f = 700 * Math.pow(18000 / 700, p);
  return 1 - Math.exp((-2 * Math.PI * f) / hiz);
}

globalThis.WebAkisCevirici = Cevirici;
globalThis.webAkisAlcakKatsayi = alcakKatsayi;

const portMu = (d) => d !== null && typeof d === 'object' && d.port && typeof d.port.postMessage === 'function';

if (typeof registerProcessor === 'function') {
  class WebAkisMik extends AudioWorkletProcessor {
    constructor() {
      super();
      this.hedef = null;
      this.kare = 240;
      this.cerceve = new Float32Array(this.kare);
      this.n = 0;
      this.bitti = false;
      this.cevirici = new Cevirici(sampleRate);
      // the worker's port feeds the same handler
      const al = (e) => {
        const d = e.data || {};
        if (portMu(d)) {
          this.hedef = d.port;
          d.port.onmessage = al;
        }
        if (typeof d.kare === 'number' && d.kare > 0 && d.kare !== this.kare) {
          this.kare = d.kare;
          this.cerceve = new Float32Array(this.kare);
          this.n = 0;
        }
        if (d.dur) this.bitti = true;
      };
      this.port.onmessage = al;
      this.it = (x) => {
        this.cerceve[this.n++] = x;
        if (this.n === this.kare) {
          const c = this.cerceve;
          try {
            this.hedef.postMessage(c, [c.buffer]);
          } catch {
            // a closed port loses the frame
          }
          this.cerceve = new Float32Array(this.kare);
          this.n = 0;
        }
      };
    }

    process(girisler, cikislar) {
      for (const k of cikislar[0] || []) k.fill(0);
      if (this.bitti) return false;
      const g = girisler[0];
      if (!this.hedef || !g || g.length === 0) return true;
      let v = g[0];
      if (g.length > 1) {
        v = new Float32Array(g[0].length);
        for (let i = 0; i < v.length; i++) v[i] = (g[0][i] + g[1][i]) / 2;
      }
      this.cevirici.cevir(v, this.it);
      return true;
    }
  }

  class WebAkisCal extends AudioWorkletProcessor {
    constructor(secenek) {
      super();
      this.secenek = Object.assign({}, (secenek && secenek.processorOptions) || {});
      this.esler = new Map();
      this.hedef = null;
      this.bitti = false;
      this.tepeler = {};
      this.sonSeviye = currentFrame;
      this.sonDurum = currentFrame;
      const al = (e) => {
        const d = e.data || {};
        if (portMu(d)) {
          this.hedef = d.port;
          d.port.onmessage = al;
        } else if (typeof d.k === 'string' && d.d instanceof Float32Array) this.es(d.k).halka.it(d.d);
        else if (typeof d.k === 'string' && d.kazanc) {
          const es = this.es(d.k);
          const s = (x, v) => (typeof x === 'number' && Number.isFinite(x) ? x : v);
          es.kazanc = s(d.kazanc.gain, 0);
          es.pan = Math.max(-1, Math.min(1, s(d.kazanc.pan, 0)));
          es.a = alcakKatsayi(d.kazanc.parlak, sampleRate);
        } else if (typeof d.sil === 'string') this.esler.delete(d.sil);
        else if (d.dur) this.bitti = true;
        else if (d.secenek && typeof d.secenek === 'object') {
          Object.assign(this.secenek, d.secenek);
          for (const es of this.esler.values()) es.halka = new globalThis.MotorHalkasi(sampleRate, this.secenek);
        }
      };
      this.port.onmessage = al;
    }

    es(k) {
      let es = this.esler.get(k);
      if (!es) {
        es = { halka: new globalThis.MotorHalkasi(sampleRate, this.secenek), kazanc: 1, pan: 0, a: 1, sL: 0, sR: 0, L: null, R: null };
        this.esler.set(k, es);
      }
      return es;
    }

    process(_girisler, cikislar) {
      const c = cikislar[0];
      if (!c || c.length === 0) return !this.bitti;
      for (const k of c) k.fill(0);
      if (this.bitti) return false;
      const n = c[0].length;
      const cL = c[0];
      const cR = c.length > 1 ? c[1] : c[0];
      for (const [k, es] of this.esler) {
        if (!es.L || es.L.length !== n) {
          es.L = new Float32Array(n);
          es.R = new Float32Array(n);
        }
        es.halka.cek([es.L, es.R], n);
        const gL = es.kazanc * Math.min(1, 1 - es.pan);
        const gR = es.kazanc * Math.min(1, 1 + es.pan);
        let tepe = this.tepeler[k] || 0;
        for (let i = 0; i < n; i++) {
          let l = es.L[i];
          let r = es.R[i];
          tepe = Math.max(tepe, Math.abs(l), Math.abs(r));
          if (es.a < 1) {
            es.sL += es.a * (l - es.sL);
            es.sR += es.a * (r - es.sR);
            l = es.sL;
            r = es.sR;
          }
          cL[i] += l * gL;
          if (cR !== cL) cR[i] += r * gR;
        }
        this.tepeler[k] = tepe;
      }
      if (this.hedef && currentFrame - this.sonSeviye >= sampleRate * 0.05) {
        this.sonSeviye = currentFrame;
        this.hedef.postMessage({ seviye: this.tepeler });
        this.tepeler = {};
      }
      if (this.hedef && currentFrame - this.sonDurum >= sampleRate) {
        this.sonDurum = currentFrame;
        const durum = {};
        for (const [k, es] of this.esler) durum[k] = es.halka.durum();
        this.hedef.postMessage({ durum });
      }
      return true;
    }
  }

  registerProcessor('web-akis-mik', WebAkisMik);
  registerProcessor('web-akis-cal', WebAkisCal);
}
