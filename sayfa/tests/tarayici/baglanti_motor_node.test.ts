// The page's engine client (client and worker core, linked in-process) against the real quvana-engine.
import { afterAll, afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { connectCaptureEngine, MotorIstemcisi, type IsciBenzeri } from '../../src/motor/istemci';
import { Motor, SAHTE_MOTOR_YOLU, bekle, motorVar, sahteMotorVar, yerelIsci } from './baglanti_ortak';

describe.skipIf(!motorVar)('engine client against quvana-engine', () => {
  const motor = new Motor();
  const istemciler: MotorIstemcisi[] = [];
  const yeniIstemci = () => {
    const i = new MotorIstemcisi(() => yerelIsci());
    istemciler.push(i);
    return i;
  };

  beforeAll(async () => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await motor.baslat();
  });
  afterEach(() => {
    istemciler.splice(0).forEach((i) => i.close());
  });
  afterAll(async () => {
    await motor.kapat();
    vi.restoreAllMocks();
  });

  test('greets, answers ping, and the engine counts the page', async () => {
    const ist = yeniIstemci();
    await ist.connect(motor.port, motor.jeton);
    expect(console.log).toHaveBeenCalledWith('>>> Yakalama motoru hazir (48000 Hz, 2 kanal)');
    await expect(ist.request({ type: 'ping' })).resolves.toEqual({ type: 'pong' });
    expect(motor.gunluk()).toMatch(/Istemci baglandi: 127\.0\.0\.1:\d+/);
  });

  test('without the token, or with a wrong one, the engine does not greet', async () => {
    for (const jeton of [null, 'f'.repeat(64)]) {
      const ist = yeniIstemci();
      await expect(ist.connect(motor.port, jeton)).rejects.toBe('Yakalama motoruna bağlanılamadı');
      expect(ist.connected).toBe(false);
    }
  });

  test('replies keep their order across error replies, shared reply types and binary messages', async () => {
    const ist = yeniIstemci();
    await ist.connect(motor.port, motor.jeton);
    const isci = (ist as unknown as { isci: IsciBenzeri }).isci;
    const ham = new Float32Array([0.1, -0.1, 0.2, -0.2]);
    const sonuclar = await Promise.allSettled([
      ist.request({ type: 'ping' }),
      ist.request({ type: 'boyle_bir_komut_yok' } as never),
      ist.request({ type: 'stop_monitor' }),
      (ist.sendPlaybackAudio(ham), isci.postMessage({ t: 'ikili', veri: new TextEncoder().encode('QVKR\0\0\0\0abc').buffer }), ist.request({ type: 'ping' })),
      ist.request({ type: 'audio_devices', backend: 'genel' }),
      ist.request({ type: 'ping' }),
    ]);
    expect(sonuclar[0]).toEqual({ status: 'fulfilled', value: { type: 'pong' } });
    expect(sonuclar[1]).toMatchObject({ status: 'rejected', reason: expect.stringMatching(/^Gecersiz komut: /) });
    expect(sonuclar[2]).toMatchObject({ status: 'fulfilled', value: { type: 'monitor_stopped' } });
    expect(sonuclar[3]).toEqual({ status: 'fulfilled', value: { type: 'pong' } });
    expect(sonuclar[4]).toMatchObject({ status: 'fulfilled', value: { type: 'audio_devices' } });
    expect(sonuclar[5]).toEqual({ status: 'fulfilled', value: { type: 'pong' } });
    expect(ist.connected).toBe(true);
  });

  test.skipIf(!sahteMotorVar)('microphone frames from a running monitor reach the listener as samples', async () => {
    // The engine over its scripted sound card: the microphone is a click train.
    const sahte = new Motor(SAHTE_MOTOR_YOLU, { QUVANA_SAHTE_TIK: '1' });
    try {
      await sahte.baslat();
      const ist = yeniIstemci();
      await ist.connect(sahte.port, sahte.jeton);
      const bloklar: Float32Array[] = [];
      const birak = ist.onMicAudio((o) => bloklar.push(o));
      expect(await ist.startMonitor({ backend: 'genel' })).toMatchObject({ type: 'monitor_started' });
      const tepe = () => Math.max(0, ...bloklar.map((b) => b.reduce((m, x) => Math.max(m, Math.abs(x)), 0)));
      for (let i = 0; i < 100 && tepe() < 0.1; i++) await bekle(50);
      await ist.stopMonitor().catch(() => undefined);
      birak();
      expect(bloklar.length).toBeGreaterThan(0);
      expect(bloklar[0]).toBeInstanceOf(Float32Array);
      expect(bloklar[0].length % 2).toBe(0);
      expect(tepe()).toBeGreaterThan(0.1); // a click came through
    } finally {
      await sahte.kapat();
    }
  });

  test('after the engine is killed, the client reconnects through a restart', async () => {
    const ist = yeniIstemci();
    await ist.connect(motor.port, motor.jeton);
    await motor.oldur();
    for (let i = 0; i < 100 && ist.connected; i++) await bekle(20);
    expect(ist.connected).toBe(false);
    await expect(ist.request({ type: 'ping' })).rejects.toBe('Ses motoru bagli degil');
    const kabukCagrilari: string[] = [];
    await connectCaptureEngine({
      istemci: ist,
      bekle,
      kabuk: async (k) => {
        kabukCagrilari.push(k);
        if (k === 'get_capture_engine_info') return { port: motor.port, running: motor.calisiyor, jeton: motor.jeton };
        if (k === 'restart_capture_engine') void motor.baslat();
        return null;
      },
    });
    expect(kabukCagrilari).toEqual(['get_capture_engine_info', 'restart_capture_engine']);
    await expect(ist.request({ type: 'ping' })).resolves.toEqual({ type: 'pong' });
  });
});
