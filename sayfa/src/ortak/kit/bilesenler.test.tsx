// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { cn } from './cn';
import { DEFAULT_AVATAR } from './marka';
import { Modal } from './Modal';
import { AnchoredPopover } from './AnchoredPopover';
import { sliderThumbCount } from './sarmalayicilar';
import { dokunmatikTekerlek } from './SmoothScroll';
import { doldurmaYuksekligi } from './kancalar';

afterEach(cleanup);

test('cn joins values and lets the later utility class win', () => {
  expect(cn('px-2', ['py-1', { hidden: false, block: true }], 'px-4')).toBe('py-1 block px-4');
  expect(cn('text-sm', undefined, null, 'text-lg')).toBe('text-lg');
});

test('slider thumbs follow value, then default value, else two', () => {
  expect(sliderThumbCount([5])).toBe(1);
  expect(sliderThumbCount(undefined, [1, 2, 3])).toBe(3);
  expect(sliderThumbCount()).toBe(2);
});

test('default avatar is a 64 px SVG data address with the mark colours', () => {
  const svg = decodeURIComponent(DEFAULT_AVATAR.split(',')[1]);
  expect(DEFAULT_AVATAR.startsWith('data:image/svg+xml')).toBe(true);
  expect(svg).toContain('width="64"');
  expect(svg).toContain('#232a36');
  expect(svg).toContain('stroke-width="9"');
  expect(svg).toContain(`scale(${36 / (417.7 - 21.4)})`);
});

test('touchpad deltas stay native, wheel notches do not', () => {
  expect(dokunmatikTekerlek({ deltaMode: 0, deltaY: 3.5 })).toBe(true);
  expect(dokunmatikTekerlek({ deltaMode: 0, deltaY: 100 })).toBe(false);
  expect(dokunmatikTekerlek({ deltaMode: 0, deltaY: 4 })).toBe(false);
  expect(dokunmatikTekerlek({ deltaMode: 1, deltaY: 0.5 })).toBe(false);
});

test('fill height keeps its minimum and subtracts the footer', () => {
  expect(doldurmaYuksekligi({ kapGorunur: 900, ogeUst: 100, altYukseklik: 50, altBosluk: 10, minimum: 420 })).toBe(740);
  expect(doldurmaYuksekligi({ kapGorunur: 500, ogeUst: 100, altYukseklik: 50, altBosluk: 0, minimum: 420 })).toBe(420);
});

test('modal dismisses on Escape and on its own backdrop only', () => {
  const kapat = vi.fn();
  render(
    <Modal open onClose={kapat}>
      <p>icerik</p>
    </Modal>,
  );
  fireEvent.click(screen.getByText('icerik'));
  expect(kapat).not.toHaveBeenCalled();
  fireEvent.click(document.querySelector('[data-modal-perde]')!);
  fireEvent.keyDown(window, { key: 'Escape' });
  expect(kapat).toHaveBeenCalledTimes(2);
});

test('modal that may not be dismissed ignores backdrop and Escape', () => {
  const kapat = vi.fn();
  render(
    <Modal open onClose={kapat} dismissOnBackdrop={false} dismissOnEscape={false}>
      x
    </Modal>,
  );
  fireEvent.click(document.querySelector('[data-modal-perde]')!);
  fireEvent.keyDown(window, { key: 'Escape' });
  expect(kapat).not.toHaveBeenCalled();
});

test('popover renders into the body, closes on Escape and on its backdrop', async () => {
  const capa = document.createElement('button');
  document.body.appendChild(capa);
  const kapat = vi.fn();
  const { rerender } = render(
    <AnchoredPopover anchor={capa} open={false} onClose={kapat}>
      ic
    </AnchoredPopover>,
  );
  expect(screen.queryByText('ic')).toBeNull();
  await act(async () => {
    rerender(
      <AnchoredPopover anchor={capa} open onClose={kapat}>
        ic
      </AnchoredPopover>,
    );
  });
  expect(screen.getByRole('dialog').parentElement).toBe(document.body);
  fireEvent.keyDown(window, { key: 'Escape' });
  fireEvent.click(document.querySelector('[data-popover-perde]')!);
  expect(kapat).toHaveBeenCalledTimes(2);
  capa.remove();
});
