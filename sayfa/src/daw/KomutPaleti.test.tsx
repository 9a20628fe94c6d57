// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { KomutPaleti } from './KomutPaleti';
import type { DawKomutu } from './komutArama';

afterEach(cleanup);

const komut = (id: string, ad: string, grup: string, anahtarlar: string[], uygunMu = true, sebep?: string): DawKomutu => ({
  id, ad, grup, anahtarlar, uygunMu, sebep, calistir: vi.fn(),
});

test('finds, shows the reason of an unavailable command, runs with Enter after closing', async () => {
  vi.useFakeTimers();
  const bol = komut('klip.bol', 'Klibi böl', 'Düzen', ['split']);
  const sil = komut('klip.sil', 'Klibi sil', 'Düzen', ['delete'], false, 'Önce bir klip seç');
  const kapat = vi.fn();
  render(<KomutPaleti acik komutlar={[sil, bol]} kapat={kapat} />);
  const girdi = screen.getByPlaceholderText('Ne yapmak istiyorsun? (böl, çoğalt, yeni iz, split...)');
  fireEvent.change(girdi, { target: { value: 'klibi' } });
  expect(screen.getByText('2 komut')).toBeTruthy();
  expect(screen.getByText('— Önce bir klip seç', { exact: false })).toBeTruthy();
  fireEvent.change(girdi, { target: { value: 'zzz' } });
  expect(screen.getByText('"zzz" için bir şey bulunamadı.')).toBeTruthy();
  fireEvent.change(girdi, { target: { value: 'split' } });
  fireEvent.keyDown(girdi, { key: 'Enter' });
  expect(kapat).toHaveBeenCalled();
  expect(bol.calistir).not.toHaveBeenCalled();
  await act(async () => vi.runAllTimers());
  expect(bol.calistir).toHaveBeenCalledOnce();
  vi.useRealTimers();
});

test('an unavailable command does not run', () => {
  const sil = komut('klip.sil', 'Klibi sil', 'Düzen', ['delete'], false, 'Önce bir klip seç');
  const kapat = vi.fn();
  render(<KomutPaleti acik komutlar={[sil]} kapat={kapat} />);
  fireEvent.click(screen.getByText('Klibi sil'));
  expect(kapat).not.toHaveBeenCalled();
});
