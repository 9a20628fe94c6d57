// @vitest-environment jsdom
// The hook over a stand-in microphone and analyser: a played 440 Hz tone is named, stopping
// releases everything, and a refused microphone leaves the panel stopped.
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { useAkortAleti } from './useAkortAleti';

const SR = 48_000;

function sahteOrtam(izin: boolean) {
  const iz = { stop: vi.fn() };
  const kapat = vi.fn(async () => {});
  const ayir = vi.fn();
  class SahteBaglam {
    sampleRate = SR;
    createAnalyser() {
      return {
        fftSize: 2048,
        smoothingTimeConstant: 0.8,
        getFloatTimeDomainData(x: Float32Array) {
          for (let i = 0; i < x.length; i++) x[i] = 0.5 * Math.sin((2 * Math.PI * 440 * i) / SR);
        },
      };
    }
    createMediaStreamSource() {
      return { connect: () => {}, disconnect: ayir };
    }
    close = kapat;
  }
  vi.stubGlobal('AudioContext', SahteBaglam);
  vi.stubGlobal('navigator', {
    mediaDevices: {
      getUserMedia: async () => {
        if (!izin) throw new Error('izin yok');
        return { getTracks: () => [iz] };
      },
    },
  });
  return { iz, kapat, ayir };
}

afterEach(() => vi.unstubAllGlobals());

test('names a played tone and releases the microphone when stopped', async () => {
  const o = sahteOrtam(true);
  const { result, unmount } = renderHook(() => useAkortAleti());
  expect(result.current.okuma.nota).toBe('-');
  await act(() => result.current.baslat());
  expect(result.current.calisiyor).toBe(true);
  await waitFor(() => expect(result.current.okuma).toMatchObject({ nota: 'A', hz: 440, akortlu: true }), {
    timeout: 10_000,
  });
  act(() => result.current.durdur());
  expect(result.current.calisiyor).toBe(false);
  expect([o.iz.stop.mock.calls.length, o.kapat.mock.calls.length, o.ayir.mock.calls.length]).toEqual([1, 1, 1]);
  unmount();
});

test('a refused microphone logs and stays stopped', async () => {
  sahteOrtam(false);
  const hata = vi.spyOn(console, 'error').mockImplementation(() => {});
  const { result, unmount } = renderHook(() => useAkortAleti());
  await act(() => result.current.baslat());
  expect(result.current.calisiyor).toBe(false);
  expect(hata).toHaveBeenCalledWith('Failed to start tuner microphone:', expect.any(Error));
  unmount();
});
