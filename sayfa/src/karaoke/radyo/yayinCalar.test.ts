// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { NOTR_YERLESIM, TAKILMA_MS, YayinCalar, YENIDEN_BEKLEME_MS } from './yayinCalar';

const ADRES = 'https://radyo.example.com/canli';

function kur() {
  const g = { bitti: vi.fn(), sure: vi.fn(), hata: vi.fn(), uzamsal: vi.fn(), konum: vi.fn(() => 0) };
  const c = new YayinCalar(ADRES, g);
  // the element lives in the frame's window, with its own prototypes
  const ortam = document.querySelector('iframe')!.contentWindow as unknown as typeof window;
  vi.spyOn(ortam.HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
  const load = vi.spyOn(ortam.HTMLMediaElement.prototype, 'load').mockImplementation(() => undefined);
  const play = vi.spyOn(ortam.HTMLMediaElement.prototype, 'play').mockImplementation(() => Promise.resolve());
  const el = () => document.querySelector('iframe')!.contentDocument!.querySelector('audio')!;
  const olay = (ad: string) => el().dispatchEvent(new Event(ad));
  return { g, c, el, olay, play, load };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

describe('a live stream that drops', () => {
  const kopar = async (k: ReturnType<typeof kur>, n: number) => {
    for (let i = 0; i < n; i++) {
      k.olay('error');
      await vi.advanceTimersByTimeAsync(YENIDEN_BEKLEME_MS);
    }
  };
  test.each([
    ['six times in a row gives up once', 0, 6, 1],
    ['five times in a row keeps trying', 0, 5, 0],
    ['recovering after the third attempt starts the count again', 3, 5, 0],
    ['recovering after the third, then six more', 3, 6, 1],
  ])('%s', async (_, once, sonra, hata) => {
    const k = kur();
    k.c.calsin(true);
    k.olay('loadedmetadata');
    await kopar(k, once);
    if (once) k.olay('playing');
    await kopar(k, sonra);
    expect(k.g.hata).toHaveBeenCalledTimes(hata);
    // once given up, further drops stay quiet
    if (hata) await kopar(k, 2);
    expect(k.g.hata).toHaveBeenCalledTimes(hata);
    expect(k.el().getAttribute('src')).toBe(ADRES);
  });
});

test.each([
  ['stays stuck', false, 1],
  ['moves on', true, 0],
])('a live stream that stops for want of data and %s', async (_, ilerler, yeniden) => {
  const k = kur();
  k.c.calsin(true);
  k.olay('loadedmetadata');
  k.olay('waiting');
  k.olay('stalled');
  if (ilerler) k.el().currentTime = 3;
  await vi.advanceTimersByTimeAsync(TAKILMA_MS);
  const baglaniyor = () => vi.mocked(console.warn).mock.calls.filter(([m]) => String(m).includes('yeniden baglaniyor')).length;
  expect(baglaniyor()).toBe(yeniden);
  k.load.mockClear();
  await vi.advanceTimersByTimeAsync(YENIDEN_BEKLEME_MS);
  expect(k.load).toHaveBeenCalledTimes(yeniden);
});

test('a server refusing cross-origin access still plays, volume only, following the placement', () => {
  const k = kur();
  expect(k.el().crossOrigin).toBe('anonymous');
  k.olay('error');
  expect(k.g.uzamsal).toHaveBeenCalledWith(false);
  expect(k.g.hata).not.toHaveBeenCalled();
  expect(k.el().hasAttribute('crossorigin')).toBe(false);
  expect(k.el().getAttribute('src')).toBe(ADRES);
  k.c.ayarla(0.5, { ...NOTR_YERLESIM, kazanc: 0.5 });
  expect(k.el().volume).toBeCloseTo(0.25);
  k.c.ayarla(3, { ...NOTR_YERLESIM, kazanc: -1 });
  expect(k.el().volume).toBe(0);
  // without cross-origin access an early error is the link's fault
  k.olay('error');
  expect(k.g.hata).toHaveBeenCalledTimes(1);
});

test('a file that ends reports it once and does not start over until sought back', () => {
  const k = kur();
  Object.defineProperty(k.el(), 'duration', { value: 120 });
  k.g.konum.mockReturnValue(30);
  k.olay('loadedmetadata');
  expect(k.g.sure).toHaveBeenCalledWith(120);
  expect(k.el().currentTime).toBe(30);
  expect(k.c.canli).toBe(false);
  Object.defineProperty(k.el(), 'paused', { value: true, configurable: true });
  k.olay('ended');
  expect(k.g.bitti).toHaveBeenCalledTimes(1);
  k.play.mockClear();
  k.c.calsin(true);
  expect(k.play).not.toHaveBeenCalled();
  k.c.konumaGit(10);
  k.c.calsin(true);
  expect(k.play).toHaveBeenCalledTimes(1);
});

test('the element sits in a frame that sends no referrer; closing removes it', () => {
  const k = kur();
  const f = document.querySelector('iframe')!;
  expect(f.contentDocument!.querySelector('meta[name="referrer"]')!.getAttribute('content')).toBe('no-referrer');
  k.c.kapat();
  expect(document.querySelector('iframe')).toBeNull();
});
