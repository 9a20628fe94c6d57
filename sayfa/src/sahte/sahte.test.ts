import { expect, test } from 'vitest';
import { motoraBaglan } from '../uygulama';
import { testUygulamasi } from '.';

test('the scripted engine answers through the real client, reached via the bridge double', async () => {
  const u = testUygulamasi({ senaryo: { start_monitor: (a) => ({ type: 'monitor_error', error: 'cihaz yok: ' + a.backend }) } });
  u.kopru.yanitla('get_capture_engine_info', { port: 7849, running: true, jeton: 'j' });
  await motoraBaglan(u);
  await expect(u.motor.startMonitor({ backend: 'genel' })).resolves.toEqual({ type: 'monitor_error', error: 'cihaz yok: genel' });
  await expect(u.motor.istek('ping', {})).resolves.toEqual({ type: 'pong' });
  await expect(u.motor.istek('udp_durum', {})).rejects.toBe('Senaryoda yok: udp_durum');
  expect(u.sahneMotoru.gelenler.map((k) => k.type)).toEqual(['start_monitor', 'ping', 'udp_durum']);
  expect(u.kopru.cagrilar).toEqual([['get_capture_engine_info', undefined]]);
  u.motor.close();
  u.arka.kapat();
});

test('bridge events reach listeners until they unlisten', async () => {
  const { kopru } = testUygulamasi();
  const gelen: unknown[] = [];
  const birak = await kopru.listen('tepsi', (o) => gelen.push(o.payload));
  kopru.olay('tepsi', { a: 1 });
  birak();
  kopru.olay('tepsi', { a: 2 });
  expect(gelen).toEqual([{ a: 1 }]);
  await expect(kopru.invoke('yok')).rejects.toBe('Bilinmeyen komut: yok');
});
