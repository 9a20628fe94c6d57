import { afterEach, expect, test, vi } from 'vitest';
import { testUygulamasi } from '../sahte/uygulama';
import type { Senaryo } from '../sahte/motor';
import { ilkSesYolu, kalanIzlemeyiDurdur, masaustuSesBaslangici } from './sesBaslangici';

afterEach(() => vi.restoreAllMocks());

async function kur(senaryo: Senaryo, ayarlar: Record<string, string> = {}) {
  const u = testUygulamasi({ senaryo });
  for (const [a, d] of Object.entries(ayarlar)) u.depo.yaz(a, d);
  await u.motor.connect(7849);
  return u;
}
const cikis = (o: Record<string, unknown>) => ({ id: 'c', name: 'Çıkış', is_output: true, is_default: true, ...o });
const aygitlar = (...devices: unknown[]): Senaryo => ({ audio_devices: { type: 'audio_devices', devices } });

test.each<[string, Senaryo | null, boolean, Record<string, string>, string | null, string | null]>([
  ['wired headphones', aygitlar({ id: 'm', is_output: false, is_default: true }, cikis({ kulaklik: true })), true, {}, 'engine', 'wasapi_shared'],
  ['Bluetooth headphones', aygitlar(cikis({ kulaklik: true, bluetooth: true })), true, {}, 'standard', null],
  ['speakers', aygitlar(cikis({})), true, {}, 'standard', null],
  ['an engine that cannot be reached', null, true, {}, 'standard', null],
  ['a window without WebRTC', aygitlar(cikis({})), false, {}, 'engine', 'wasapi_shared'],
  ['a window without WebRTC on the stored browser path, the device list refused', { audio_devices: { type: 'error', message: 'yok' } } as Senaryo, false, { quvana_audio_mode: 'standard' }, 'engine', 'wasapi_shared'],
])('first audio path: %s', async (_, senaryo, rtc, ayarlar, kip, surucu) => {
  const log = vi.spyOn(console, 'log').mockImplementation(() => {});
  const u = await kur(senaryo ?? {}, ayarlar);
  await ilkSesYolu(u, senaryo !== null, rtc);
  expect([u.depo.oku('quvana_audio_mode'), u.depo.oku('quvana_audio_backend')]).toEqual([kip, surucu]);
  expect(log).toHaveBeenCalledWith(`>>> [ses yolu] ilk acilis: ${kip === 'engine' ? 'wasapi' : 'tarayici'}`);
});

test('a stored choice is kept: no question to the engine', async () => {
  const u = await kur(aygitlar(cikis({ kulaklik: true })), { quvana_audio_mode: 'standard' });
  expect(await ilkSesYolu(u, true, true)).toBeNull();
  expect(u.sahneMotoru.gelenler.map((k) => k.type)).not.toContain('audio_devices');
  expect(u.depo.oku('quvana_audio_mode')).toBe('standard');
});

test.each<[string, boolean, string | null, boolean]>([
  ['running, browser path stored', true, 'standard', true],
  ['running, nothing stored', true, null, true],
  ['running, engine path stored', true, 'engine', false],
  ['not running', false, 'standard', false],
])('a monitor left running at start-up: %s', async (_, calisiyor, kip, durur) => {
  const log = vi.spyOn(console, 'log').mockImplementation(() => {});
  const u = await kur({ monitor_stats: { type: 'monitor_stats', stats: { running: calisiyor } }, stop_monitor: { type: 'monitor_stopped' } }, kip ? { quvana_audio_mode: kip } : {});
  expect(await kalanIzlemeyiDurdur(u)).toBe(durur);
  expect(u.sahneMotoru.gelenler.some((k) => k.type === 'stop_monitor')).toBe(durur);
  expect(log.mock.calls.some((c) => c[0] === '>>> Motor izlemesi kapatildi, ses karti serbest birakildi.')).toBe(durur);
});

test('start-up: a first choice of the engine keeps the monitor; without the engine nothing is asked of it', async () => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
  const u = await kur({ ...aygitlar(cikis({ kulaklik: true })), monitor_stats: { type: 'monitor_stats', stats: { running: true } }, stop_monitor: { type: 'monitor_stopped' } });
  await masaustuSesBaslangici(u, true, true);
  expect(u.sahneMotoru.gelenler.map((k) => k.type)).toEqual(['audio_devices']);
  const v = await kur({});
  await masaustuSesBaslangici(v, false, true);
  expect(v.sahneMotoru.gelenler).toEqual([]);
  expect(v.depo.oku('quvana_audio_mode')).toBe('standard');
});
