// The peers' sound in the local graph: each remote stream gets gain, brightness, pan, meters and
// (when asked) the walkie-talkie path, all summed into the graph's master mix.
import type { EsCikisi } from './esKarisimi';
import { WalkieTalkiePath, playWalkieTalkieClick } from './sesEfektleri';
import { parlakKesim } from './seviye';
import { UZAK_OGE_ONEKI, kes, type Uzak } from './yerelGrafTurleri';
import { esKazanclari } from './yerelGrafKurallari';

// The graph as the peers see it, read on every call: the context and master mix come and go.
export interface EsOrtami {
  ctx: AudioContext | null;
  hedef: AudioNode | null;
  sagir: boolean;
}

export class UzakEsler {
  readonly uzaklar = new Map<string, Uzak>();
  readonly kayitliKarisimlar = new Map<string, EsCikisi>();
  readonly udpEsleri = new Set<string>();

  constructor(private readonly ortam: () => EsOrtami) {}

  bagla(id: string, akis: MediaStream): void {
    const { ctx, hedef, sagir } = this.ortam();
    if (!ctx || !hedef) return;
    this.coz(id);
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
      kaynak.connect(kazanc).connect(alcak).connect(denge).connect(hedef);
      let kirpma: AnalyserNode | null = null;
      try {
        kirpma = ctx.createAnalyser();
        kirpma.fftSize = 4096;
        kaynak.connect(kirpma);
      } catch (e) {
        kirpma = null;
        console.warn('>>> [ses] kirpilma olceri kurulamadi:', e);
      }
      const ilk: EsCikisi = { kazanc: sagir ? 0 : 1, denge: 0, parlak: 1, telsiz: false };
      const u: Uzak = { akis, kaynak, kazanc, alcak, denge, analiz, kirpma, oge, karisim: ilk, udp: this.udpEsleri.has(id), telsiz: null };
      this.uzaklar.set(id, u);
      this.karisimUygula(u, this.kayitliKarisimlar.get(id) ?? ilk);
    } catch (e) {
      console.warn('>>> [ses] uzak ses baglanamadi:', e);
    }
  }

  coz(id: string): void {
    const u = this.uzaklar.get(id);
    if (!u) return;
    this.uzaklar.delete(id);
    u.telsiz?.birak();
    for (const d of [u.kaynak, u.kazanc, u.alcak, u.denge, u.analiz, u.kirpma]) kes(d);
    u.oge.srcObject = null;
    u.oge.remove();
  }

  karisimAyarla(id: string, karisim: EsCikisi): void {
    this.kayitliKarisimlar.set(id, karisim);
    const u = this.uzaklar.get(id);
    if (u) this.karisimUygula(u, karisim);
  }

  udpAyarla(idler: Iterable<string>): void {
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
    const { ctx: c, hedef: h } = this.ortam();
    const ctx = c!;
    const hedef = h!;
    const onceki = u.karisim.telsiz;
    u.karisim = { ...k };
    if (k.telsiz && !u.telsiz) u.telsiz = WalkieTalkiePath(ctx, u.kaynak, hedef);
    if (k.telsiz !== onceki) playWalkieTalkieClick(ctx, hedef, k.telsiz);
    const t = ctx.currentTime;
    u.denge.pan.setTargetAtTime(k.denge, t, 0.03);
    u.alcak.frequency.setTargetAtTime(parlakKesim(k.parlak, ctx.sampleRate), t, 0.08);
    this.kazancUygula(u);
  }

  private kazancUygula(u: Uzak): void {
    const t = this.ortam().ctx!.currentTime;
    const [normal, telsiz] = esKazanclari(u.karisim.kazanc, u.karisim.telsiz, u.udp);
    u.kazanc.gain.setTargetAtTime(normal, t, 0.01);
    u.telsiz?.cikis.gain.setTargetAtTime(telsiz, t, 0.01);
  }
}
