// The engine ring and its two processors, evaluated from the module's source text in a
// worklet scope made of plain Node, and the ring's control in a seeded jitter simulation.
import { describe, expect, test, vi } from 'vitest';
import kaynak from './motorHalka.worklet.js?raw';
import { disPort, halkaSimulasyonu, workletKapsami, type MotorHalkasiSinifi, type MotorHalkasiT } from './deneme';
import { loadEngineWorklets } from './motorHalka';

const kapsam = workletKapsami(kaynak, 48000);
const Halka = kapsam.genel.MotorHalkasi as MotorHalkasiSinifi;

// Interleaved stereo frames: left = value, right = -value.
function kareler(n: number, deger: (i: number) => number = () => 0.5): Float32Array {
  const v = new Float32Array(2 * n);
  for (let i = 0; i < n; i++) {
    v[2 * i] = deger(i);
    v[2 * i + 1] = -deger(i);
  }
  return v;
}

// Feeds n frames as engine-sized packets of 128 frames; deger gets the running frame index.
function doldur(h: MotorHalkasiT, n: number, deger: (i: number) => number = () => 0.5): void {
  for (let bas = 0; bas < n; bas += 128) h.it(kareler(Math.min(128, n - bas), (i) => deger(bas + i)));
}

function cek(h: MotorHalkasiT, n = 128): [Float32Array, Float32Array] {
  const L = new Float32Array(n);
  const R = new Float32Array(n);
  h.cek([L, R], n);
  return [L, R];
}

const sonraki = (p: MessagePort) => new Promise<unknown>((ok) => (p.onmessage = (e) => ok(e.data)));

describe('MotorHalkasi', () => {
  test('waits for target + max(packet, 128) + 2 frames, even when fed one frame at a time', () => {
    const h = new Halka(48000, { hedefMs: 10 });
    const esik = 480 + 128 + 2;
    for (let i = 0; i < esik - 1; i++) h.it(kareler(1));
    expect(cek(h)[0].every((x) => x === 0)).toBe(true);
    expect(h.doluyor).toBe(true);
    h.it(kareler(1));
    const [L, R] = cek(h);
    expect(h.doluyor).toBe(false);
    expect(L[5]).toBeCloseTo(0.5);
    expect(R[5]).toBeCloseTo(-0.5);
  });

  test('big packets raise the prebuffer threshold', () => {
    const h = new Halka(48000, { hedefMs: 10 });
    h.it(kareler(600));
    expect(h.paket).toBe(600);
    cek(h);
    expect(h.doluyor).toBe(true); // needs 480 + 600 + 2
    h.it(kareler(482));
    cek(h);
    expect(h.doluyor).toBe(false);
  });

  test.each([
    // context rate, source rate, source frames per output frame
    [44100, 48000, 48000 / 44100],
    [48000, 48000, 1],
    [48000, 24000, 0.5],
  ])('a %i Hz context reading %i Hz blocks advances %f source frames per frame', (hiz, kaynakHiz, adim) => {
    const h = new Halka(hiz, { hedefMs: 10, kaynakHiz });
    expect(h.taban).toBeCloseTo(adim, 12);
    doldur(h, 4000, (i) => i / 4000);
    const once = h.dolu;
    const [L] = cek(h, 128);
    expect(once - h.dolu).toBe(Math.floor(128 * adim));
    // linear interpolation along the ramp
    expect(L[100] - L[99]).toBeCloseTo(adim / 4000, 6);
  });

  test('at 1:1 with an error within 2 ms the phase goes back to 0', () => {
    const h = new Halka(48000, { hedefMs: 10 });
    h.it(kareler(480 + 128 + 2 + 48));
    cek(h);
    h.faz = 0.4;
    h.enAz = h.hedef + 48; // 1 ms above
    h.degerlendir();
    expect(h.faz).toBe(0);
    expect(h.ince).toBe(0);
    const g = new Halka(44100, { hedefMs: 10 });
    g.faz = 0.4;
    g.enAz = g.hedef + 48;
    g.degerlendir();
    expect(g.faz).toBe(0.4);
  });

  test('an error beyond 2 ms trims the speed, clamped to 0.2 %', () => {
    // error x 0.5 / (half a second of source frames) is at least 0.2 % past 2 ms
    const h = new Halka(48000, { hedefMs: 10 });
    h.enAz = h.hedef + 3 * 48;
    h.degerlendir();
    expect(h.ince).toBe(0.002);
    h.enAz = h.hedef - 50 * 48;
    h.degerlendir();
    expect(h.ince).toBe(-0.002);
    h.enAz = h.hedef + 96;
    h.degerlendir();
    expect(h.ince).toBe(0);
  });

  test('pushing more than 2 s keeps the newest capacity - 1 frames and counts the rest', () => {
    const h = new Halka(48000, {});
    expect(h.kap).toBe(96000);
    h.it(kareler(90000, () => 0.1));
    h.it(kareler(10000, () => 0.9));
    expect(h.dolu).toBe(95999);
    expect(h.atilan).toBe(100000 - 95999);
    // the oldest kept frame is frame 4001 of the first push
    const ilk = new Halka(48000, {});
    ilk.it(kareler(96000 + 10, (i) => i));
    expect(ilk.dolu).toBe(95999);
    expect(ilk.sol[ilk.okuma]).toBe(11);
  });

  test('an underrun mid-block fades over at most 32 frames, silences the rest and raises the target', () => {
    const h = new Halka(48000, { hedefMs: 10, enCokMs: 25 });
    doldur(h, 480 + 130);
    cek(h, 128); // starts
    const kalan = h.dolu; // 482
    cek(h, 128);
    cek(h, 128);
    cek(h, 128);
    expect(h.dolu).toBe(kalan - 384);
    const [L] = cek(h, 128); // 98 frames left: runs dry at frame 97
    const i = 97;
    expect(h.bosalma).toBe(1);
    expect(L[i - 1]).toBeCloseTo(0.5);
    expect(L[i]).toBeCloseTo(0.5 * (1 - 1 / 31), 6);
    expect(L[i + 29]).toBeCloseTo(0.5 * (1 - 30 / 31), 6);
    expect(L.slice(i + 30).every((x) => x === 0)).toBe(true);
    expect(h.doluyor).toBe(true);
    expect(h.hedef).toBe(20 * 48);
    // the next underrun would pass the ceiling: it stops there
    doldur(h, 2000);
    cek(h);
    for (let k = 0; k < 30; k++) cek(h);
    expect(h.bosalma).toBe(2);
    expect(h.hedef).toBe(25 * 48);
  });

  test('a lowest level 80 ms above the target skips 70 ms with a 64-frame crossfade', () => {
    const h = new Halka(48000, { hedefMs: 10 });
    doldur(h, 480 + 80 * 48 + 600, (i) => (i < 128 + 70 * 48 ? 0 : 1));
    cek(h);
    h.enAz = h.hedef + 80 * 48;
    h.degerlendir();
    expect(h.atla).toBe(70 * 48);
    const once = h.dolu;
    const atilan = h.atilan;
    const [L] = cek(h, 128);
    expect(h.atilan - atilan).toBe(70 * 48);
    expect(once - h.dolu).toBe(70 * 48 + 128);
    expect(L[0]).toBeCloseTo(1 / 64, 6); // near 0, far 1
    expect(L[31]).toBeCloseTo(0.5, 6);
    expect(L[63]).toBeCloseTo(1, 6);
    expect(h.atla).toBe(0);
  });

  test('a skip that the ring cannot hold is dropped', () => {
    const h = new Halka(48000, { hedefMs: 10 });
    doldur(h, 700);
    cek(h);
    h.atla = 3000;
    const atilan = h.atilan;
    cek(h);
    expect(h.atla).toBe(0);
    expect(h.atilan).toBe(atilan);
  });

  test('20 clean windows lower the target by 1 ms, never below the floor', () => {
    const h = new Halka(48000, { hedefMs: 7, enAzMs: 6 });
    for (let k = 0; k < 20; k++) {
      h.enAz = h.hedef;
      h.degerlendir();
    }
    expect(h.hedef).toBe(6 * 48);
    for (let k = 0; k < 40; k++) {
      h.enAz = h.hedef;
      h.degerlendir();
    }
    expect(h.hedef).toBe(6 * 48);
  });

  test('status is rounded to milliseconds', () => {
    const h = new Halka(48000, { hedefMs: 10 });
    h.it(kareler(500));
    expect(h.durum()).toEqual({ doluMs: 10, hedefMs: 10, bosalma: 0, atilan: 0 });
  });
});

describe('processors', () => {
  test('both are registered; the ring class stands on its own without registerProcessor', () => {
    expect([...kapsam.islemciler.keys()]).toEqual(['motor-halka', 'motor-gonderici']);
    const yalniz: Record<string, unknown> = {};
    yalniz.globalThis = yalniz;
    new Function('kapsam', 'with (kapsam) {\n' + kaynak + '\n}')(yalniz);
    expect(typeof yalniz.MotorHalkasi).toBe('function');
  });

  test('"motor-halka" plays what arrives on the engine port and reports once a second', async () => {
    const k = workletKapsami(kaynak, 48000);
    const Islemci = k.islemciler.get('motor-halka')!;
    const isl = new Islemci({ processorOptions: { hedefMs: 10, enAzMs: 5, enCokMs: 120, kaynakHiz: 48000 } });
    const motorTarafi = new MessageChannel();
    disPort(isl).postMessage({ port: motorTarafi.port1 }, [motorTarafi.port1]);
    await new Promise((ok) => setTimeout(ok, 10));
    for (let p = 0; p < 8; p++) {
      const paket = kareler(128);
      motorTarafi.port2.postMessage(paket, [paket.buffer]);
    }
    disPort(isl).postMessage('baska bir sey');
    const halka = (isl as unknown as { halka: MotorHalkasiT }).halka;
    await vi.waitFor(() => expect(halka.dolu).toBe(1024), { timeout: 20_000 });
    const cikis = [new Float32Array(128), new Float32Array(128)];
    const durum = sonraki(disPort(isl));
    k.currentFrame = 0;
    expect(isl.process([], [cikis], {})).toBe(true);
    expect(cikis[0][10]).toBeCloseTo(0.5);
    expect(cikis[1][10]).toBeCloseTo(-0.5);
    k.currentFrame = 48000;
    isl.process([], [cikis], {});
    expect(await durum).toEqual({ doluMs: 16, hedefMs: 10, bosalma: 0, atilan: 0 });
    motorTarafi.port2.close();
  });

  test('"motor-gonderici" sends 256-frame interleaved packets, a mono input on both sides, and outputs silence', async () => {
    const k = workletKapsami(kaynak, 48000);
    const Islemci = k.islemciler.get('motor-gonderici')!;
    const isl = new Islemci();
    const cikis = [new Float32Array(128).fill(9), new Float32Array(128).fill(9)];
    const giris = [Float32Array.from({ length: 128 }, (_, i) => i)];
    // without a target nothing is sent
    expect(isl.process([giris], [cikis], {})).toBe(true);
    expect(cikis[0].every((x) => x === 0)).toBe(true);
    const motorTarafi = new MessageChannel();
    const paketler: Float32Array[] = [];
    motorTarafi.port2.onmessage = (e) => paketler.push(e.data as Float32Array);
    disPort(isl).postMessage({ port: motorTarafi.port1 }, [motorTarafi.port1]);
    await vi.waitFor(() => expect((isl as unknown as { hedef: unknown }).hedef).not.toBeNull(), { timeout: 20_000 });
    for (let b = 0; b < 5; b++) isl.process([giris], [cikis], {});
    isl.process([[]], [cikis], {}); // no input channels: nothing
    await vi.waitFor(() => expect(paketler.length).toBe(2), { timeout: 20_000 });
    expect(paketler[0].length).toBe(512);
    expect(Array.from(paketler[0].slice(0, 6))).toEqual([0, 0, 1, 1, 2, 2]);
    expect(paketler[0][2 * 200]).toBe(200 - 128);
    motorTarafi.port2.close();
  });
});

describe('seeded jitter simulation, 60 s of simulated time', () => {
  test.each([0, 1, 2])('%i ms jitter: no underrun after warm-up, lowest fill within ±2 ms of the target', (jitterMs) => {
    for (const tohum of [1, 2, 3]) {
      const s = halkaSimulasyonu(Halka, { jitterMs, sureSn: 60, tohum });
      expect(s.isinmaSonrasiBosalma).toBe(0);
      expect(s.sapmalarMs.length).toBeGreaterThan(60);
      for (const sapma of s.sapmalarMs) expect(Math.abs(sapma)).toBeLessThanOrEqual(2);
    }
  });

  test.each([
    [5, 100],
    [5, -100],
    [2, 100],
    [2, -100],
  ])('%i ms jitter with the engine clock %i ppm off: no underrun, back within ±2 ms', (jitterMs, kaymaPpm) => {
    const s = halkaSimulasyonu(Halka, { jitterMs, sureSn: 60, tohum: 7, kaymaPpm });
    expect(s.isinmaSonrasiBosalma).toBe(0);
    // The lowest fill is seen at block ends: when the packet and block phases slip past
    // each other it jumps by a block (2.7 ms) and is steered back within a few windows.
    const icinde = s.sapmalarMs.filter((x) => Math.abs(x) <= 2).length;
    expect(icinde / s.sapmalarMs.length).toBeGreaterThan(0.9);
    for (const sapma of s.sapmalarMs) expect(Math.abs(sapma)).toBeLessThan(5);
  });
});

describe('loadEngineWorklets', () => {
  function baglam(hata = false) {
    const addModule = vi.fn(async (adres: string) => {
      expect(adres).toMatch(/^blob:/);
      if (hata) throw new Error('yuklenemedi');
    });
    return { ctx: { audioWorklet: { addModule } } as unknown as BaseAudioContext, addModule };
  }

  test('loads once per context from a Blob address that is revoked afterwards', async () => {
    const iptal = vi.spyOn(URL, 'revokeObjectURL');
    const a = baglam();
    const b = baglam();
    await Promise.all([loadEngineWorklets(a.ctx), loadEngineWorklets(a.ctx)]);
    await loadEngineWorklets(b.ctx);
    expect(a.addModule).toHaveBeenCalledTimes(1);
    expect(b.addModule).toHaveBeenCalledTimes(1);
    expect(iptal).toHaveBeenCalledWith(a.addModule.mock.calls[0][0]);
    iptal.mockRestore();
  });

  test('a failed load is tried again on the next call', async () => {
    const a = baglam(true);
    await expect(loadEngineWorklets(a.ctx)).rejects.toThrow('yuklenemedi');
    await expect(loadEngineWorklets(a.ctx)).rejects.toThrow('yuklenemedi');
    expect(a.addModule).toHaveBeenCalledTimes(2);
  });
});
