import { expect, test, vi } from 'vitest';
import { gorselTasiyici } from './gorselTasima';

const VERI = 'data:image/png;base64,iVBORw0KGgo=';

test.each([
  ['an inline picture moves and its new address is written', VERI, async () => 'https://dosya.test/a.png', [['users/u1', 'https://dosya.test/a.png']]],
  ['a hosted address stays', 'https://dosya.test/b.png', async () => 'x', []],
  ['no avatar', '', async () => 'x', []],
  ['a data address the uploader keeps (not a picture) is not written', 'data:text/plain,abc', async (v: string) => v, []],
] as const)('%s', async (_ad, avatar, yukle, yazilan) => {
  const yaz = vi.fn(async () => {});
  await gorselTasiyici(yaz, yukle).tasi('users/u1', avatar);
  expect(yaz.mock.calls).toEqual(yazilan);
});

test('each document is tried once a session; a failure is logged and not retried', async () => {
  const yaz = vi.fn(async () => {});
  const yukle = vi.fn(async () => {
    throw new Error('ag');
  });
  const hata = vi.spyOn(console, 'error').mockImplementation(() => {});
  const t = gorselTasiyici(yaz, yukle);
  await t.tasi('communities/c1', VERI);
  await t.tasi('communities/c1', VERI);
  expect(yukle).toHaveBeenCalledTimes(1);
  expect(hata.mock.calls[0][0]).toBe('>>> [gorsel] communities/c1 tasinamadi:');
  expect(yaz).not.toHaveBeenCalled();
  hata.mockRestore();
});
