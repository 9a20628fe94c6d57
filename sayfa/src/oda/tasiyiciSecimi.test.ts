import { expect, it } from 'vitest';
import { tasiyiciKarari } from './tasiyiciSecimi';

it.each([
  // motor, web, ipGizle, udpAktaricisi -> tur, gizli, log line
  [false, false, false, false, null, false, null],
  [false, false, true, false, null, true, null],
  [false, true, false, false, 'web', true, '[web-akis]'],
  [true, true, false, false, 'motor', false, '[motor-udp]'],
  [true, false, false, true, 'motor', false, '[motor-udp]'],
  [true, false, true, true, 'motor', true, '[motor-udp]'],
  [true, false, true, false, null, true, '[ip-gizle]'],
])('engine %s, browser path %s, IP hiding %s, UDP relay %s -> %s', (motor, web, ipGizle, udpAktaricisi, tur, gizli, gunluk) => {
  const k = tasiyiciKarari({ motor, web, ipGizle, udpAktaricisi });
  expect(k.tur).toBe(tur);
  expect(k.gizli).toBe(gizli);
  if (gunluk) expect(k.gunluk).toContain(gunluk);
  else expect(k.gunluk).toBeNull();
});
