// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { YeniliklerPenceresi } from './YeniliklerPenceresi';
import { SON_GORULEN_ANAHTARI } from './yenilikler';

beforeEach(() => localStorage.clear());
afterEach(cleanup);

test('several releases: headers per release, closing stores the running version', () => {
  localStorage.setItem(SON_GORULEN_ANAHTARI, '2.6.620');
  render(<YeniliklerPenceresi surum="2.6.629" izin eskiKullanici={false} />);
  screen.getByText('Quvana Güncellendi');
  screen.getByText('Son güncellemelerle gelenler');
  for (const v of ['2.6.629', '2.6.628', '2.6.627']) screen.getByText(`Sürüm ${v}`);
  screen.getByText('Ayarlar’daki İndirme Merkezi’nde Linux için .deb ve AppImage ayrı ayrı indirilebiliyor.');
  fireEvent.click(screen.getByText('Harika!'));
  expect(screen.queryByText('Quvana Güncellendi')).toBeNull();
  expect(localStorage.getItem(SON_GORULEN_ANAHTARI)).toBe('2.6.629');
});

test('one release: its version in the subtitle, no per-release header; waits for permission', () => {
  localStorage.setItem(SON_GORULEN_ANAHTARI, '2.6.628');
  const { rerender } = render(<YeniliklerPenceresi surum="2.6.629" izin={false} eskiKullanici={false} />);
  expect(screen.queryByText('Quvana Güncellendi')).toBeNull();
  rerender(<YeniliklerPenceresi surum="2.6.629" izin eskiKullanici={false} />);
  screen.getByText('Sürüm 2.6.629 ile gelenler');
  expect(screen.queryByText('Sürüm 2.6.629')).toBeNull();
  fireEvent.keyDown(window, { key: 'Escape' });
  expect(screen.queryByText('Quvana Güncellendi')).toBeNull();
  expect(localStorage.getItem(SON_GORULEN_ANAHTARI)).toBe('2.6.629');
});

test('nothing to show stores the running version at once', () => {
  render(<YeniliklerPenceresi surum="2.6.629" izin eskiKullanici={false} />);
  expect(screen.queryByText('Quvana Güncellendi')).toBeNull();
  expect(localStorage.getItem(SON_GORULEN_ANAHTARI)).toBe('2.6.629');
});
