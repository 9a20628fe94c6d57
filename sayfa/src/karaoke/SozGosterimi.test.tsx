// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, render } from '@testing-library/react';
import { SozGosterimi } from './SozGosterimi';
import type { Satir } from './sozModeli';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const k = (metin: string, bas: number, bit: number) => ({ metin, bas, bit, kesin: true });
const SATIRLAR: Satir[] = [
  { bas: 1, bit: 3, kelimeler: [k('Bir', 1, 2), k('iki', 2, 3)] },
  { bas: 10, bit: 11, kelimeler: [k('üç', 10, 11)] },
];

const metin = (c: HTMLElement, s: string) => c.querySelector(s)?.textContent ?? null;
const doluluklar = (c: HTMLElement) => [...c.querySelectorAll('[data-simdiki] [data-dolu]')].map((e) => Number(e.getAttribute('data-dolu')));

describe('SozGosterimi', () => {
  it.each([
    [0.5, 'Bir iki', [0, 0], 'üç', false],
    [1.5, 'Bir iki', [0.5, 0], 'üç', false],
    [2.25, 'Bir iki', [1, 0.25], 'üç', false],
    [6, 'üç', [0], null, true],
    [20, '♪', [], null, false],
  ])('at %f s', (t, simdiki, dolu, sonraki, sayim) => {
    const { container } = render(<SozGosterimi satirlar={SATIRLAR} zaman={() => t} />);
    expect(metin(container, '[data-simdiki]')).toBe(simdiki);
    expect(doluluklar(container)).toEqual(dolu);
    expect(metin(container, '[data-sonraki]')).toBe(sonraki);
    expect(container.querySelector('[data-geri-sayim]') !== null).toBe(sayim);
  });

  it('counts down whole seconds before a long gap', () => {
    const { container } = render(<SozGosterimi satirlar={SATIRLAR} zaman={() => 7.5} />);
    expect(metin(container, '[data-geri-sayim]')).toBe('3');
  });

  it('shows the song name when there are no lines, except in large type', () => {
    expect(metin(render(<SozGosterimi satirlar={[]} zaman={() => 1} sarkiAdi="Şarkı" />).container, '[data-simdiki]')).toBe('♪ Şarkı');
    cleanup();
    expect(metin(render(<SozGosterimi satirlar={[]} zaman={() => 1} sarkiAdi="Şarkı" buyuk />).container, '[data-simdiki]')).toBe('♪');
  });

  it('follows the time source every 50 ms when live', () => {
    vi.useFakeTimers();
    let t = 0.5;
    const { container } = render(<SozGosterimi satirlar={SATIRLAR} zaman={() => t} canli />);
    t = 1.5;
    act(() => vi.advanceTimersByTime(50));
    expect(doluluklar(container)).toEqual([0.5, 0]);
  });
});
