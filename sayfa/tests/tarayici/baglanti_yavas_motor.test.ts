// App starts against the real engine whose first reply is slow (held back behind
// a relay): one connection per start, every reply to the command that asked, and
// the keep-alive path connected in the end rather than given up.
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import WebSocket, { WebSocketServer, type RawData } from 'ws';
import { MotorIstemcisi } from '../../src/motor/istemci';
import { baglantiyiSurdur, type MotorDurumu } from '../../src/motor/surdurme';
import { Motor, SAHTE_MOTOR_YOLU, bekle, sahteMotorVar, yerelIsci } from './baglanti_ortak';

// Past the 4 s a request waits.
const GECIKME_MS = 4500;
const ACILIS = Number(process.env.QUVANA_ACILIS_SAYISI ?? 3);

// Relays a page's socket to the engine; the first reply after the greeting, and so
// everything behind it, comes GECIKME_MS late.
async function yavasAktarici(motorPortu: number): Promise<{ port: number; kapat: () => Promise<void> }> {
  const sunucu = new WebSocketServer({ host: '127.0.0.1', port: 0 });
  await new Promise<void>((ok) => sunucu.once('listening', () => ok()));
  sunucu.on('connection', (sayfa, istek) => {
    const motor = new WebSocket('ws://127.0.0.1:' + motorPortu + (istek.url ?? '/'));
    const bekleyen: [RawData, boolean][] = [];
    motor.on('open', () => bekleyen.splice(0).forEach(([v, ikili]) => motor.send(v, { binary: ikili })));
    sayfa.on('message', (v, ikili) => (motor.readyState === WebSocket.OPEN ? motor.send(v, { binary: ikili }) : bekleyen.push([v, ikili])));
    let metin = 0;
    let sira = Promise.resolve();
    motor.on('message', (v, ikili) => {
      if (!ikili && metin++ === 1) sira = sira.then(() => bekle(GECIKME_MS));
      sira = sira.then(() => {
        if (sayfa.readyState === WebSocket.OPEN) sayfa.send(v, { binary: ikili });
      });
    });
    motor.on('close', () => void sira.then(() => sayfa.close()));
    sayfa.on('close', () => motor.close());
  });
  const { port } = sunucu.address() as { port: number };
  return {
    port,
    kapat: () =>
      new Promise<void>((ok) => {
        sunucu.clients.forEach((c) => c.terminate());
        sunucu.close(() => ok());
      }),
  };
}

describe.skipIf(!sahteMotorVar)('app starts against an engine slow to give its first reply', () => {
  const motor = new Motor(SAHTE_MOTOR_YOLU);
  let aktarici: Awaited<ReturnType<typeof yavasAktarici>>;

  beforeAll(async () => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await motor.baslat();
    aktarici = await yavasAktarici(motor.port);
  });
  afterAll(async () => {
    await aktarici?.kapat();
    await motor.kapat();
    vi.restoreAllMocks();
  });

  test(
    'each start connects once, matches every reply and ends connected',
    async () => {
      const baglantiSayisi = () => (motor.gunluk().match(/Istemci baglandi/g) ?? []).length;
      for (let i = 0; i < ACILIS; i++) {
        const once = baglantiSayisi();
        const istemci = new MotorIstemcisi(() => yerelIsci());
        const ortam = {
          istemci,
          bekle,
          kabuk: async (k: string) =>
            k === 'get_capture_engine_info' ? { port: aktarici.port, running: motor.calisiyor, jeton: motor.jeton } : null,
        };
        // Two screens keep the link up at once, as the sign-in gate and the main screen do.
        const durumlar: MotorDurumu['tur'][][] = [[], []];
        const durdur = durumlar.map((d) => baglantiyiSurdur((x) => d.push(x.tur), ortam));
        for (let k = 0; k < 100 && !istemci.connected; k++) await bekle(20);
        // A screen writes a setting as soon as the link is up: behind the slow reply
        // it may time out, but it never takes another command's reply.
        const etki = istemci.istek('gurultu', { acik: false }).catch((e: unknown) => e);
        for (let k = 0; k < 400 && !durumlar.every((d) => d.includes('bagli')); k++) await bekle(25);
        const ilkEtki = await etki;
        if (typeof ilkEtki === 'string') expect(ilkEtki).toBe('Motor yanit vermedi: gurultu');
        else expect(ilkEtki).toMatchObject({ type: 'gurultu_tamam' });
        await expect(istemci.istek('gurultu', { acik: false })).resolves.toMatchObject({ type: 'gurultu_tamam' });
        await expect(istemci.istek('ping', {})).resolves.toEqual({ type: 'pong' });
        expect(durumlar).toEqual([
          ['baglaniyor', 'bagli'],
          ['baglaniyor', 'bagli'],
        ]);
        expect(istemci.connected).toBe(true);
        expect(baglantiSayisi() - once).toBe(1);
        durdur.forEach((f) => f());
        istemci.close();
        for (let k = 0; k < 100 && (motor.gunluk().match(/Istemci ayrildi/g) ?? []).length < baglantiSayisi(); k++) await bekle(20);
      }
    },
    ACILIS * 20_000,
  );
});
