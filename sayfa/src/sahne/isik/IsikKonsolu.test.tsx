// @vitest-environment jsdom
// The console over an in-memory light state: memories (armed, Shift, empty slots, recall with
// the fade), the faders' pointer arithmetic, the keys and the holder's note.
import { useState } from 'react';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { isikYaz, varsayilanIsik, type IsikDurumu } from '../etkinlik';
import { HAFIZA_ANAHTARI } from './hafiza';
import { IsikKonsoluGorunumu } from './IsikKonsolu';
import { IsikPaneliGorunumu } from './IsikPaneli';
import type { IsikMasasiDurumu } from './useIsikMasasi';

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  vi.stubGlobal('ResizeObserver', class { observe() {} disconnect() {} });
  vi.stubGlobal('PointerEvent', MouseEvent);
  HTMLCanvasElement.prototype.getContext = (() => null) as never;
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const YETKILI: IsikMasasiDurumu = { yetkili: true, baskasinda: undefined };

function ac(ilk: Partial<IsikDurumu> = {}, masa = YETKILI) {
  const durum = { son: { ...varsayilanIsik, ...ilk } };
  const kapat = vi.fn();
  function Kap() {
    const [d, setD] = useState(durum.son);
    durum.son = d;
    return <IsikKonsoluGorunumu toplulukId="t" kanalId="k" uid="ben" isik={d} isikDegistir={setD} kapat={kapat} masa={masa} />;
  }
  render(<Kap />);
  return { durum: () => durum.son, kapat };
}

const slot = (n: number) => document.querySelector<HTMLButtonElement>(`[data-hafiza="${n}"]`)!;

test('a memory is saved while armed or with Shift, an empty slot is disabled, a filled one fades to its state', () => {
  const { durum } = ac({ renk: 4, guc: 20 });
  expect(slot(1).disabled).toBe(true);
  expect(slot(1).title).toBe('Boş: Kaydet ile doldur');
  fireEvent.click(screen.getByRole('button', { name: 'Kaydet' }));
  expect(slot(1).title).toBe('Hafıza 1: şu anki ışığı kaydet');
  fireEvent.click(slot(1));
  expect(screen.getByRole('button', { name: 'Kaydet' })).toBeTruthy();
  expect(slot(1).title).toBe('Hafıza 1');
  const ilk = isikYaz(durum());
  fireEvent.keyDown(window, { key: '3' });
  fireEvent.click(slot(2), { shiftKey: true });
  expect(JSON.parse(localStorage.getItem(HAFIZA_ANAHTARI)!).slice(0, 3)).toEqual([ilk, null, null]);
  fireEvent.click(slot(1), { shiftKey: true });
  expect(JSON.parse(localStorage.getItem(HAFIZA_ANAHTARI)!)[0]).toBe(isikYaz({ ...durum(), renk: 2 }));
  fireEvent.click(slot(1));
  expect(durum().renk).toBe(2);
  fireEvent.keyDown(window, { key: '5' });

  // the scene lies over the defaults: the colour jumps, the level fades over the default 1 s
  fireEvent.click(screen.getByRole('button', { name: 'Karartma' }));
  expect(durum()).toMatchObject({ guc: 20, renk: 0 });
  act(() => void vi.advanceTimersByTime(1000));
  expect(durum()).toMatchObject({ guc: 0, salon: 0 });
  fireEvent.click(slot(1));
  act(() => void vi.advanceTimersByTime(500));
  expect(durum()).toMatchObject({ renk: 2, guc: 10 });
  act(() => void vi.advanceTimersByTime(600));
  expect(durum()).toMatchObject({ renk: 2, guc: 20 });
});

test('fader: the pointer sets the value inside 7 px margins, a double click the middle, the wheel 2 and arrows 1', () => {
  const { durum } = ac({ sis: 0 });
  const f = screen.getByRole('slider', { name: 'Sis' });
  f.getBoundingClientRect = () => ({ top: 100, height: 114, left: 0, width: 36, bottom: 214, right: 36, x: 0, y: 100, toJSON: () => ({}) });
  fireEvent.pointerDown(f, { clientY: 157 });
  expect(durum().sis).toBe(50);
  fireEvent.pointerMove(f, { clientY: 90 });
  expect(durum().sis).toBe(100);
  fireEvent.pointerUp(f);
  fireEvent.pointerMove(f, { clientY: 214 });
  expect(durum().sis).toBe(100);
  fireEvent.wheel(f, { deltaY: 100 });
  expect(durum().sis).toBe(98);
  fireEvent.keyDown(f, { key: 'ArrowUp' });
  expect(durum().sis).toBe(99);
  fireEvent.doubleClick(f);
  expect(durum().sis).toBe(50);
});

test('keys reach the state, Escape closes, losing focus drops the held strobe', () => {
  const { durum, kapat } = ac();
  fireEvent.keyDown(window, { key: '7' });
  fireEvent.keyDown(window, { key: ' ' });
  expect(durum()).toMatchObject({ renk: 6, flas: true });
  fireEvent.blur(window);
  expect(durum().flas).toBe(false);
  fireEvent.keyDown(window, { key: 'Escape' });
  expect(kapat).toHaveBeenCalledOnce();
});

test('another technician holding the desk is named on both desks; a non-technician cannot play', () => {
  ac({}, { yetkili: true, baskasinda: null });
  expect(screen.getByText('Masa şu an başka bir ışıkçıda; senin ayarların o ayrılınca geçerli olur.')).toBeTruthy();
  cleanup();
  render(<IsikPaneliGorunumu toplulukId="t" kanalId="k" uid="ben" isik={varsayilanIsik} isikDegistir={() => undefined} masa={{ yetkili: true, baskasinda: 'Ayşe' }} />);
  expect(screen.getByText('Masa şu an Ayşe. Ayarların o ayrılınca geçerli olur.')).toBeTruthy();
  cleanup();
  const { durum } = ac({ renk: 1 }, { yetkili: false, baskasinda: undefined });
  fireEvent.keyDown(window, { key: '3' });
  expect(durum().renk).toBe(1);
});
