// @vitest-environment jsdom
import { expect, test, vi } from 'vitest';
import { karakterSprite, varsayilanGorunum } from './onbellek';

test('without a 2D context the blank canvas is kept and handed out again', () => {
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  const istek = { gorunum: varsayilanGorunum, yon: 'on', durum: 'bekle', kare: 0 } as const;
  const t = karakterSprite(istek);
  expect([t.width, t.height]).toEqual([32, 48]);
  expect(karakterSprite({ ...istek, ifade: 'normal' })).toBe(t);
  expect(karakterSprite({ ...istek, kare: 1 })).not.toBe(t);
});
