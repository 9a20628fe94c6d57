// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { acilisBildirimiBaslat, ACILISTA_BASLAT_ANAHTARI, BILDIRIM, SON_GORULEN_SURUM_ANAHTARI } from './StartAtLoginNotice';
import { kopruAyarla } from '../../platform/kopru';

let cagrilar: [string, unknown][] = [];
function kabuk(durum: unknown, arkada = false) {
  cagrilar = [];
  kopruAyarla({
    invoke: async (k, a) => {
      cagrilar.push([k, a]);
      if (k === 'acilista_baslat_durumu') return durum;
      if (k === 'arkada_mi') return arkada;
      return null;
    },
    listen: async () => () => undefined,
  });
}

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
});
afterEach(() => {
  kopruAyarla(null);
  vi.useRealTimers();
});

test('with this platform\'s null state nothing is switched on or shown', async () => {
  kabuk(null);
  const goster = vi.fn();
  acilisBildirimiBaslat('1.0.0', goster, 'desktop');
  await vi.runOnlyPendingTimersAsync();
  expect(cagrilar.map(([k]) => k)).toEqual(['acilista_baslat_durumu']);
  expect(goster).not.toHaveBeenCalled();
  expect(localStorage.getItem(ACILISTA_BASLAT_ANAHTARI)).toBeNull();
});

test('switched off and never asked: switched on, then the notice waits for the release notes to be seen', async () => {
  kabuk(false);
  const goster = vi.fn();
  const durdur = acilisBildirimiBaslat('1.0.0', goster, 'desktop');
  await vi.advanceTimersByTimeAsync(0);
  expect(cagrilar).toContainEqual(['acilista_baslat_ayarla', { acik: true }]);
  expect(localStorage.getItem(ACILISTA_BASLAT_ANAHTARI)).toBe('acildi');
  await vi.advanceTimersByTimeAsync(6000);
  expect(goster).not.toHaveBeenCalled();
  localStorage.setItem(SON_GORULEN_SURUM_ANAHTARI, '1.0.0');
  await vi.advanceTimersByTimeAsync(3000);
  expect(goster).toHaveBeenCalledWith(BILDIRIM);
  expect(localStorage.getItem(ACILISTA_BASLAT_ANAHTARI)).toBe('bildirildi');
  await vi.advanceTimersByTimeAsync(9000);
  expect(goster).toHaveBeenCalledTimes(1);
  durdur();
});

test('a background start holds the notice back; other hosts never run it', async () => {
  kabuk(true, true);
  localStorage.setItem(SON_GORULEN_SURUM_ANAHTARI, '2.0');
  const goster = vi.fn();
  const durdur = acilisBildirimiBaslat('2.0', goster, 'desktop');
  await vi.advanceTimersByTimeAsync(7000);
  expect(goster).not.toHaveBeenCalled();
  expect(cagrilar.map(([k]) => k)).not.toContain('acilista_baslat_ayarla');
  expect(localStorage.getItem(ACILISTA_BASLAT_ANAHTARI)).toBe('acildi');
  durdur();
  kabuk(false);
  acilisBildirimiBaslat('2.0', goster, 'web');
  await vi.advanceTimersByTimeAsync(4000);
  expect(cagrilar).toEqual([]);
});

test('a blocked storage counts the release notes as seen: the notice still comes, once', async () => {
  kabuk(false);
  const engel = () => {
    throw new DOMException('blocked', 'SecurityError');
  };
  const okuma = vi.spyOn(Storage.prototype, 'getItem').mockImplementation(engel);
  const yazma = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(engel);
  try {
    const goster = vi.fn();
    const durdur = acilisBildirimiBaslat('3.0', goster, 'desktop');
    await vi.advanceTimersByTimeAsync(7000);
    expect(cagrilar).toContainEqual(['acilista_baslat_ayarla', { acik: true }]);
    expect(goster).toHaveBeenCalledTimes(1);
    expect(goster).toHaveBeenCalledWith(BILDIRIM);
    durdur();
  } finally {
    okuma.mockRestore();
    yazma.mockRestore();
  }
});
