// @vitest-environment jsdom
import { expect, test } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import { aygitSecenekleri, yerelAyarlar, yerelAyarUygula } from './sahneAygitlari';
import { ayarUygulayici } from './sahneKoprusu';

test('device options: empty and repeated ids skipped, labels trimmed and cut, defaults named', () => {
  const uzun = 'M'.repeat(90);
  expect(
    aygitSecenekleri(
      [{ deviceId: '', label: 'izinsiz' }, { deviceId: 'default', label: '' }, { deviceId: 'a', label: `  ${uzun} ` }, { deviceId: 'a', label: 'tekrar' }, { deviceId: 'b', label: '' }],
      'Mikrofon',
    ),
  ).toEqual([{ id: 'default', ad: 'Varsayılan' }, { id: 'a', ad: 'M'.repeat(80) }, { id: 'b', ad: 'Mikrofon 3' }]);
});

test('microphone, output, notification window and light mode reach their stores and show in the snapshot', async () => {
  const depo = bellekDeposu();
  const uygula = ayarUygulayici(async () => undefined, depo);
  for (const [anahtar, deger] of [['mikrofon', 'mik-2'], ['cikis', 'hop-1'], ['masaustuBildirim', false], ['hafifMod', true]] as const)
    expect(await uygula({ anahtar, deger })).toBe(true);
  expect(yerelAyarlar(depo, { mikrofonlar: [], cikislar: [] })).toMatchObject({ mikrofon: 'mik-2', cikis: 'hop-1', masaustuBildirim: false, hafifMod: true });
  expect(document.documentElement.classList.contains('hafif-mod')).toBe(true);
  expect(yerelAyarUygula(depo, 'hafifMod', false)).toBe(true);
  expect(document.documentElement.classList.contains('hafif-mod')).toBe(false);
  expect(yerelAyarUygula(depo, 'tema', 'x')).toBeNull();
});
