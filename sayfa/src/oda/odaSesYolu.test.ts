import { expect, test } from 'vitest';
import { acilamayanAygitlar, odaSesYolu, yolsuzDurum } from './odaSesYolu';

test.each([
  ['motor', false, 'motor'],
  ['web', true, 'web'],
  [null, true, 'rtc'],
  [null, false, null], // the desktop window: no engine, no WebRTC, no path
] as const)('transport %s with WebRTC %s: %s', (t, rtc, yol) => expect(odaSesYolu(t, rtc)).toBe(yol));

test.each([
  ["ALSA: 'default' ve 'default' ortak bir ornekleme hizinda acilamadi", ['default']],
  ["ALSA: 'hw:1' ve 'default' ortak bir ornekleme hizinda acilamadi", ['hw:1', 'default']],
  ['ALSA: cikis akisi kurulamadi (hw:2,0): Device or resource busy', ['hw:2,0']],
  ['Ses motoruna baglanilamadi', null],
  [null, null],
])('devices named in %j', (hata, aygitlar) => expect(acilamayanAygitlar(hata)).toEqual(aygitlar));

test('a room without a path names the device that did not open and points to the device settings', () => {
  const d = yolsuzDurum("ALSA: 'default' ve 'default' ortak bir ornekleme hizinda acilamadi");
  expect(d).toMatchObject({ tur: 'disconnected', metin: 'Ses aygıtı açılamadı', ayrinti: "'default'" });
  expect(d.ipucu).toContain('Ses aygıtı ayarlarından');
  expect(d.ipucu).not.toMatch(/güvenlik duvarı/);
  expect(yolsuzDurum(null)).toMatchObject({ metin: 'Ses yolu yok' });
});
