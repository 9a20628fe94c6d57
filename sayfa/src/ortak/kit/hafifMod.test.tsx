// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import {
  dusukGuclu,
  HafifModIstemi,
  hafifModBaslangic,
  hafifModUygula,
  hafifSecimOku,
  hafifSecimYaz,
  makineProfiliKur,
} from './hafifMod';

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('light mode', () => {
  test.each([
    ['acik', false, false, true],
    ['kapali', true, true, false],
    [null, true, false, true], // desktop or phone shell
    [null, false, true, true], // weak machine
    [null, false, false, false],
  ] as const)('choice %s, in shell %s, weak %s -> on %s', (secim, kabuk, zayif, acik) => {
    expect(hafifModBaslangic(secim, kabuk, zayif)).toBe(acik);
  });

  test.each([
    ['Google SwiftShader', 8, 8, true],
    ['llvmpipe (LLVM 15.0.6, 256 bits)', 8, 8, true],
    ['Mesa Intel(R) UHD Graphics', 2, 8, true],
    ['Mesa Intel(R) UHD Graphics', 8, 2, true],
    ['Mesa Intel(R) UHD Graphics', undefined, undefined, false], // unreported counts as 4
  ])('renderer %s with %s cores and %s GB: low-end %s', (ad, cpu, gb, zayif) => {
    expect(dusukGuclu(makineProfiliKur(ad, cpu, gb))).toBe(zayif);
  });

  test('answering "Hayır, Yüksek Kalite" stores off and removes both classes', () => {
    vi.useFakeTimers();
    const olaylar: boolean[] = [];
    window.addEventListener('quvana-hafif-mod', (e) => olaylar.push((e as CustomEvent<boolean>).detail));
    hafifModUygula(true);
    expect(document.documentElement.classList.contains('hafif-mod')).toBe(true);
    expect(document.body.classList.contains('performance-optimized')).toBe(true);

    const cevap = vi.fn((acik: boolean) => {
      hafifSecimYaz(acik ? 'acik' : 'kapali');
      hafifModUygula(acik);
    });
    render(<HafifModIstemi onAnswer={cevap} zayif={false} />);
    const hayir = screen.getByText('Hayır, Yüksek Kalite');
    expect(hayir).toHaveProperty('disabled', true);
    act(() => vi.advanceTimersByTime(800));
    fireEvent.click(hayir);
    expect(cevap).toHaveBeenCalledWith(false);
    expect(hafifSecimOku()).toBe('kapali');
    expect(document.documentElement.classList.contains('hafif-mod')).toBe(false);
    expect(document.body.classList.contains('performance-optimized')).toBe(false);
    expect(olaylar).toEqual([true, false]);
    expect(screen.queryByText('Bilgisayarın için önerimiz: Aç.')).toBeNull();
  });
});
