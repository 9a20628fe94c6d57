// The browser path's two processors from their source text in a worklet scope made of plain
// Node (the engine module first: it leaves the ring class on the global scope).
import { describe, expect, test, vi } from 'vitest';
import motorKaynagi from '../motorHalka.worklet.js?raw';
import kaynak from './webAkis.worklet.js?raw';
import { disPort, workletKapsami } from '../deneme';

// each module in a scope of its own, as two modules loaded into one context
const ikiModul = `{\n${motorKaynagi}\n}\n{\n${kaynak}\n}`;
const sonraki = (p: MessagePort) => new Promise<unknown>((ok) => (p.onmessage = (e) => ok(e.data)));
const bekle = () => new Promise((r) => setTimeout(r, 20));

describe('web-akis-mik', () => {
  test.each([48000, 44100])('a %i Hz context: a 440 Hz tone leaves as 48 kHz mono frames of the size asked for', async (hiz) => {
    const k = workletKapsami(ikiModul, hiz);
    const Mik = k.islemciler.get('web-akis-mik')!;
    const m = new Mik();
    const kanal = new MessageChannel();
    disPort(m).postMessage({ port: kanal.port1 }, [kanal.port1]);
    await bekle();
    kanal.port2.postMessage({ kare: 480 });
    // the size arrives by message: on a loaded machine 20 ms may not be enough
    await vi.waitFor(() => expect((m as unknown as { kare: number }).kare).toBe(480), { timeout: 10_000 });
    const cerceveler: Float32Array[] = [];
    kanal.port2.onmessage = (e) => cerceveler.push(e.data as Float32Array);
    let n = 0;
    const cikis = [[new Float32Array(128)]];
    for (let b = 0; b < hiz / 128; b++) {
      // stereo in, mixed to mono: left carries the tone, right nothing
      const L = Float32Array.from({ length: 128 }, (_, i) => Math.sin((2 * Math.PI * 440 * (n + i)) / hiz));
      m.process([[L, new Float32Array(128)]], cikis, {});
      n += 128;
    }
    // one second in: about 100 frames of 10 ms, each of 480 samples at half the level
    await vi.waitFor(() => expect(cerceveler.length).toBeGreaterThanOrEqual(98), { timeout: 10_000 });
    await bekle();
    expect(cerceveler.length).toBeLessThanOrEqual(100);
    expect(cerceveler.every((c) => c.length === 480)).toBe(true);
    const hepsi = cerceveler.flatMap((c) => Array.from(c));
    expect(Math.max(...hepsi)).toBeCloseTo(0.5, 2);
    // 440 cycles a second at 48 kHz: zero crossings upwards every 109 samples
    const yukari = hepsi.filter((x, i) => i > 0 && hepsi[i - 1] < 0 && x >= 0).length;
    expect(Math.abs(yukari - (440 * hepsi.length) / 48000)).toBeLessThan(2);
    expect(cikis[0][0].every((x) => x === 0)).toBe(true);
  });
});

describe('web-akis-cal', () => {
  test('per-peer gain and linear pan, brightness as a low-pass, levels reported; a removed peer is silent', async () => {
    const k = workletKapsami(ikiModul, 48000);
    const Cal = k.islemciler.get('web-akis-cal')!;
    const c = new Cal({ processorOptions: { hedefMs: 10, enAzMs: 4, enCokMs: 120 } });
    const kanal = new MessageChannel();
    disPort(c).postMessage({ port: kanal.port1 }, [kanal.port1]);
    await bekle();
    // 100 ms in packets of 10 ms
    const besle = (kimlik: string, deger: number) => {
      for (let i = 0; i < 10; i++) kanal.port2.postMessage({ k: kimlik, d: new Float32Array(2 * 480).fill(deger) });
    };
    const cal = () => {
      const out = [[new Float32Array(128), new Float32Array(128)]];
      c.process([], out, {});
      k.currentFrame += 128;
      return out[0];
    };
    // messages arrive in order: once the gain sent after the packets is in, so are they
    const es = () => (c as unknown as { esler: Map<string, { kazanc: number; a: number }> }).esler.get('a');
    besle('a', 0.4);
    kanal.port2.postMessage({ k: 'a', kazanc: { gain: 0.5, pan: -0.5, parlak: 1 } });
    await vi.waitFor(() => expect(es()?.kazanc).toBe(0.5), { timeout: 10_000 });
    for (let i = 0; i < 10; i++) cal();
    const [L, R] = cal();
    // left: 0.4 × 0.5 × min(1, 1.5); right: 0.4 × 0.5 × min(1, 0.5)
    expect(L[64]).toBeCloseTo(0.2, 5);
    expect(R[64]).toBeCloseTo(0.1, 5);
    const seviye = sonraki(kanal.port2);
    for (let i = 0; i < 20; i++) cal();
    expect(await seviye).toEqual({ seviye: { a: expect.closeTo(0.4, 5) } });

    // a dark peer: the coefficient of brightness 0 is 1 - e^(-2π·700/48000)
    const a = (k.genel.webAkisAlcakKatsayi as (p: unknown, h: number) => number)(0, 48000);
    expect(a).toBeCloseTo(1 - Math.exp((-2 * Math.PI * 700) / 48000), 9);
    expect((k.genel.webAkisAlcakKatsayi as (p: unknown, h: number) => number)('x', 48000)).toBe(1);
    kanal.port2.postMessage({ k: 'a', kazanc: { gain: 1, pan: 0, parlak: 0 } });
    await vi.waitFor(() => expect(es()?.a).toBeLessThan(1), { timeout: 10_000 });
    const ilk = cal()[0][0];
    expect(ilk).toBeGreaterThan(0);
    expect(ilk).toBeLessThan(0.4 * 0.2);

    kanal.port2.postMessage({ sil: 'a' });
    await vi.waitFor(() => expect(es()).toBeUndefined(), { timeout: 10_000 });
    expect(cal()[0].every((x) => x === 0)).toBe(true);
  });
});
