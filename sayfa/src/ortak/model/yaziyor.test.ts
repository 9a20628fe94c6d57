import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { YazmaBildirici, typingText } from './yaziyor';

test.each([
  [[], []],
  [[' ', '', null], []],
  [[' Ali '], [{ metin: 'Ali', vurgu: true }, { metin: ' yazıyor' }]],
  [['Ali', 'Ali', 'Veli'], [{ metin: 'Ali', vurgu: true }, { metin: ' ve ' }, { metin: 'Veli', vurgu: true }, { metin: ' yazıyor' }]],
  [['Ali', 'Veli', 'Can'], [{ metin: 'Birkaç kişi yazıyor' }]],
])('typingText(%j)', (adlar, beklenen) => {
  expect(typingText(adlar)).toEqual(beklenen);
});

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

test('typing reports: once, again after 2.5 s of typing, stopped 3 s after the last key', () => {
  const raporlar: boolean[] = [];
  const b = new YazmaBildirici((y) => raporlar.push(y));
  b.yazdi();
  vi.advanceTimersByTime(2000);
  b.yazdi();
  expect(raporlar).toEqual([true]);
  vi.advanceTimersByTime(600); // 2.6 s since the first report
  b.yazdi();
  expect(raporlar).toEqual([true, true]);
  vi.advanceTimersByTime(2999);
  expect(raporlar).toEqual([true, true]);
  vi.advanceTimersByTime(1);
  expect(raporlar).toEqual([true, true, false]);
});

test('stopping reports false only after a true, and cancels the timer', () => {
  const raporlar: boolean[] = [];
  const b = new YazmaBildirici((y) => raporlar.push(y));
  b.durdu();
  expect(raporlar).toEqual([]);
  b.yazdi();
  b.durdu();
  vi.advanceTimersByTime(5000);
  expect(raporlar).toEqual([true, false]);
});
