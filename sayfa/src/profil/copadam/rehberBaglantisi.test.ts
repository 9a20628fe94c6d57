// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { cleanup, renderHook } from '@testing-library/react';
import type { Canlandirici } from '../../copadam';
import { REHBER_HEDEFI, useRehber, type RehberIpucu } from './rehberBaglantisi';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  document.body.innerHTML = '';
});

function kur(rehber: RehberIpucu, burada = true) {
  document.body.innerHTML = '<button id="hedef">Ayarlar</button>';
  const a = { git: vi.fn(() => true), emote: vi.fn(() => true) } as unknown as Canlandirici;
  const g = { api: { current: a }, mesgul: { current: false }, soyle: vi.fn(), balonKapat: vi.fn(), burada: () => burada, buradaKoy: vi.fn() };
  renderHook(() => useRehber(rehber, g));
  return { a, g, hedef: document.getElementById('hedef')! };
}

test('a hint with a follow-up: walk, text, pointing at 1.2 s, follow-up at 7 s, end at 13 s; busy throughout', () => {
  const { a, g, hedef } = kur({ id: 'r1', metin: 'Buradan ayarlara girersin.', devam: 'Bir bak istersen.', hedef: '#hedef' }, false);
  expect(g.buradaKoy).toHaveBeenCalledOnce();
  expect(a.git).toHaveBeenCalled();
  expect(g.mesgul.current).toBe(true);
  expect(g.soyle).toHaveBeenLastCalledWith('Buradan ayarlara girersin.', 7000, true);
  vi.advanceTimersByTime(1199);
  expect(hedef.classList.contains(REHBER_HEDEFI)).toBe(false);
  vi.advanceTimersByTime(1);
  expect(a.emote).toHaveBeenCalledWith('isaret');
  expect(hedef.classList.contains(REHBER_HEDEFI)).toBe(true);
  vi.advanceTimersByTime(5800);
  expect(g.soyle).toHaveBeenLastCalledWith('Bir bak istersen.', 6000, true);
  vi.advanceTimersByTime(5999);
  expect(g.mesgul.current).toBe(true);
  vi.advanceTimersByTime(1);
  expect(g.balonKapat).toHaveBeenCalledOnce();
  expect(hedef.classList.contains(REHBER_HEDEFI)).toBe(false);
  expect(g.mesgul.current).toBe(false);
});

test('without a follow-up it ends at 7 s', () => {
  const { g } = kur({ id: 'r2', metin: 'Şuraya bak.', hedef: '#hedef' });
  vi.advanceTimersByTime(6999);
  expect(g.mesgul.current).toBe(true);
  vi.advanceTimersByTime(1);
  expect(g.mesgul.current).toBe(false);
  expect(g.soyle).toHaveBeenCalledOnce();
});
