// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import type { Canlandirici } from '../../copadam';
import { KAYBETTI_SOZLERI, imlecCek } from './imlecCekme';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

// A figure standing with its feet at window x 100 (x + 60 = 100 / 0.46), facing right.
const figur = (durum = 'durus') => {
  const d = { x: 100 / 0.46 - 60, y: { deger: 0 }, yon: 1, durum, ragdoll: null };
  return { git: vi.fn(() => true), emote: vi.fn(), canli: () => d } as unknown as Canlandirici & { git: ReturnType<typeof vi.fn>; emote: ReturnType<typeof vi.fn> };
};
const kap = () => ({ left: 0, top: 0, width: 1000, height: 600 }) as DOMRect;
// the hand: (100 + 26 x 0.46, 600 - 120 x 0.46)
const EL = { x: 100 + 26 * 0.46, y: 600 - 120 * 0.46 };

function cek(imlec: { x: number; y: number }, kaydir = vi.fn(async (_dx: number, _dy: number): Promise<unknown> => false)) {
  const a = figur();
  const soyle = vi.fn();
  const sonuc = imlecCek({ api: () => a, kap, soyle, r: () => 0, imlec: () => imlec, kaydir });
  return { a, soyle, kaydir, sonuc };
}

test('walks to the far side and asks for 9 px steps toward the hand; the shell answering false moves nothing, so the 3.5 s limit ends it', async () => {
  const p = { x: EL.x + 100, y: EL.y };
  const { a, kaydir, soyle, sonuc } = cek(p);
  expect(a.git).toHaveBeenCalledWith(1000 - 0.4 * 92, 600, 0.9);
  await vi.advanceTimersByTimeAsync(3600);
  expect(await sonuc).toBe('sure');
  expect(kaydir).toHaveBeenCalledWith(-9, 0);
  expect(kaydir.mock.calls.every(([dx, dy]) => Number.isInteger(dx) && Number.isInteger(dy))).toBe(true);
  expect(soyle).not.toHaveBeenCalled();
});

test('a pointer kept farther than 260 px after 900 ms wins: a line and a shrug', async () => {
  const { a, soyle, sonuc } = cek({ x: EL.x + 300, y: EL.y });
  await vi.advanceTimersByTimeAsync(880);
  expect(soyle).not.toHaveBeenCalled();
  await vi.advanceTimersByTimeAsync(100);
  expect(await sonuc).toBe('kaybetti');
  expect(KAYBETTI_SOZLERI).toContain(soyle.mock.calls[0][0]);
  expect(a.emote).toHaveBeenCalledWith('omuzSilkme');
});

test.each([
  ['a key press', () => window.dispatchEvent(new KeyboardEvent('keydown')), 'birakti'],
  ['a pointer press', () => window.dispatchEvent(new Event('pointerdown')), 'birakti'],
])('%s lets go at once', async (_, olay, beklenen) => {
  const { sonuc } = cek({ x: EL.x + 50, y: EL.y });
  await vi.advanceTimersByTimeAsync(50);
  olay();
  expect(await sonuc).toBe(beklenen);
});

test('a bridge error ends it silently; steps under a pixel are not asked for', async () => {
  const hata = cek({ x: EL.x + 50, y: EL.y }, vi.fn(async (): Promise<unknown> => Promise.reject('Kabuk koprusu yok')));
  await vi.advanceTimersByTimeAsync(40);
  expect(await hata.sonuc).toBe('hata');
  expect(hata.soyle).not.toHaveBeenCalled();
  const yakin = cek({ x: EL.x + 0.3, y: EL.y });
  await vi.advanceTimersByTimeAsync(3600);
  expect(yakin.kaydir).not.toHaveBeenCalled();
});
