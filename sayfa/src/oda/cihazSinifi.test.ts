import { expect, test } from 'vitest';
import { cihazSinifi } from './cihazSinifi';

test.each([
  ['Galaxy Buds2', 'bluetooth'],
  ['Buds Pro', 'bluetooth'],
  ['AirPods Pro', 'bluetooth'],
  ['Headset (Hands-Free AG Audio)', 'bluetooth'],
  ['Kulaklık (Handsfree)', 'bluetooth'],
  ['BT headset', 'bluetooth'],
  ['bluez_input.sco', 'bluetooth'],
  ['Sony WH-1000XM4', 'bluetooth'],
  ['WF-1000', 'bluetooth'],
  ['WH-10', 'bilinmiyor'],
  ['JBL Tune 510BT', 'bluetooth'],
  ['JBL Quantum', 'bilinmiyor'],
  ['Beats Studio', 'bluetooth'],
  ['Focusrite USB', 'usb'],
  ['Scarlett 2i2', 'usb'],
  ['M-Audio M-Track', 'usb'],
  ['iRig HD 2', 'usb'],
  ['Harici ses kartı', 'usb'],
  ['Headset Microphone', 'kablolu'],
  ['Kablolu mikrofon', 'kablolu'],
  ['KULAKLIK', 'kablolu'],
  ['3,5 mm giriş', 'kablolu'],
  ['Headphone jack', 'kablolu'],
  ['Built-in Microphone', 'dahili'],
  ['Varsayılan', 'dahili'],
  ['Bottom microphone', 'dahili'],
  ['Telefon mikrofonu', 'dahili'],
  ['Default', 'dahili'],
  ['Mikrofon 2', 'bilinmiyor'],
  ['', 'bilinmiyor'],
  // "buds" and "bt" only as whole words
  ['Rosebuds', 'bilinmiyor'],
  ['Subtle', 'bilinmiyor'],
] as const)('%s -> %s', (etiket, sinif) => expect(cihazSinifi(etiket)).toBe(sinif));

test('an engine device flagged Bluetooth is Bluetooth whatever its label', () => {
  expect(cihazSinifi('Focusrite USB', true)).toBe('bluetooth');
  expect(cihazSinifi('Focusrite USB', false)).toBe('usb');
});
