// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { cleanup, renderHook } from '@testing-library/react';
import type { Canlandirici } from '../../copadam';
import { tabanPuanlar, type Puanlar } from '../../copadam/duygular';
import { DURTU_SOZLERI } from '../../copadam/durtuler';
import { useDurtuler, type DurtuGirdisi } from './durtuBaglantisi';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function kur(puanlar: Puanlar | null, o: Partial<DurtuGirdisi> = {}) {
  const d = { x: 0, y: { deger: 0 }, durum: 'durus', ragdoll: null, plan: null, yon: 1 };
  const api = { git: vi.fn(() => false), emote: vi.fn(() => true), canli: () => d, ayarla: vi.fn() } as unknown as Canlandirici;
  const soyle = vi.fn();
  const olay = vi.fn();
  const g: DurtuGirdisi = {
    puanlar: () => puanlar, olay, sonImlec: { current: Date.now() }, bekletilsin: () => false, sesKisi: () => 0, muzik: () => false, r: () => 0,
    baglam: { api: () => api, kap: () => null, soyle, isaret: vi.fn(), imlec: () => null, ritim: () => null, hareketAzalt: () => true },
    ...o,
  };
  renderHook(() => useDurtuler(g));
  return { api, soyle, olay, g };
}

test('without consent (no scores) nothing fires and no drive starts', () => {
  const { soyle, olay, api } = kur(null, { sonImlec: { current: Date.now() - 700_000 } });
  vi.advanceTimersByTime(20_000);
  expect(olay).not.toHaveBeenCalled();
  expect(soyle).not.toHaveBeenCalled();
  expect(api.emote).not.toHaveBeenCalled();
});

test('an angry figure with consent sulks: a line of the drive and a gesture; then it rests for the cooldown', async () => {
  const { soyle, api } = kur({ ...tabanPuanlar(), ofke: 40 });
  await vi.advanceTimersByTimeAsync(5000);
  expect(DURTU_SOZLERI.surat).toContain(soyle.mock.calls[0][0]);
  expect(api.emote).toHaveBeenCalledWith('kollarKavusturma');
  await vi.advanceTimersByTimeAsync(50_000);
  expect(soyle).toHaveBeenCalledOnce();
  await vi.advanceTimersByTimeAsync(10_000);
  expect(soyle).toHaveBeenCalledTimes(2);
});

test('ten still minutes give uzunSessizlik once per ten minutes; being alone in a channel gives odadaYalniz', async () => {
  const { olay } = kur(tabanPuanlar(), { sonImlec: { current: Date.now() - 600_000 }, sesKisi: () => 1, bekletilsin: () => true });
  await vi.advanceTimersByTimeAsync(5000);
  expect(olay.mock.calls.map((c) => c[0])).toEqual(expect.arrayContaining(['uzunSessizlik', 'odadaYalniz']));
  await vi.advanceTimersByTimeAsync(60_000);
  expect(olay.mock.calls.filter((c) => c[0] === 'uzunSessizlik')).toHaveLength(1);
  expect(olay.mock.calls.filter((c) => c[0] === 'odadaYalniz')).toHaveLength(1);
});

test('a pointer resting on the body pets the figure: oksandi, a nod and a heart', async () => {
  // feet at window (27.6, 0): x + 60 = 60 units; the pointer 80 units above them
  const { olay, api, g } = kur(tabanPuanlar(), { bekletilsin: () => true });
  g.baglam.imlec = () => ({ x: 30, y: -80 * 0.46 });
  await vi.advanceTimersByTimeAsync(1500);
  expect(olay).toHaveBeenCalledWith('oksandi');
  expect(api.emote).toHaveBeenCalledWith('evet');
  expect(g.baglam.isaret).toHaveBeenCalledWith('kalp');
});
