// @vitest-environment jsdom
import { afterEach, expect, test } from 'vitest';
import { cleanup, render, screen } from '@testing-library/react';
import { YaziyorSatiri } from './YaziyorSatiri';

afterEach(cleanup);

test('announces politely and keeps the last text while fading out', () => {
  const { rerender } = render(<YaziyorSatiri names={['Ali', 'Veli']} />);
  const satir = screen.getByRole('status');
  expect(satir.getAttribute('aria-live')).toBe('polite');
  expect(satir.textContent).toBe('Ali ve Veli yazıyor');
  expect(satir.querySelectorAll('strong')).toHaveLength(2);
  expect(satir.style.opacity).toBe('1');

  rerender(<YaziyorSatiri names={[]} />);
  expect(satir.style.opacity).toBe('0');
  expect(satir.textContent).toBe('Ali ve Veli yazıyor');
  expect(satir.querySelector('.yaziyor-metin')?.getAttribute('aria-hidden')).toBe('true');
});

test('overlay variant sits on the bottom edge', () => {
  render(<YaziyorSatiri names={['a', 'b', 'c']} overlay />);
  const satir = screen.getByRole('status');
  expect(satir.textContent).toBe('Birkaç kişi yazıyor');
  expect(satir.className).toContain('yaziyor-satiri-ust');
  expect(satir.style.position).toBe('absolute');
});
