import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { BOSTA_DUZELTME_ARASI_MS, BOSTA_TURU_MS, bostaDongusuBaslat, bostaDurumu, type BostaOrtami } from './varlik';

const hedef = () => {
  const t = new EventTarget();
  return { t, dokun: () => t.dispatchEvent(new Event('keydown')) };
};

describe('idle loop', () => {
  beforeEach(() => vi.useFakeTimers({ now: 1_000_000 }));
  afterEach(() => vi.useRealTimers());

  function kur(ek: Partial<BostaOrtami> = {}) {
    const h = hedef();
    const yazilan: boolean[] = [];
    let profil = false;
    const dur = bostaDongusuBaslat({
      ayar: () => ({ acik: true, dk: 5 }),
      profilBosta: () => profil,
      yaz: async (b) => void yazilan.push(b),
      hedef: h.t,
      ...ek,
    });
    return { ...h, yazilan, dur, profilAyarla: (b: boolean) => void (profil = b) };
  }
  const ilerle = (ms: number) => vi.advanceTimersByTimeAsync(ms);

  test.each([
    [0, false],
    [299, false],
    [300, true],
    [301, true],
  ])('idle for %i s with away after 5 min: idle %s', async (sn, beklenen) => {
    const k = kur({ kabukBostaSn: async () => sn });
    await ilerle(0);
    expect(k.yazilan).toEqual([beklenen]);
    k.dur();
  });

  test('writes once at start and then only on change; input ends idleness', async () => {
    const k = kur();
    await ilerle(0);
    expect(k.yazilan).toEqual([false]);
    await ilerle(290_000);
    expect(k.yazilan).toEqual([false]);
    await ilerle(10_000);
    expect(k.yazilan).toEqual([false, true]);
    expect(bostaDurumu.oku()).toBe(true);
    k.dokun();
    await ilerle(BOSTA_TURU_MS);
    expect(k.yazilan).toEqual([false, true, false]);
    expect(bostaDurumu.oku()).toBe(false);
    k.dur();
  });

  test.each([
    ['answers null: the page timer decides', async () => null, true],
    ['fails: the page timer decides', async () => Promise.reject('yok'), true],
    ['answers 12 s: not idle though the page saw no input', async () => 12, false],
  ])('shell %s', async (_ad, kabukBostaSn, beklenen) => {
    const k = kur({ kabukBostaSn: kabukBostaSn as () => Promise<number | null> });
    await ilerle(300_000);
    expect(k.yazilan.at(-1)).toBe(beklenen);
    k.dur();
  });

  test('the shell reporting long idleness makes the user idle despite page input', async () => {
    const k = kur({ kabukBostaSn: async () => 600 });
    k.dokun();
    await ilerle(0);
    expect(k.yazilan).toEqual([true]);
    k.dur();
  });

  test('automatic away off: never idle', async () => {
    const k = kur({ ayar: () => ({ acik: false, dk: 5 }) });
    await ilerle(3_600_000);
    expect(k.yazilan).toEqual([false]);
    k.dur();
  });

  test('a profile left idle by another device is corrected at most every 30 s', async () => {
    const k = kur();
    await ilerle(0);
    k.profilAyarla(true);
    await ilerle(BOSTA_TURU_MS);
    expect(k.yazilan).toEqual([false, false]);
    await ilerle(BOSTA_TURU_MS * 2);
    expect(k.yazilan).toEqual([false, false]);
    await ilerle(BOSTA_DUZELTME_ARASI_MS - BOSTA_TURU_MS * 2);
    expect(k.yazilan).toEqual([false, false, false]);
    k.dokun();
    k.dur();
  });

  test('stopped: no more rounds, input listeners removed', async () => {
    const k = kur();
    await ilerle(0);
    k.dur();
    await ilerle(600_000);
    expect(k.yazilan).toEqual([false]);
  });
});
