// Short synthesised interface tones confirming mute, deafen, camera, screen and moves.
export type TonTuru =
  | 'mute-off' | 'mute-on' | 'deafen-off' | 'deafen-on' | 'camera-on' | 'camera-off'
  | 'screen-on' | 'screen-off' | 'radio-on' | 'radio-off' | 'user-moved' | 'sip';

interface Ton {
  adimlar: number[];
  sure: number;
  parilti: number;
  kesim: number;
}

export const TONLAR: Record<TonTuru, Ton> = {
  'mute-off': { adimlar: [440, 659.25], sure: 0.11, parilti: 0.18, kesim: 3200 },
  'mute-on': { adimlar: [659.25, 440], sure: 0.11, parilti: 0.14, kesim: 2600 },
  'deafen-off': { adimlar: [440, 659.25, 880], sure: 0.2, parilti: 0.22, kesim: 3600 },
  'deafen-on': { adimlar: [880, 659.25, 440], sure: 0.2, parilti: 0.16, kesim: 2400 },
  'camera-on': { adimlar: [880, 1174.66], sure: 0.09, parilti: 0.3, kesim: 5200 },
  'camera-off': { adimlar: [1174.66, 880], sure: 0.09, parilti: 0.22, kesim: 4200 },
  'screen-on': { adimlar: [523.25, 783.99], sure: 0.13, parilti: 0.24, kesim: 3400 },
  'screen-off': { adimlar: [783.99, 523.25], sure: 0.13, parilti: 0.18, kesim: 2800 },
  'radio-on': { adimlar: [349.23, 440, 523.25], sure: 0.26, parilti: 0.26, kesim: 3000 },
  'radio-off': { adimlar: [523.25, 440, 349.23], sure: 0.22, parilti: 0.16, kesim: 2200 },
  'user-moved': { adimlar: [293.66, 587.33], sure: 0.3, parilti: 0.2, kesim: 2800 },
  sip: { adimlar: [587.33, 1174.66], sure: 0.06, parilti: 0, kesim: 2400 },
};

const ANA_SEVIYE = 0.22;

// Builds one tone into the context starting at `bas`: a sine through the steps and a triangle
// an octave up mixed at the shimmer level, through a low-pass, with a short fade in and out.
export function tonKur(ctx: BaseAudioContext, tur: string, bas = ctx.currentTime): boolean {
  const t = (TONLAR as Record<string, Ton | undefined>)[tur];
  if (!t) return false;
  const seviye = tur === 'sip' ? ANA_SEVIYE / 2 : ANA_SEVIYE;
  const suzgec = ctx.createBiquadFilter();
  suzgec.type = 'lowpass';
  suzgec.frequency.value = t.kesim;
  suzgec.Q.value = 0.7;
  const kazanc = ctx.createGain();
  kazanc.gain.setValueAtTime(0.0001, bas);
  kazanc.gain.exponentialRampToValueAtTime(seviye, bas + Math.min(0.01, t.sure / 4));
  kazanc.gain.setValueAtTime(seviye, bas + t.sure * 0.7);
  kazanc.gain.exponentialRampToValueAtTime(0.0001, bas + t.sure);
  suzgec.connect(kazanc).connect(ctx.destination);
  const dilim = t.sure / t.adimlar.length;
  const parilti = ctx.createGain();
  parilti.gain.value = t.parilti;
  parilti.connect(suzgec);
  for (const [tip, kat, hedef] of [['sine', 1, suzgec], ['triangle', 2, parilti]] as const) {
    const o = ctx.createOscillator();
    o.type = tip;
    t.adimlar.forEach((f, i) => {
      if (i === 0) o.frequency.setValueAtTime(f * kat, bas);
      else o.frequency.exponentialRampToValueAtTime(f * kat, bas + dilim * i);
    });
    o.connect(hedef);
    o.start(bas);
    o.stop(bas + t.sure + 0.02);
  }
  return true;
}

let ctx: AudioContext | null = null;
let uyku: ReturnType<typeof setTimeout> | null = null;

// Plays a tone by kind on the page's one interface context, which sleeps when idle.
export function tonCal(tur: string): void {
  if (typeof AudioContext === 'undefined' || !(tur in TONLAR)) return;
  try {
    ctx ??= new AudioContext();
    if (ctx.state === 'suspended') void ctx.resume();
    tonKur(ctx, tur);
    if (uyku) clearTimeout(uyku);
    uyku = setTimeout(() => void ctx?.suspend(), 5000);
  } catch (e) {
    console.warn('>>> [ses] ton calinamadi:', e);
  }
}
