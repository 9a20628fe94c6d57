// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { modalAcikMi, rizaZamanlayici } from './rizaZamanlayici';

beforeEach(() => void vi.useFakeTimers());
afterEach(() => void vi.useRealTimers());

test('shown at 15 s when the figure is shown and nothing else is open, else tried every 10 s', () => {
  let uygun = false;
  let cevap = false;
  const goster = vi.fn();
  const dur = rizaZamanlayici({ cevaplandi: () => cevap, uygun: () => uygun, goster });
  vi.advanceTimersByTime(14_999);
  expect(goster).not.toHaveBeenCalled();
  vi.advanceTimersByTime(1); // 15 s: not allowed yet
  expect(goster).not.toHaveBeenCalled();
  uygun = true;
  vi.advanceTimersByTime(9_999);
  expect(goster).not.toHaveBeenCalled();
  vi.advanceTimersByTime(1); // 25 s
  expect(goster).toHaveBeenCalledTimes(1);
  vi.advanceTimersByTime(60_000);
  expect(goster).toHaveBeenCalledTimes(1);
  dur();

  // answered elsewhere in the meantime: never shown
  cevap = true;
  rizaZamanlayici({ cevaplandi: () => cevap, uygun: () => true, goster });
  vi.advanceTimersByTime(60_000);
  expect(goster).toHaveBeenCalledTimes(1);

  // stopped before its time: nothing
  const dur2 = rizaZamanlayici({ cevaplandi: () => false, uygun: () => true, goster });
  dur2();
  vi.advanceTimersByTime(60_000);
  expect(goster).toHaveBeenCalledTimes(1);
});

test('an open modal dialog counts, a plain region does not', () => {
  document.body.innerHTML = '<div role="dialog"></div>';
  expect(modalAcikMi()).toBe(false);
  document.body.innerHTML = '<div role="dialog" aria-modal="true"></div>';
  expect(modalAcikMi()).toBe(true);
  document.body.innerHTML = '';
});
