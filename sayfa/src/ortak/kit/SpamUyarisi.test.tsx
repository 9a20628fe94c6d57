// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { SPAM_UYARISI_CIKIS_MS, SpamUyarisi } from './SpamUyarisi';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

test('shown while visible; the exit, even cut short, calls onComplete once the figure has walked out', () => {
  vi.useFakeTimers();
  const bitti = vi.fn();
  const { container, rerender } = render(<SpamUyarisi isVisible onComplete={bitti} />);
  const faz = () => container.querySelector('[data-spam-uyarisi]')?.getAttribute('data-spam-uyarisi') ?? null;
  expect(faz()).toBe('acik');
  expect(container.querySelector('[role="alert"]')!.textContent).toBe('cızz, ı ııı! 🤫');
  act(() => void vi.advanceTimersByTime(200));

  // switched off before the entry finished: the exit still plays to its end
  rerender(<SpamUyarisi isVisible={false} onComplete={bitti} />);
  expect(faz()).toBe('cikis');
  act(() => void vi.advanceTimersByTime(SPAM_UYARISI_CIKIS_MS - 1));
  expect(bitti).not.toHaveBeenCalled();
  act(() => void vi.advanceTimersByTime(1));
  expect(bitti).toHaveBeenCalledTimes(1);
  expect(faz()).toBeNull();

  const sessiz = vi.fn();
  const r = render(<SpamUyarisi isVisible={false} onComplete={sessiz} />);
  act(() => void vi.advanceTimersByTime(5_000));
  expect(sessiz).not.toHaveBeenCalled();
  expect(r.container.innerHTML).toBe('');
});
