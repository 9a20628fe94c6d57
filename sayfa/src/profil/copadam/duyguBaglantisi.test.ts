// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { act, cleanup, renderHook } from '@testing-library/react';
import type { Canlandirici } from '../../copadam';
import { duyguGonder, useDuygular } from './duyguBaglantisi';

afterEach(() => {
  cleanup();
  localStorage.clear();
});

const figur = () => ({ current: { mizacEki: vi.fn() } as unknown as Canlandirici });
const kayit = () => JSON.parse(localStorage.getItem('quvana_karakter_duygular_u1') ?? 'null');

test('without consent nothing is loaded, stored or applied', () => {
  localStorage.setItem('quvana_karakter_duygular_u1', JSON.stringify({ puanlar: { ofke: 50 }, zaman: Date.now() }));
  const api = figur();
  const { unmount } = renderHook(() => useDuygular('u1', api, null));
  act(() => duyguGonder('firlatildi'));
  unmount();
  expect(kayit().puanlar).toEqual({ ofke: 50 });
  expect(api.current!.mizacEki).not.toHaveBeenCalledWith(expect.objectContaining({ gerginlik: expect.any(Number) }));
});

test('with consent events move the feelings and the offset; withdrawal clears the offset at once', () => {
  localStorage.setItem('quvana_karakter_duygu_izni', 'evet');
  const api = figur();
  const h = renderHook(({ kanal }) => useDuygular('u1', api, kanal), { initialProps: { kanal: null as string | null } });
  const ek = api.current!.mizacEki as ReturnType<typeof vi.fn>;
  act(() => duyguGonder('firlatildi'));
  expect(ek.mock.calls.at(-1)![0].gerginlik).toBeGreaterThan(0);
  // ten quick pushes: one ardArdaItildi and one tiklamaYagmuru on top of nothing else
  for (let i = 0; i < 10; i++) act(() => h.result.current.itildi());
  h.rerender({ kanal: 'k1' }); // entering a voice channel
  act(() => window.dispatchEvent(new Event('pagehide')));
  const p = kayit().puanlar;
  expect(p.ofke).toBeGreaterThan(14 + 18);
  expect(p.enerji).toBeGreaterThan(14);

  localStorage.setItem('quvana_karakter_duygu_izni', 'hayir');
  act(() => window.dispatchEvent(new Event('quvana-karakter-izni')));
  expect(ek.mock.calls.at(-1)![0]).toBeNull();
  act(() => duyguGonder('firlatildi'));
  expect(ek.mock.calls.at(-1)![0]).toBeNull();
  h.unmount();
});
