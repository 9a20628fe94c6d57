// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { SPAM_CIKIS_MS, SpamEfekti } from './SpamEfekti';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

test('the spam effect plays while visible, fades out, and only then reports that it finished', () => {
  vi.useFakeTimers();
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  const bitti = vi.fn();
  const { container, rerender } = render(<SpamEfekti isVisible onComplete={bitti} />);
  const faz = () => container.querySelector('[data-spam-efekti]')?.getAttribute('data-spam-efekti') ?? null;
  expect(faz()).toBe('acik');
  act(() => void vi.advanceTimersByTime(10_000));
  expect(bitti).not.toHaveBeenCalled(); // visible until the caller switches it off

  rerender(<SpamEfekti isVisible={false} onComplete={bitti} />);
  expect(faz()).toBe('cikis');
  act(() => void vi.advanceTimersByTime(SPAM_CIKIS_MS - 1));
  expect(bitti).not.toHaveBeenCalled();
  act(() => void vi.advanceTimersByTime(1));
  expect(bitti).toHaveBeenCalledTimes(1);
  expect(faz()).toBeNull();

  // Never shown: nothing to finish.
  const sessiz = vi.fn();
  const r = render(<SpamEfekti isVisible={false} onComplete={sessiz} />);
  act(() => void vi.advanceTimersByTime(5_000));
  expect(sessiz).not.toHaveBeenCalled();
  expect(r.container.innerHTML).toBe('');
});
