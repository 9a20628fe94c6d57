// The microphone gate's background tries on the engine path, against a scripted engine whose
// monitor refuses once and then starts.
import { afterEach, expect, test, vi } from 'vitest';
import { testUygulamasi } from '../sahte/uygulama';
import type { OdaDurumu, SesOdasi } from './sesOdasi';
import { kapiYenilemesi } from './sesOturumu';

afterEach(() => vi.restoreAllMocks());

function sahteOda() {
  const dinleyiciler = new Set<(d: OdaDurumu) => void>();
  const o = {
    durum: { isConnected: false, connectedRoomId: null, tasiyici: null } as unknown as OdaDurumu,
    yukseltmeler: 0,
    abone(f: (d: OdaDurumu) => void) {
      dinleyiciler.add(f);
      f(o.durum);
      return () => void dinleyiciler.delete(f);
    },
    yay(d: Partial<OdaDurumu>) {
      o.durum = { ...o.durum, ...d };
      dinleyiciler.forEach((f) => f(o.durum));
    },
    yakalamayiYenile: async () => {},
    tasiyiciYukselt: async () => (o.yukseltmeler++, true),
    tasiyiciBirak: async () => {},
  };
  return o;
}

test('a room joined without the engine moves onto it once the monitor starts at a later try', async () => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  let n = 0;
  const u = testUygulamasi({
    senaryo: {
      audio_devices: { type: 'audio_devices', devices: [] },
      start_monitor: () => (n++ ? { type: 'monitor_started', stats: { running: true } } : { type: 'monitor_error', error: 'aygıt meşgul' }),
    },
  });
  u.depo.yaz('quvana_audio_mode', 'engine');
  await u.motor.connect(7849);
  const oda = sahteOda();
  const birak = kapiYenilemesi(u, oda as unknown as SesOdasi);
  oda.yay({ isConnected: true, connectedRoomId: 'oda-1' });
  await vi.waitFor(() => expect(oda.yukseltmeler).toBe(1), { timeout: 5000 });
  expect(n).toBe(2);
  // the choice stays: the engine is still the stored mode
  expect(u.depo.oku('quvana_audio_mode')).toBe('engine');
  birak();
});

test('a room joined on the engine asks nothing more of it', async () => {
  const u = testUygulamasi({});
  u.depo.yaz('quvana_audio_mode', 'engine');
  const oda = sahteOda();
  kapiYenilemesi(u, oda as unknown as SesOdasi);
  oda.yay({ isConnected: true, connectedRoomId: 'oda-1', tasiyici: 'motor' });
  await new Promise((ok) => setTimeout(ok, 50));
  expect(u.sahneMotoru.gelenler).toEqual([]);
  expect(oda.yukseltmeler).toBe(0);
});
