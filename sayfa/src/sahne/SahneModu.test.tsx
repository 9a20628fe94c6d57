// @vitest-environment jsdom
// The host view in jsdom, whose frames run no script: the document never reports ready.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { UygulamaSaglayici } from '../uygulama';
import { testUygulamasi } from '../sahte/uygulama';
import SahneModu from './SahneModu';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function ac(donus = false) {
  const kapat = vi.fn();
  const normaleDon = vi.fn();
  const r = render(
    <UygulamaSaglayici deger={testUygulamasi()}>
      <SahneModu donus={donus} kapat={kapat} normaleDon={normaleDon} />
    </UygulamaSaglayici>,
  );
  return { ...r, kapat, normaleDon };
}

test('a sandboxed frame with the stage document; the error panel after 6 s; its button closes after the fade', async () => {
  const { kapat } = ac();
  const katman = screen.getByRole('dialog', { name: 'Sahne Modu' });
  expect(katman.parentElement).toBe(document.body);
  const f = screen.getByTitle('Sahne Modu') as HTMLIFrameElement;
  expect(f.getAttribute('sandbox')).toBe('allow-scripts');
  expect(f.getAttribute('allow')).toBe('gamepad; autoplay');
  expect(f.getAttribute('srcdoc')).toMatch(/^<!doctype html>/);
  await act(async () => vi.advanceTimersByTimeAsync(5999));
  expect(screen.queryByText('Sahne Modu açılamadı')).toBeNull();
  await act(async () => vi.advanceTimersByTimeAsync(1));
  screen.getByText('Sahne Modu açılamadı');
  screen.getByText('Sayfa zamanında yüklenmedi.');
  fireEvent.click(screen.getByRole('button', { name: 'Normal Moda dön' }));
  expect(katman.style.opacity).toBe('0');
  await act(async () => vi.advanceTimersByTimeAsync(379));
  expect(kapat).not.toHaveBeenCalled();
  await act(async () => vi.advanceTimersByTimeAsync(1));
  expect(kapat).toHaveBeenCalledTimes(1);
}, 60_000);

test('a return asked before the document is ready closes at once', async () => {
  const { kapat, rerender } = ac();
  rerender(
    <UygulamaSaglayici deger={testUygulamasi()}>
      <SahneModu donus kapat={kapat} normaleDon={() => undefined} />
    </UygulamaSaglayici>,
  );
  await act(async () => vi.advanceTimersByTimeAsync(380));
  expect(kapat).toHaveBeenCalledTimes(1);
}, 60_000);
