// The engine-UDP transport driving two real engines on their scripted sound cards (click-train
// microphones) from Node: each hears the other, status and levels arrive both ways, and the
// per-peer gain and pan reach what each engine plays.
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { MotorIstemcisi } from '../../src/motor/istemci';
import { EngineUdpTransport, type EsDurumu, type KomutFonksiyonu, type Seviyeler } from '../../src/ses/udpTasiyici';
import { Motor, SAHTE_MOTOR_YOLU, bekle, sahteMotorVar, yerelIsci } from './baglanti_ortak';
import { dinleKadar } from './ses_kosumu';

async function bekleKadar(kosul: () => boolean, ms = 15_000): Promise<boolean> {
  for (let i = 0; i < ms / 50 && !kosul(); i++) await bekle(50);
  return kosul();
}

describe.skipIf(!sahteMotorVar)('engine-UDP transport between two engines', () => {
  const klasor = mkdtempSync(join(tmpdir(), 'quvana-udp-'));
  const taraf = ['a', 'b'].map((ad) => {
    const kayit = join(klasor, ad + '.bin');
    const motor = new Motor(SAHTE_MOTOR_YOLU, { QUVANA_SAHTE_TIK: '1', QUVANA_SAHTE_KAYIT: kayit });
    const istemci = new MotorIstemcisi(() => yerelIsci());
    const giden: string[] = [];
    const komut: KomutFonksiyonu = (k, arg, ms) => (giden.push(k), istemci.istek(k, arg, ms));
    const uyarilar: string[] = [];
    const tasiyici = new EngineUdpTransport({ komut, uyari: (m) => uyarilar.push(m), gecikmeKodu: () => 0, uyarlanir: () => true });
    return { ad, kayit, motor, istemci, tasiyici, uyarilar, giden };
  });
  const [A, B] = taraf;

  beforeAll(async () => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    for (const t of taraf) {
      await t.motor.baslat();
      await t.istemci.connect(t.motor.port, t.motor.jeton);
      // the own microphone stays out of the output: what plays is the peer
      expect(await t.istemci.istek('start_monitor', { backend: 'genel', buffer_frames: 120, monitor_gain: 0 })).toMatchObject({
        type: 'monitor_started',
      });
      expect(await t.tasiyici.tazele()).toBe(true);
    }
    for (const [ben, o] of [[A, B], [B, A]]) {
      const adr = o.tasiyici.advertisedAddress;
      await ben.tasiyici.setPeers([
        { kimlik: o.ad, ip: '127.0.0.1', port: adr.lanPort, anahtar: adr.anahtar, tel: adr.tel, aktarma: adr.aktarma },
        { kimlik: 'anahtarsiz', ip: '127.0.0.1', port: 9, anahtar: '', tel: 2 },
        { kimlik: 'eski', ip: '127.0.0.1', port: 9, anahtar: adr.anahtar, tel: 1 },
      ]);
    }
  }, 60_000);
  afterAll(async () => {
    for (const t of taraf) {
      await t.tasiyici.disconnectPeer();
      t.istemci.close();
      await t.motor.kapat();
    }
    rmSync(klasor, { recursive: true, force: true });
    vi.restoreAllMocks();
  });

  test('the address is the engine’s, the peers without a key or on an older wire are left out', () => {
    for (const t of taraf) {
      const adr = t.tasiyici.advertisedAddress;
      expect(adr.lanPort).toBeGreaterThan(0);
      expect(adr.anahtar).not.toBe('');
      expect(adr.tel).toBe(2);
      expect(t.tasiyici.esler.map((e) => e.kimlik)).toEqual([t === A ? 'b' : 'a']);
      expect(t.uyarilar).toHaveLength(1);
    }
  });

  test('status and levels arrive both ways', async () => {
    const durum: Record<string, EsDurumu[]> = {};
    const seviye: Record<string, Seviyeler> = {};
    const birak = taraf.flatMap((t) => [
      t.tasiyici.onUdpDurumu((e) => (durum[t.ad] = e)),
      t.tasiyici.onSeviye((s) => {
        const o = t === A ? 'b' : 'a';
        if ((s[o] ?? 0) > (seviye[t.ad]?.[o] ?? 0)) seviye[t.ad] = s;
      }),
    ]);
    const alinan = (ad: string) => Number(durum[ad]?.[0]?.alinan ?? 0);
    expect(await bekleKadar(() => alinan('a') > 100 && alinan('b') > 100)).toBe(true);
    expect(durum.a[0].kimlik).toBe('b');
    expect(durum.b[0].kimlik).toBe('a');
    expect(await bekleKadar(() => (seviye.a?.b ?? 0) > 0 && (seviye.b?.a ?? 0) > 0)).toBe(true);
    birak.forEach((f) => f());
  }, 40_000);

  // What A plays of B's clicks on its left channel at the gain and pan A sets for B, listened
  // to until it reaches `beklenen` (or for a second when nothing is expected).
  async function solTepe(gain: number, pan: number, beklenen: number): Promise<number> {
    await A.tasiyici.setPeerOutput(gain, pan, 'b');
    await bekle(400); // the engine glides to the new gain and pan
    const [t] = await dinleKadar([A.kayit], ([x]) => x >= beklenen);
    return t;
  }

  test('per-peer gain and pan reach the engine’s output (equal-power pan)', async () => {
    const tam = await solTepe(1, -1, 0.6);
    expect(tam).toBeGreaterThan(0.6);
    // the left channel's share against hard left at full gain
    const durumlar: [number, number, number][] = [
      [1, 1, 0],
      [0.5, 0, 0.5 * Math.SQRT1_2],
      [1, 0.5, Math.cos((1.5 * Math.PI) / 4)],
      [0, 0, 0],
    ];
    for (const [gain, pan, oran] of durumlar) {
      const t = await solTepe(gain, pan, tam * oran * 0.85);
      expect.soft(t / tam, `gain ${gain}, pan ${pan}`).toBeGreaterThanOrEqual(oran * 0.8 - 0.01);
      expect.soft(t / tam, `gain ${gain}, pan ${pan}`).toBeLessThanOrEqual(oran * 1.2 + 0.02);
    }
  }, 90_000);

  test('sending off: the peer hears nothing more; sent once however often asked', async () => {
    await B.tasiyici.setPeerOutput(1, -1, 'a');
    A.giden.length = 0;
    await A.tasiyici.gonder(false);
    await A.tasiyici.gonder(false);
    expect(A.giden.filter((k) => k === 'udp_gonder')).toHaveLength(1);
    await bekle(400);
    expect((await dinleKadar([B.kayit], () => false, 1200))[0]).toBeLessThan(0.02);
    await A.tasiyici.gonder(true);
    await bekle(400);
    expect((await dinleKadar([B.kayit], ([x]) => x > 0.6))[0]).toBeGreaterThan(0.6);
  }, 60_000);
});
