// Engine audio in the audio rendering thread: the adaptive ring that plays the
// engine's blocks ("motor-halka") and the sender that returns the page's mix to
// the engine ("motor-gonderici"). Loaded into each audio context from this text;
// the ring class is also left on the global scope for other worklets.

// One ring of planar stereo frames at the source rate, read out at the context rate.
// It steers by the lowest fill of each half second: that is the margin left before
// the next late packet, where the average would hide it behind the saw tooth.
class MotorHalkasi {
  constructor(hiz, secenek) {
    const s = secenek || {};
    const sayi = (d, v) => (typeof d === 'number' && Number.isFinite(d) && d > 0 ? d : v);
    const kaynak = sayi(s.kaynakHiz, 48000);
    this.hiz = hiz;
    this.taban = kaynak / hiz;
    this.kap = Math.round(kaynak * 2);
    this.sol = new Float32Array(this.kap);
    this.sag = new Float32Array(this.kap);
    this.yazma = 0;
    this.okuma = 0;
    this.dolu = 0;
    this.faz = 0;
    this.ms = kaynak / 1000;
    this.hedef = Math.round(sayi(s.hedefMs, 20) * this.ms);
    this.enAzHedef = Math.round(sayi(s.enAzMs, 8) * this.ms);
    this.enCokHedef = Math.round(sayi(s.enCokMs, 200) * this.ms);
    this.paket = 0;
    this.doluyor = true;
    this.enAz = Infinity;
    this.pencere = 0;
    this.pencereBoyu = Math.round(hiz * 0.5);
    this.sakin = 0;
    this.ince = 0;
    this.atla = 0;
    this.sonSol = 0;
    this.sonSag = 0;
    this.bosalma = 0;
    this.atilan = 0;
  }

  // Interleaved stereo samples in.
  it(v) {
    const n = v.length >> 1;
    if (n === 0) return;
    this.paket = Math.max(n, Math.round(this.paket * 0.95));
    const kap = this.kap;
    let w = this.yazma;
    for (let i = 0; i < n; i++) {
      this.sol[w] = v[2 * i];
      this.sag[w] = v[2 * i + 1];
      if (++w === kap) w = 0;
    }
    this.yazma = w;
    this.dolu += n;
    const fazla = this.dolu - (kap - 1);
    if (fazla > 0) {
      this.okuma = (this.okuma + fazla) % kap;
      this.dolu -= fazla;
      this.atilan += fazla;
    }
  }

  // n frames out into one or two channel arrays.
  cek(kanallar, n) {
    const L = kanallar[0];
    const R = kanallar.length > 1 ? kanallar[1] : null;
    if (this.doluyor) {
      if (this.dolu < this.hedef + Math.max(this.paket, 128) + 2) {
        L.fill(0, 0, n);
        if (R) R.fill(0, 0, n);
        return;
      }
      this.doluyor = false;
      this.faz = 0;
      this.enAz = Infinity;
      this.pencere = 0;
    }
    let capraz = 0;
    if (this.atla > 0) {
      if (this.dolu > this.atla + n + 2) capraz = Math.min(64, n);
      else this.atla = 0;
    }
    const kap = this.kap;
    const sol = this.sol;
    const sag = this.sag;
    const adim = this.taban * (1 + this.ince);
    for (let i = 0; i < n; i++) {
      if (this.dolu < 2) {
        this.bosaldi(L, R, i, n);
        return;
      }
      const a = this.okuma;
      const b = a + 1 === kap ? 0 : a + 1;
      const f = this.faz;
      let l = sol[a] + (sol[b] - sol[a]) * f;
      let r = sag[a] + (sag[b] - sag[a]) * f;
      if (i < capraz) {
        const u = (a + this.atla) % kap;
        const v = u + 1 === kap ? 0 : u + 1;
        const t = (i + 1) / capraz;
        l = l * (1 - t) + (sol[u] + (sol[v] - sol[u]) * f) * t;
        r = r * (1 - t) + (sag[u] + (sag[v] - sag[u]) * f) * t;
      }
      L[i] = l;
      if (R) R[i] = r;
      this.sonSol = l;
      this.sonSag = r;
      this.faz += adim;
      while (this.faz >= 1 && this.dolu > 0) {
        this.faz -= 1;
        this.okuma = this.okuma + 1 === kap ? 0 : this.okuma + 1;
        this.dolu -= 1;
      }
      if (i === capraz - 1) {
        this.okuma = (this.okuma + this.atla) % kap;
        this.dolu -= this.atla;
        this.atilan += this.atla;
        this.atla = 0;
      }
    }
    if (this.dolu < this.enAz) this.enAz = this.dolu;
    this.pencere += n;
    if (this.pencere >= this.pencereBoyu) this.degerlendir();
  }

  // Ran dry at frame i: fade the rest of the block out and prebuffer again with more room.
  bosaldi(L, R, i, n) {
    this.bosalma++;
    const kalan = n - i;
    const m = Math.min(kalan, 32);
    for (let j = 0; j < kalan; j++) {
      const g = Math.max(0, 1 - (j + 1) / m);
      L[i + j] = this.sonSol * g;
      if (R) R[i + j] = this.sonSag * g;
    }
    this.sonSol = 0;
    this.sonSag = 0;
    this.doluyor = true;
    this.atla = 0;
    this.hedef = Math.min(this.enCokHedef, this.hedef + Math.round(10 * this.ms));
    this.sakin = 0;
  }

  // Every half second of output: steer the lowest fill towards the target.
  degerlendir() {
    const ms = this.ms;
    const hata = this.enAz - this.hedef;
    this.enAz = Infinity;
    this.pencere = 0;
    if (hata > 60 * ms) {
      this.atla = Math.round(hata - 10 * ms);
      this.ince = 0;
    } else if (Math.abs(hata) > 2 * ms) {
      const ince = (hata * 0.5) / (this.hiz * 0.5 * this.taban);
      this.ince = Math.max(-0.002, Math.min(0.002, ince));
    } else {
      this.ince = 0;
      if (this.taban === 1) this.faz = 0;
    }
    if (++this.sakin >= 20) {
      this.sakin = 0;
      this.hedef = Math.max(this.enAzHedef, this.hedef - Math.round(ms));
    }
  }

  durum() {
    return {
      doluMs: Math.round(this.dolu / this.ms),
      hedefMs: Math.round(this.hedef / this.ms),
      bosalma: this.bosalma,
      atilan: this.atilan,
    };
  }
}

globalThis.MotorHalkasi = MotorHalkasi;

// Packets of returned audio: 256 interleaved stereo frames.
const GERI_PAKET = 256;

const portMu = (d) => d !== null && typeof d === 'object' && d.port && typeof d.port.postMessage === 'function';

if (typeof registerProcessor === 'function') {
  class MotorHalkaIslemci extends AudioWorkletProcessor {
    constructor(secenek) {
      super();
      this.halka = new MotorHalkasi(sampleRate, (secenek && secenek.processorOptions) || {});
      this.sonRapor = currentFrame;
      // The engine worker's port feeds the same handler, so packets skip the main thread.
      const al = (e) => {
        const d = e.data;
        if (d instanceof Float32Array) this.halka.it(d);
        else if (portMu(d)) d.port.onmessage = al;
      };
      this.port.onmessage = al;
    }

    process(_girisler, cikislar) {
      const c = cikislar[0];
      if (c && c.length > 0) this.halka.cek(c, c[0].length);
      if (currentFrame - this.sonRapor >= sampleRate) {
        this.sonRapor = currentFrame;
        this.port.postMessage(this.halka.durum());
      }
      return true;
    }
  }

  class MotorGondericiIslemci extends AudioWorkletProcessor {
    constructor() {
      super();
      this.hedef = null;
      this.paket = new Float32Array(2 * GERI_PAKET);
      this.n = 0;
      this.port.onmessage = (e) => {
        if (portMu(e.data)) this.hedef = e.data.port;
      };
    }

    process(girisler, cikislar) {
      const c = cikislar[0];
      if (c) for (const k of c) k.fill(0);
      const g = girisler[0];
      if (!this.hedef || !g || g.length === 0) return true;
      const L = g[0];
      const R = g.length > 1 ? g[1] : g[0];
      for (let i = 0; i < L.length; i++) {
        this.paket[2 * this.n] = L[i];
        this.paket[2 * this.n + 1] = R[i];
        if (++this.n === GERI_PAKET) {
          const p = this.paket;
          try {
            this.hedef.postMessage(p, [p.buffer]);
          } catch {
            // a closed port loses the packet
          }
          this.paket = new Float32Array(2 * GERI_PAKET);
          this.n = 0;
        }
      }
      return true;
    }
  }

  registerProcessor('motor-halka', MotorHalkaIslemci);
  registerProcessor('motor-gonderici', MotorGondericiIslemci);
}
