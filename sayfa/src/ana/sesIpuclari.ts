// Short interface sounds confirming mute, deafen, camera, screen and moves: synthesised tones,
// the announcement bell and the stage sweeps, and recorded action sounds with a tone to fall
// back on. Everything keeps quiet while a karaoke video plays.
import { sitePath } from '../arka';
import { karaokeVideosuVar } from './karaokeDeposu';

export type TonTuru =
  | 'mute-off' | 'mute-on' | 'deafen-off' | 'deafen-on' | 'camera-on' | 'camera-off'
  | 'screen-on' | 'screen-off' | 'radio-on' | 'radio-off' | 'user-moved' | 'sip';
export type OzelTon = 'duyuru' | 'sahne-ac' | 'sahne-kapa';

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

export const ANA_SEVIYE = 0.22;
const UYKU_MS = 1500;

// A kind whose recorded file replaces the tone (played at the master level); none so far.
export const TON_DOSYALARI: Partial<Record<TonTuru | OzelTon, string>> = {};

const ustel = (p: AudioParam, v: number, t: number) => p.exponentialRampToValueAtTime(Math.max(0.0001, v), t);

// One table tone into the context from `bas`: a sine through the steps and a triangle an
// octave up mixed at the shimmer level, through a low-pass; returns when it ends.
function tabloTonu(ctx: BaseAudioContext, t: Ton, seviye: number, bas: number): number {
  const suzgec = ctx.createBiquadFilter();
  suzgec.type = 'lowpass';
  suzgec.frequency.value = t.kesim;
  suzgec.Q.value = 0.7;
  const kazanc = ctx.createGain();
  kazanc.gain.setValueAtTime(0.0001, bas);
  ustel(kazanc.gain, seviye, bas + 0.01);
  ustel(kazanc.gain, seviye * 0.55, bas + t.sure * 0.45);
  ustel(kazanc.gain, 0.0001, bas + t.sure);
  suzgec.connect(kazanc).connect(ctx.destination);
  const dilim = t.sure / t.adimlar.length;
  const parilti = ctx.createGain();
  parilti.gain.value = t.parilti;
  parilti.connect(suzgec);
  const dugumler: AudioNode[] = [suzgec, kazanc, parilti];
  let biten = 0;
  for (const [tip, kat, hedef] of [['sine', 1, suzgec], ['triangle', 2, parilti]] as const) {
    const o = ctx.createOscillator();
    o.type = tip;
    t.adimlar.forEach((f, i) => {
      if (i === 0) o.frequency.setValueAtTime(f * kat, bas);
      else o.frequency.exponentialRampToValueAtTime(f * kat, bas + dilim * i);
    });
    o.connect(hedef);
    o.onended = () => {
      o.disconnect();
      if (++biten === 2) dugumler.forEach((d) => d.disconnect());
    };
    o.start(bas);
    o.stop(bas + t.sure + 0.02);
  }
  return bas + t.sure + 0.02;
}

// The announcement bell: six decaying partials of 880 Hz.
function duyuruZili(ctx: BaseAudioContext, seviye: number, bas: number): number {
  const oranlar = [0.5, 1, 1.18, 1.5, 2, 2.76];
  const agirliklar = [0.55, 1, 0.42, 0.3, 0.2, 0.1];
  const sonmeler = [2.4, 1.9, 1.2, 0.9, 0.6, 0.38];
  const suzgec = ctx.createBiquadFilter();
  suzgec.type = 'lowpass';
  suzgec.frequency.value = 6000;
  suzgec.Q.value = 0.5;
  const toplam = ctx.createGain();
  toplam.gain.value = (seviye * 1.2) / agirliklar.reduce((a, b) => a + b, 0);
  toplam.connect(suzgec).connect(ctx.destination);
  oranlar.forEach((r, i) => {
    const o = ctx.createOscillator();
    o.frequency.value = 880 * r;
    const g = ctx.createGain();
    g.gain.setValueAtTime(0.0001, bas);
    ustel(g.gain, agirliklar[i], bas + 0.004);
    ustel(g.gain, 0.0001, bas + sonmeler[i]);
    o.connect(g).connect(toplam);
    o.onended = () => g.disconnect();
    o.start(bas);
    o.stop(bas + sonmeler[i] + 0.02);
  });
  return bas + 2.42;
}

// The stage curtain: band-passed noise and a sawtooth sweeping down (opening) or up (closing).
function sahneSupurmesi(ctx: BaseAudioContext, ac: boolean, seviye: number, bas: number): number {
  const uzunluk = ac ? 0.95 : 0.55;
  const son = bas + uzunluk;
  const cikis = ctx.createGain();
  cikis.gain.value = seviye * 1.05;
  cikis.connect(ctx.destination);
  const n = Math.ceil(ctx.sampleRate * uzunluk);
  const tampon = ctx.createBuffer(2, n, ctx.sampleRate);
  for (let k = 0; k < 2; k++) {
    const v = tampon.getChannelData(k);
    for (let i = 0; i < n; i++) v[i] = Math.random() * 2 - 1;
  }
  const gurultu = ctx.createBufferSource();
  gurultu.buffer = tampon;
  const bant = ctx.createBiquadFilter();
  bant.type = 'bandpass';
  bant.Q.value = 0.9;
  bant.frequency.setValueAtTime(ac ? 5200 : 420, bas);
  ustel(bant.frequency, ac ? 520 : 4600, son);
  const gz = ctx.createGain();
  gz.gain.setValueAtTime(0.0001, bas);
  ustel(gz.gain, 0.75, bas + (ac ? 0.16 : 0.09));
  ustel(gz.gain, 0.5, bas + uzunluk * 0.6);
  ustel(gz.gain, 0.0001, son + 0.01);
  gurultu.connect(bant).connect(gz).connect(cikis);
  gurultu.start(bas);
  gurultu.stop(son + 0.02);
  const testere = ctx.createOscillator();
  testere.type = 'sawtooth';
  testere.frequency.setValueAtTime(ac ? 900 : 130.82, bas);
  ustel(testere.frequency, ac ? 65.41 : 1400, son);
  const alcak = ctx.createBiquadFilter();
  alcak.type = 'lowpass';
  alcak.frequency.setValueAtTime(ac ? 3200 : 600, bas);
  ustel(alcak.frequency, ac ? 380 : 4200, son);
  const gt = ctx.createGain();
  gt.gain.setValueAtTime(0.0001, bas);
  ustel(gt.gain, 0.14, bas + (ac ? 0.16 : 0.09));
  ustel(gt.gain, 0.0001, son + 0.01);
  testere.connect(alcak).connect(gt).connect(cikis);
  testere.start(bas);
  testere.stop(son + 0.02);
  if (!ac) return son + 0.02;
  const dip = ctx.createOscillator();
  dip.frequency.value = 65.41;
  const gd = ctx.createGain();
  gd.gain.setValueAtTime(0.055, bas);
  ustel(gd.gain, 0.26, son);
  ustel(gd.gain, 0.0001, son + 0.7);
  dip.connect(gd).connect(cikis);
  dip.start(bas);
  dip.stop(son + 0.72);
  return son + 0.72;
}

// Builds the kind's sound into the context from `bas`; the end time, or null for an unknown kind.
export function tonKur(ctx: BaseAudioContext, tur: string, bas = ctx.currentTime): number | null {
  if (tur === 'duyuru') return duyuruZili(ctx, ANA_SEVIYE, bas);
  if (tur === 'sahne-ac' || tur === 'sahne-kapa') return sahneSupurmesi(ctx, tur === 'sahne-ac', ANA_SEVIYE, bas);
  const t = (TONLAR as Record<string, Ton | undefined>)[tur];
  if (!t) return null;
  return tabloTonu(ctx, t, tur === 'sip' ? ANA_SEVIYE / 2 : ANA_SEVIYE, bas);
}

const bilinen = (tur: string) => tur in TONLAR || tur === 'duyuru' || tur === 'sahne-ac' || tur === 'sahne-kapa';

let ctx: AudioContext | null = null;
let uyku: ReturnType<typeof setTimeout> | null = null;

// Plays a tone by kind on the page's one interface context, which sleeps 1.5 s after the last
// tone ends. Unknown kinds and anything during a karaoke video are ignored.
export function tonCal(tur: string): void {
  if (!bilinen(tur) || karaokeVideosuVar()) return;
  const dosya = TON_DOSYALARI[tur as TonTuru];
  if (dosya) {
    const a = new Audio(dosya);
    a.volume = ANA_SEVIYE;
    void a.play().catch(() => undefined);
    return;
  }
  if (uyku) clearTimeout(uyku);
  let bitis = 0;
  try {
    if (typeof AudioContext === 'undefined') return;
    ctx ??= new AudioContext();
    if (ctx.state === 'suspended') void ctx.resume();
    bitis = Math.max(0, (tonKur(ctx, tur) ?? ctx.currentTime) - ctx.currentTime);
  } catch (e) {
    console.warn('>>> [ses] ton calinamadi:', e);
  }
  uyku = setTimeout(() => {
    if (ctx?.state === 'running') void ctx.suspend();
  }, bitis * 1000 + UYKU_MS);
}

// Action sounds: the recorded file, tried from the page, then the site, then the bare path;
// an empty, missing or blocked file costs one try per session, then the tone is used directly.
const bozukYollar = new Set<string>();
export const eylemSesiAdresleri = (yol: string, koken: string): string[] =>
  [koken + yol, sitePath(yol), yol].filter((x, i, l) => l.indexOf(x) === i);

export async function eylemSesiCal(yol: string, yedek: TonTuru): Promise<void> {
  if (karaokeVideosuVar()) return;
  if (bozukYollar.has(yol) || typeof Audio === 'undefined') return tonCal(yedek);
  for (const url of eylemSesiAdresleri(yol, window.location.origin)) {
    const a = new Audio(url);
    a.volume = 0.45;
    let bos = false;
    a.addEventListener('loadedmetadata', () => {
      if (Number.isFinite(a.duration) && a.duration >= 0.02) return;
      bos = true;
      a.pause();
      bozukYollar.add(yol);
      console.log(`>>> Action sound is empty, using synth: ${url}`);
      tonCal(yedek);
    });
    try {
      await a.play();
      if (!bos) console.log(`>>> Action sound played: ${url}`);
      return;
    } catch (e) {
      if (bos) return;
      console.warn(`>>> Action sound failed for ${url}:`, e);
    }
  }
  bozukYollar.add(yol);
  tonCal(yedek);
}

// The recorded sounds of the own buttons, with their tones.
export const EYLEM_SESLERI = {
  sessiz: ['/sfx/mic_mute.wav', 'mute-on'],
  sesli: ['/sfx/mic_unmute.wav', 'mute-off'],
  sagir: ['/sfx/deafen.wav', 'deafen-on'],
  duyar: ['/sfx/undeafen.wav', 'deafen-off'],
  yayinBasla: ['/sfx/stream_start.wav', 'screen-on'],
  yayinBitir: ['/sfx/stream_stop.wav', 'screen-off'],
} as const satisfies Record<string, readonly [string, TonTuru]>;

export function eylemCal(k: keyof typeof EYLEM_SESLERI): void {
  const [yol, ton] = EYLEM_SESLERI[k];
  void eylemSesiCal(yol, ton);
}
