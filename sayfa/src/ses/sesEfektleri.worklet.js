// The page's own dynamics in the audio rendering thread: "quvana-dinamik" (compressor and
// limiter, settings by port message) and "noise-gate-processor" (audio parameters).
// Loaded into each audio context from this text; the pure parts evaluate on their own.

// Gain reduction in dB for a level, with a 6 dB soft knee.
function azaltma(seviyeDb, esikDb, oran) {
  if (oran <= 1.01) return 0;
  const asim = seviyeDb - esikDb;
  const egim = 1 - 1 / oran;
  if (2 * asim < -6) return 0;
  if (Math.abs(2 * asim) <= 6) return (egim * (asim + 3) * (asim + 3)) / 12;
  return egim * asim;
}

const kis = (v, a, b) => Math.min(b, Math.max(a, v));

// Per-sample state of the dynamics, apart from the processor so it runs anywhere.
class QuvanaDinamikCekirdek {
  constructor(hiz) {
    this.hiz = hiz;
    this.ayar = { komp: false, esik: -18, oran: 4, kazanc: 0, atak: 10, birakma: 150, lim: false, tavan: -1, limBirakma: 80 };
    this.zarf = 0;
    this.limKazanc = 1;
    this.katsayiAnahtari = '';
    this.atakK = 0;
    this.birakmaK = 0;
  }

  ayarla(d) {
    if (d && typeof d === 'object') this.ayar = Object.assign({}, this.ayar, d);
  }

  // L and R in place (R may be L for a mono input).
  isle(L, R, n) {
    const a = this.ayar;
    const komp = a.komp === true && a.oran > 1.01;
    const lim = a.lim === true;
    if (!komp && !lim) {
      this.limKazanc = 1;
      return;
    }
    const anahtar = a.atak + '/' + a.birakma;
    if (anahtar !== this.katsayiAnahtari) {
      this.katsayiAnahtari = anahtar;
      this.atakK = Math.exp(-1 / (Math.max(0.0001, a.atak / 1000) * this.hiz));
      this.birakmaK = Math.exp(-1 / (Math.max(0.005, a.birakma / 1000) * this.hiz));
    }
    const telafi = komp ? Math.pow(10, a.kazanc / 20) : 1;
    const tavan = Math.pow(10, kis(a.tavan, -30, 0) / 20);
    const toparlanma = 1 - Math.exp(-1 / ((kis(a.limBirakma, 5, 1000) / 1000) * this.hiz));
    const ayni = L === R;
    for (let i = 0; i < n; i++) {
      let l = L[i];
      let r = ayni ? l : R[i];
      if (komp) {
        const x = Math.max(Math.abs(l), Math.abs(r));
        const c = x > this.zarf ? this.atakK : this.birakmaK;
        this.zarf = c * this.zarf + (1 - c) * x;
        if (this.zarf < 1e-20) this.zarf = 0;
        const az = azaltma(20 * Math.log10(this.zarf + 1e-9), a.esik, a.oran);
        const g = az === 0 ? telafi : telafi * Math.pow(10, -az / 20);
        l *= g;
        r *= g;
      }
      if (lim) {
        this.limKazanc += (1 - this.limKazanc) * toparlanma;
        const tepe = Math.max(Math.abs(l), Math.abs(r));
        if (tepe * this.limKazanc > tavan) this.limKazanc = tavan / tepe;
        l *= this.limKazanc;
        r *= this.limKazanc;
      }
      L[i] = l;
      if (!ayni) R[i] = r;
    }
  }
}

// Gain of the gate, frame by frame: closes over 100 ms, opens over 5 ms.
class KapiCekirdek {
  constructor(hiz) {
    this.kazanc = 1;
    this.kapanma = Math.exp(-1 / (hiz * 0.1));
    this.acilma = Math.exp(-1 / (hiz * 0.005));
  }

  // kanallar: input channel arrays; cikis: output arrays (may be the same); parameters as numbers.
  isle(girisler, cikislar, n, esik, acik, azalt) {
    const hedefKapali = Math.max(0, 1 - azalt);
    for (let i = 0; i < n; i++) {
      let tepe = 0;
      for (let k = 0; k < girisler.length; k++) {
        const v = Math.abs(girisler[k][i]);
        if (v > tepe) tepe = v;
      }
      const hedef = acik > 0.5 && tepe < esik ? hedefKapali : 1;
      const c = hedef < this.kazanc ? this.kapanma : this.acilma;
      this.kazanc = c * this.kazanc + (1 - c) * hedef;
      for (let k = 0; k < cikislar.length; k++) cikislar[k][i] = (girisler[k] || girisler[0])[i] * this.kazanc;
    }
  }
}

globalThis.azaltma = azaltma;
globalThis.QuvanaDinamikCekirdek = QuvanaDinamikCekirdek;
globalThis.KapiCekirdek = KapiCekirdek;

if (typeof registerProcessor === 'function') {
  class QuvanaDinamik extends AudioWorkletProcessor {
    constructor() {
      super();
      this.cekirdek = new QuvanaDinamikCekirdek(sampleRate);
      this.port.onmessage = (e) => this.cekirdek.ayarla(e.data);
    }

    process(girisler, cikislar) {
      const g = girisler[0];
      const c = cikislar[0];
      if (!c || c.length === 0) return true;
      const n = c[0].length;
      if (!g || g.length === 0) {
        for (const k of c) k.fill(0);
        return true;
      }
      const L = c[0];
      const R = c.length > 1 ? c[1] : c[0];
      L.set(g[0]);
      if (R !== L) R.set(g.length > 1 ? g[1] : g[0]);
      this.cekirdek.isle(L, R, n);
      return true;
    }
  }

  class NoiseGateProcessor extends AudioWorkletProcessor {
    static get parameterDescriptors() {
      return [
        { name: 'threshold', defaultValue: 0, minValue: 0, maxValue: 1, automationRate: 'k-rate' },
        { name: 'enabled', defaultValue: 0, minValue: 0, maxValue: 1, automationRate: 'k-rate' },
        { name: 'reduction', defaultValue: 0.8, minValue: 0, maxValue: 1, automationRate: 'k-rate' },
      ];
    }

    constructor() {
      super();
      this.cekirdek = new KapiCekirdek(sampleRate);
    }

    process(girisler, cikislar, p) {
      const g = girisler[0];
      const c = cikislar[0];
      if (!c || c.length === 0) return true;
      if (!g || g.length === 0) {
        for (const k of c) k.fill(0);
        return true;
      }
      this.cekirdek.isle(g, c, c[0].length, p.threshold[0], p.enabled[0], p.reduction[0]);
      return true;
    }
  }

  registerProcessor('quvana-dinamik', QuvanaDinamik);
  registerProcessor('noise-gate-processor', NoiseGateProcessor);
}
