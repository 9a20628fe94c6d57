// The page's effect processors from their module text in a Node worklet scope, and the
// impulse, tempo and link rules as tables.
import { afterEach, describe, expect, test, vi } from 'vitest';
import kaynak from './sesEfektleri.worklet.js?raw';
import { workletKapsami } from './deneme';
import { buildReverbImpulse, karisimBagi, tempoDelayTime } from './sesEfektleri';

const kapsam = workletKapsami(kaynak, 48000);
const azaltma = kapsam.genel.azaltma as (s: number, e: number, o: number) => number;
type Cekirdek = { ayarla(d: object): void; isle(L: Float32Array, R: Float32Array, n: number): void; limKazanc: number };
const Dinamik = kapsam.genel.QuvanaDinamikCekirdek as new (hiz: number) => Cekirdek;

describe('dynamics', () => {
  test.each([
    [-21, -18, 4, 0],
    [-18, -18, 4, 0.5625],
    [-15, -18, 4, 2.25],
    [-8, -18, 4, 7.5],
    [0, -18, 1.01, 0],
    [-30, -18, 4, 0],
  ])('azaltma(%f dB, threshold %f, ratio %f) = %f dB', (s, e, o, b) => {
    expect(azaltma(s, e, o)).toBeCloseTo(b, 10);
  });

  function sinyal(n: number, genlik: number): Float32Array {
    return Float32Array.from({ length: n }, (_, i) => genlik * Math.sin((2 * Math.PI * 440 * i) / 48000));
  }

  test('a ratio of 1.01 or less passes the sound untouched even with the compressor on', () => {
    const d = new Dinamik(48000);
    d.ayarla({ komp: true, oran: 1.01, kazanc: 12 });
    const L = sinyal(512, 0.5);
    const R = sinyal(512, 0.5);
    const once = L.slice();
    d.isle(L, R, 512);
    expect(Array.from(L)).toEqual(Array.from(once));
  });

  test.each([
    [-1, 1.5, 10 ** (-1 / 20)],
    [-40, 0.5, 10 ** (-30 / 20)], // a ceiling below -30 dB acts as -30 dB
  ])('a limiter alone (ceiling %f dB) holds a %f sine at its ceiling', (tavan, genlik, siniri) => {
    const d = new Dinamik(48000);
    d.ayarla({ lim: true, tavan });
    const L = sinyal(4800, genlik);
    const R = sinyal(4800, genlik);
    d.isle(L, R, 4800);
    const tepe = Math.max(...L.map(Math.abs));
    expect(tepe).toBeLessThanOrEqual(siniri + 1e-6);
    expect(tepe).toBeGreaterThan(siniri * 0.9);
  });

  test('the compressor settles at the soft-knee curve’s reduction plus makeup', () => {
    const d = new Dinamik(48000);
    d.ayarla({ komp: true, esik: -30, oran: 4, kazanc: 6, atak: 1, birakma: 50 });
    // a steady level of -10 dB: 20 dB over, 15 dB of reduction, 6 dB makeup
    const L = new Float32Array(48000).fill(10 ** (-10 / 20));
    const R = L.slice();
    d.isle(L, R, 48000);
    expect(20 * Math.log10(L[47999])).toBeCloseTo(-10 - 15 + 6, 1);
  });
});

describe('gate', () => {
  test('closes towards 1 - reduction over 100 ms below the threshold and opens within a few ms', () => {
    type Kapi = { isle(g: Float32Array[], c: Float32Array[], n: number, e: number, a: number, r: number): void; kazanc: number };
    const k = new (kapsam.genel.KapiCekirdek as new (h: number) => Kapi)(48000);
    const sessiz = [new Float32Array(4800).fill(0.001)];
    const cikis = [new Float32Array(4800)];
    k.isle(sessiz, cikis, 4800, 0.01, 1, 0.8); // 100 ms: one time constant
    expect(k.kazanc).toBeCloseTo(0.2 + 0.8 * Math.exp(-1), 3);
    k.isle(sessiz, cikis, 4800 * 9, 0.01, 1, 0.8);
    expect(k.kazanc).toBeCloseTo(0.2, 3);
    const yuksek = [new Float32Array(480).fill(0.5)];
    k.isle(yuksek, [new Float32Array(480)], 480, 0.01, 1, 0.8); // 10 ms: two time constants
    expect(k.kazanc).toBeCloseTo(1 - 0.8 * Math.exp(-2), 3);
    // disabled: always open
    const acik = new (kapsam.genel.KapiCekirdek as new (h: number) => Kapi)(48000);
    acik.isle(sessiz, cikis, 4800, 0.01, 0, 0.8);
    expect(acik.kazanc).toBe(1);
  });
});

describe('tempo and impulse', () => {
  test.each([
    [120, '1/8.', 0.375],
    [20, '1/4', 2],
    [120, '1/16', 0.125],
    [401, '1/4', null],
    [19, '1/4', null],
    [120, '1/2', null],
  ])('tempoDelayTime(%i, %s) = %j', (bpm, nota, b) => {
    expect(tempoDelayTime(bpm, nota)).toBe(b);
  });

  test('the same seed and parameters give the same impulse; its length, predelay and energy follow the rules', () => {
    const p = { sure: 1, onGecikme: 0.05, ton: 0.3, genislik: 0.5 };
    const [L, R] = buildReverbImpulse(48000, p);
    const [L2] = buildReverbImpulse(48000, p);
    expect(Array.from(L)).toEqual(Array.from(L2));
    expect(Array.from(buildReverbImpulse(48000, p, 8)[0])).not.toEqual(Array.from(L));
    expect(L.length).toBe(2400 + Math.ceil(48000 * (1 * 1.05 + 0.1)));
    let enerji = 0;
    for (let i = 0; i < L.length; i++) enerji += L[i] * L[i] + R[i] * R[i];
    expect(enerji).toBeCloseTo(0.5, 5); // (0.5 / sqrt(s / 2))^2 * s = 0.5
    expect(Math.max(...L.slice(0, 2400).map(Math.abs))).toBeLessThan(1e-6); // nothing before the predelay
    // out-of-range parameters are clamped: 20 s decays like 8 s
    expect(buildReverbImpulse(8000, { sure: 20, onGecikme: 1 })[0].length).toBe(1200 + Math.ceil(8000 * (8 * 1.05 + 0.1)));
  });
});

describe('mix-driven input links', () => {
  afterEach(() => vi.useRealTimers());

  test('a mix of 0 and back within 400 ms never removes the link; after 400 ms it goes', () => {
    vi.useFakeTimers();
    const kaynakDugum = { connect: vi.fn(), disconnect: vi.fn() };
    const bag = karisimBagi(kaynakDugum as unknown as AudioNode, {} as AudioNode);
    bag(0.3);
    bag(0.5);
    expect(kaynakDugum.connect).toHaveBeenCalledTimes(1);
    bag(0);
    vi.advanceTimersByTime(300);
    bag(0.2);
    vi.advanceTimersByTime(1000);
    expect(kaynakDugum.disconnect).not.toHaveBeenCalled();
    bag(0);
    vi.advanceTimersByTime(399);
    expect(kaynakDugum.disconnect).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(kaynakDugum.disconnect).toHaveBeenCalledTimes(1);
    bag(0.1);
    expect(kaynakDugum.connect).toHaveBeenCalledTimes(2);
  });
});
