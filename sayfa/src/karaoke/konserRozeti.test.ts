import { expect, test, vi } from 'vitest';
import { alinanRozetler, rozetAl, ROZET_ANAHTARI } from './konserRozeti';

const depo = (ilk: Record<string, string> = {}) => {
  const m = new Map(Object.entries(ilk));
  return { oku: (k: string) => m.get(k) ?? null, yaz: (k: string, v: string) => void m.set(k, v) };
};
const R = { id: 'k1', ad: 'Yaz Konseri', rol: 'Gitar' };

test('a badge is announced once per device, even after a restart (the list is stored)', async () => {
  const d = depo();
  const yaz = vi.fn(async () => {});
  expect(await rozetAl(d, R, yaz)).toBe('Konser rozetin profiline eklendi: Yaz Konseri · Gitar');
  // a restart reads the same storage
  const d2 = depo({ [ROZET_ANAHTARI]: d.oku(ROZET_ANAHTARI)! });
  expect(await rozetAl(d2, R, yaz)).toBeNull();
  expect(yaz).toHaveBeenCalledTimes(1);
});

test('a failed write is tried again next time; the list keeps the last 50; a broken list reads empty', async () => {
  const d = depo({ [ROZET_ANAHTARI]: JSON.stringify(Array.from({ length: 50 }, (_, i) => `e${i}`)) });
  expect(await rozetAl(d, R, () => Promise.reject(new Error('kural')))).toBeNull();
  expect(alinanRozetler(d)).not.toContain('k1');
  expect(await rozetAl(d, R, async () => {})).not.toBeNull();
  const l = alinanRozetler(d);
  expect(l).toHaveLength(50);
  expect(l[0]).toBe('e1');
  expect(l.at(-1)).toBe('k1');
  expect(alinanRozetler(depo({ [ROZET_ANAHTARI]: '{bozuk' }))).toEqual([]);
});
