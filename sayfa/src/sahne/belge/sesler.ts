// Stage sounds synthesised with the audio graph, and controller rumble.

export const NOTA: Record<string, number> = {
  Do: 261.6, Re: 293.7, Mi: 329.6, Fa: 349.2, Sol: 392, La: 440, Si: 493.9,
  C: 261.6, 'C#': 277.2, D: 293.7, 'D#': 311.1, E: 329.6, F: 349.2, 'F#': 370, G: 392, 'G#': 415.3, A: 440, 'A#': 466.2, B: 493.9,
};

// Root and third of a key name: "Fa♯ minör" -> Fa (after dropping the sign), minor.
export function akorKoku(ton: string): { kok: number; ucuncu: number } {
  const ilk = ton.trim().split(/\s+/)[0] ?? '';
  const kok = NOTA[ilk] ?? NOTA[ilk.replace(/[♭#♯]/g, '')] ?? 440;
  const minor = /minör|hicaz/i.test(ton);
  return { kok, ucuncu: minor ? 1.1892 : 1.2599 };
}

export interface Ayarlar {
  sesAcik: boolean;
  titresimAcik: boolean;
}

type Baglam = AudioContext;

export class Sesler {
  ayar: Ayarlar = { sesAcik: true, titresimAcik: true };
  private ctx: Baglam | null = null;
  private olmadi = false;

  constructor(private kumanda: () => { vibrationActuator?: { playEffect(t: string, p: object): Promise<unknown> } | null } | null) {}

  baglam(): Baglam | null {
    if (this.olmadi) return null;
    if (!this.ctx) {
      try {
        const C = window.AudioContext ?? (window as unknown as { webkitAudioContext?: typeof AudioContext }).webkitAudioContext;
        this.ctx = new C();
      } catch {
        this.olmadi = true;
        return null;
      }
    }
    if (this.ctx.state === 'suspended') void this.ctx.resume().catch(() => undefined);
    return this.ctx;
  }

  tik(frekans: number): void {
    if (!this.ayar.sesAcik) return;
    const c = this.baglam();
    if (!c) return;
    const t = c.currentTime;
    const o = c.createOscillator();
    o.type = 'triangle';
    o.frequency.value = frekans;
    const f = c.createBiquadFilter();
    f.type = 'lowpass';
    f.frequency.value = 2400;
    const g = c.createGain();
    g.gain.setValueAtTime(0.0001, t);
    g.gain.exponentialRampToValueAtTime(0.05, t + 0.005);
    g.gain.exponentialRampToValueAtTime(0.0001, t + 0.09);
    o.connect(f).connect(g).connect(c.destination);
    o.start(t);
    o.stop(t + 0.1);
  }

  akor(ton = 'La', uzun = false, bas?: number): void {
    if (!this.ayar.sesAcik) return;
    const c = this.baglam();
    if (!c) return;
    const t0 = bas ?? c.currentTime;
    const { kok, ucuncu } = akorKoku(ton);
    const ana = c.createGain();
    ana.gain.value = 1;
    const lp = c.createBiquadFilter();
    lp.type = 'lowpass';
    if (uzun) {
      lp.frequency.setValueAtTime(400, t0);
      lp.frequency.exponentialRampToValueAtTime(5000, t0 + 2.2);
    } else lp.frequency.value = 3000;
    ana.connect(lp).connect(c.destination);
    const oranlar = uzun ? [0.5, 1, ucuncu, 1.4983, 2, 2.2449] : [1, ucuncu, 1.4983, 2];
    oranlar.forEach((oran, i) => {
      const t = t0 + i * (uzun ? 0.06 : 0.035);
      const f = (kok / 2) * oran;
      const g = c.createGain();
      g.gain.setValueAtTime(0.0001, t);
      g.gain.exponentialRampToValueAtTime(uzun ? 0.018 : 0.045, t + (uzun ? 0.5 : 0.02));
      const son = t + (uzun ? 3.6 : 0.9);
      g.gain.exponentialRampToValueAtTime(0.0001, son);
      g.connect(ana);
      for (const cent of uzun ? [-6, 6] : [0]) {
        const o = c.createOscillator();
        o.type = uzun ? 'sawtooth' : 'sine';
        o.frequency.value = f;
        o.detune.value = cent;
        o.connect(g);
        o.start(t);
        o.stop(son + 0.1);
      }
    });
  }

  private gurultu(c: Baglam, sure: number): AudioBufferSourceNode {
    const b = c.createBuffer(1, Math.max(1, Math.floor(c.sampleRate * sure)), c.sampleRate);
    const v = b.getChannelData(0);
    for (let i = 0; i < v.length; i++) v[i] = Math.random() * 2 - 1;
    const s = c.createBufferSource();
    s.buffer = b;
    return s;
  }

  igneDusur(): void {
    if (!this.ayar.sesAcik) return;
    const c = this.baglam();
    if (!c) return;
    const t = c.currentTime;
    // thump
    const o = c.createOscillator();
    o.frequency.setValueAtTime(90, t);
    o.frequency.exponentialRampToValueAtTime(38, t + 0.25);
    const og = c.createGain();
    og.gain.setValueAtTime(0.35, t);
    og.gain.exponentialRampToValueAtTime(0.0001, t + 0.35);
    o.connect(og).connect(c.destination);
    o.start(t);
    o.stop(t + 0.4);
    // click
    const k = this.gurultu(c, 0.08);
    const kb = c.createBiquadFilter();
    kb.type = 'bandpass';
    kb.frequency.value = 1800;
    const kg = c.createGain();
    kg.gain.setValueAtTime(0.25, t);
    kg.gain.exponentialRampToValueAtTime(0.0001, t + 0.08);
    k.connect(kb).connect(kg).connect(c.destination);
    k.start(t);
    // crackle
    const h = this.gurultu(c, 2.4);
    const hp = c.createBiquadFilter();
    hp.type = 'highpass';
    hp.frequency.value = 3500;
    const kapi = c.createGain();
    for (let i = 0; i < 22; i++) kapi.gain.setValueAtTime(Math.random() < 0.5 ? 0 : 1, t + 0.1 + Math.random() * 2);
    const hg = c.createGain();
    hg.gain.setValueAtTime(0.0001, t);
    hg.gain.linearRampToValueAtTime(0.02, t + 0.2);
    hg.gain.linearRampToValueAtTime(0.0001, t + 2.4);
    h.connect(hp).connect(kapi).connect(hg).connect(c.destination);
    h.start(t);
    // whoosh
    const w = this.gurultu(c, 1);
    const wb = c.createBiquadFilter();
    wb.type = 'bandpass';
    wb.Q.value = 2;
    wb.frequency.setValueAtTime(300, t + 0.2);
    wb.frequency.exponentialRampToValueAtTime(6000, t + 1.1);
    const wg = c.createGain();
    wg.gain.setValueAtTime(0.0001, t + 0.2);
    wg.gain.exponentialRampToValueAtTime(0.08, t + 1.05);
    wg.gain.exponentialRampToValueAtTime(0.0001, t + 1.2);
    w.connect(wb).connect(wg).connect(c.destination);
    w.start(t + 0.2);
    this.akor('Re minör', true, t + 0.35);
  }

  titret(guc = 0.4, sure = 40): void {
    if (!this.ayar.titresimAcik) return;
    try {
      const a = this.kumanda()?.vibrationActuator;
      if (a) void a.playEffect('dual-rumble', { duration: sure, strongMagnitude: 0.6 * guc, weakMagnitude: guc }).catch(() => undefined);
    } catch {
      // a controller without an actuator
    }
  }
}
