// The typed command map against the list shared with the engine's test.
import { expect, test } from 'vitest';
import liste from '../../../testdata/motor/komutlar.json';
import { HER_KOMUTUN_YANITLARI, KOMUT_YANITLARI, komutYap, yanitlarMi } from './komutlar';

test('the map has the engine commands in wire order, each with the listed reply types', () => {
  expect(Object.keys(KOMUT_YANITLARI)).toEqual(liste.komutlar.map((k) => k.ad));
  for (const k of liste.komutlar) {
    expect([...KOMUT_YANITLARI[k.ad as keyof typeof KOMUT_YANITLARI]], k.ad).toEqual(k.yanitlar);
  }
  expect([...HER_KOMUTUN_YANITLARI]).toEqual(liste.her_komut);
});

test('a command is its arguments tagged with its name; replies are checked against its list', () => {
  expect(komutYap('start_monitor', { backend: 'genel', buffer_frames: 128 })).toEqual({
    type: 'start_monitor',
    backend: 'genel',
    buffer_frames: 128,
  });
  expect(yanitlarMi('start_monitor', 'monitor_error')).toBe(true);
  expect(yanitlarMi('start_monitor', 'monitor_stats')).toBe(false);
});
