// The two sounds of the sender: the message file and the short "sip" tone.

export function dosyaCal(adres: string, seviye: number): void {
  const a = new Audio(adres);
  a.volume = seviye;
  void a.play().catch(() => {});
}

let baglam: AudioContext | null = null;

// "sip": a sine stepping 587.33 → 1174.66 Hz over 60 ms through a 2.4 kHz low-pass, at level 0.11.
export function sipCal(): void {
  const Ctor = (globalThis as { AudioContext?: typeof AudioContext }).AudioContext;
  if (!Ctor) return;
  baglam ??= new Ctor();
  const c = baglam;
  const t = c.currentTime;
  const sure = 0.06;
  const o = c.createOscillator();
  o.type = 'sine';
  o.frequency.setValueAtTime(587.33, t);
  o.frequency.setValueAtTime(1174.66, t + sure / 2);
  const f = c.createBiquadFilter();
  f.type = 'lowpass';
  f.frequency.value = 2400;
  f.Q.value = 0.7;
  const g = c.createGain();
  g.gain.setValueAtTime(0.0001, t);
  g.gain.exponentialRampToValueAtTime(0.11, t + 0.005);
  g.gain.exponentialRampToValueAtTime(0.0001, t + sure);
  o.connect(f).connect(g).connect(c.destination);
  o.start(t);
  o.stop(t + sure + 0.02);
}
