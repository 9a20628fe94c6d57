// Stored audio-path preferences become the exact `start_monitor` that the real engine
// (on its scripted sound card) reads and runs; a field its reader refuses fails here.
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import { MotorIstemcisi } from '../../src/motor/istemci';
import { bellekDeposu } from '../../src/ortak/depo';
import { kayitliAyarlaBaslat, monitorKomutu, kayitliMonitorAyari } from '../../src/ses/monitor';
import { Motor, SAHTE_MOTOR_YOLU, sahteMotorVar, yerelIsci } from './baglanti_ortak';

describe.skipIf(!sahteMotorVar)('monitor start from stored preferences against quvana-engine-sahte', () => {
  const motor = new Motor(SAHTE_MOTOR_YOLU);
  const giden: string[] = [];
  const istemci = new MotorIstemcisi(() => yerelIsci((m) => giden.push(m)));

  beforeAll(async () => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await motor.baslat();
    await istemci.connect(motor.port, motor.jeton);
  });
  afterAll(async () => {
    istemci.close();
    await motor.kapat();
    vi.restoreAllMocks();
  });

  const sonBaslatma = () => JSON.parse(giden.filter((m) => m.includes('"start_monitor"')).at(-1)!);

  test.each([
    ['nothing stored', {}, { backend: 'genel', input_id: '', output_id: '', monitor_gain: 0, kucuk_dilim: true }],
    [
      'devices, buffer, routing, hearing oneself and noise suppression',
      {
        quvana_wasapi_input_id: 'default',
        quvana_wasapi_output_id: 'default',
        quvana_audio_buffer: '256',
        quvana_audio_routing: JSON.stringify({ inLeft: 1, inRight: 0, outLeft: 0, outRight: 1 }),
        quvana_monitor_settings: JSON.stringify({ enabled: true, volume: 1.5 }),
        quvana_noise_reduction: 'true',
      },
      { input_id: 'default', output_id: 'default', buffer_frames: 256, input_left: 1, input_right: 0, monitor_gain: 1.5, gurultu: true },
    ],
    [
      'a device the engine no longer lists',
      { quvana_wasapi_input_id: 'cikarilan-kart', quvana_wasapi_output_id: 'default' },
      { input_id: '', output_id: 'default' },
    ],
    [
      'the other platform’s shared path, small slice off',
      { quvana_audio_backend: 'wasapi_exclusive', quvana_wasapi_kucuk_dilim: 'false' },
      { backend: 'wasapi_shared', kucuk_dilim: false },
    ],
  ])('%s', async (_ad, kayit, beklenen) => {
    const depo = bellekDeposu(kayit as Record<string, string>);
    const stats = await kayitliAyarlaBaslat(istemci, depo);
    expect(stats).toMatchObject({ running: true, input_device: 'default', output_device: 'default' });
    const gonderilen = sonBaslatma();
    expect(gonderilen).toMatchObject(beklenen);
    // every field of the command, none left to the engine's defaults
    expect(Object.keys(gonderilen).sort()).toEqual(Object.keys(monitorKomutu(kayitliMonitorAyari(depo), {}, depo)).sort());
    expect(Object.keys(gonderilen)).toHaveLength(17);
    await istemci.stopMonitor();
  });

  test('the asio path is read but refused at run time with the engine’s text', async () => {
    const depo = bellekDeposu({ quvana_audio_backend: 'asio', quvana_coklu_kanal: JSON.stringify({ acik: true, girisler: [{ giris: 3 }] }) });
    await expect(kayitliAyarlaBaslat(istemci, depo)).rejects.toBe(
      'ASIO destegi bu surumde derlenmedi. Ayrintilar icin quvana-engine/README-ASIO.md',
    );
    expect(sonBaslatma().input_mix).toEqual([{ channel: 3, pan: 0, gain: 1 }]);
  });

  test('a field the reader refuses is an error reply, not a start (so the cases above were read)', async () => {
    const k = { ...monitorKomutu(kayitliMonitorAyari(bellekDeposu()), {}, bellekDeposu()), buffer_frames: 12.5 };
    await expect(istemci.request(k)).rejects.toMatch(/^Gecersiz komut: /);
  });
});
