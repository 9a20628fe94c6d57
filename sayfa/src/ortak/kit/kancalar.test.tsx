// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { renderHook } from '@testing-library/react';
import { useSonra } from './kancalar';

describe('useSonra', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  test('a timer runs while the component stays, and none runs once it has gone', () => {
    const { result, unmount } = renderHook(() => useSonra());
    const kalan = vi.fn();
    const giden = vi.fn();
    const gectenIstenen = vi.fn();
    result.current(kalan, 100);
    vi.advanceTimersByTime(100);
    expect(kalan).toHaveBeenCalledOnce();
    result.current(giden, 400);
    vi.advanceTimersByTime(200);
    unmount();
    // asked for after the component went (a write that outlived it)
    result.current(gectenIstenen, 10);
    vi.advanceTimersByTime(1000);
    expect(giden).not.toHaveBeenCalled();
    expect(gectenIstenen).not.toHaveBeenCalled();
    expect(vi.getTimerCount()).toBe(0);
  });
});
