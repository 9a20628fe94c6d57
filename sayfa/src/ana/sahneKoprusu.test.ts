// @vitest-environment jsdom
import { expect, test, vi } from 'vitest';
import { ayarUygulayici, enstrumanMetni } from './sahneKoprusu';

test.each([
  ['tema', 'obsidian', true, { theme: 'obsidian' }],
  ['provaGizli', true, true, { jammingGizli: true }],
  ['rahatsizEtme', true, true, { manualStatus: 'dnd' }],
  ['bilinmeyen', 1, false, null],
] as const)('stage setting %s', async (anahtar, deger, sonuc, yazilan) => {
  const yaz = vi.fn(async () => undefined);
  expect(await ayarUygulayici(yaz)({ anahtar, deger })).toBe(sonuc);
  if (yazilan) expect(yaz).toHaveBeenCalledWith(yazilan);
  else expect(yaz).not.toHaveBeenCalled();
});

test('a failed write answers false and is logged', async () => {
  const hata = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  expect(await ayarUygulayici(async () => Promise.reject(new Error('x')))({ anahtar: 'provaGizli', deger: true })).toBe(false);
  expect(hata).toHaveBeenCalledWith('>>> [sahne] ayar uygulanamadi:', expect.any(Error));
  hata.mockRestore();
});

test.each([
  ['(Yok)', ''],
  ['yok', ''],
  ['Bas Gitar', 'Bas Gitar'],
])('instrument %s for the stage', (e, beklenen) => {
  expect(enstrumanMetni({ instrument: e })).toBe(beklenen);
});

test.each([
  ['{"acilistaSahne":true}', true],
  ['{"acilistaSahne":"true"}', false],
  ['bozuk', false],
  [null, false],
])('stage mode at start from the stored preferences %s', async (ham, beklenen) => {
  const { acilistaSahne } = await import('./BaslikCubugu');
  expect(acilistaSahne(ham)).toBe(beklenen);
});
