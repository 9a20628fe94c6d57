// @vitest-environment jsdom
import { beforeAll, expect, test, vi } from 'vitest';
import { sagTikPolitikasiKur, takiliImlecOnar } from './baslangic';

beforeAll(() => {
  sagTikPolitikasiKur();
});

test.each([
  ['<div>metin</div>', true],
  ['<input type="text">', false],
  ['<textarea></textarea>', false],
  ['<input type="range">', true],
])('the context menu on %s is suppressed: %s', (html, bastirildi) => {
  document.body.innerHTML = html;
  const olay = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
  document.body.firstElementChild!.dispatchEvent(olay);
  expect(olay.defaultPrevented).toBe(bastirildi);
});

test('the context menu stays when text is selected', () => {
  document.body.innerHTML = '<p>secili metin</p>';
  const p = document.body.firstElementChild!;
  const aralik = document.createRange();
  aralik.selectNodeContents(p);
  window.getSelection()!.removeAllRanges();
  window.getSelection()!.addRange(aralik);
  const olay = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
  p.dispatchEvent(olay);
  expect(olay.defaultPrevented).toBe(false);
  window.getSelection()!.removeAllRanges();
});

test('a pointer lock left on the body is lifted only when no layer is open', async () => {
  vi.useFakeTimers();
  const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  document.body.innerHTML = '<div role="dialog" data-state="open"></div>';
  takiliImlecOnar();
  document.body.style.pointerEvents = 'none';
  await vi.advanceTimersByTimeAsync(450);
  expect(document.body.style.pointerEvents).toBe('none');
  document.body.innerHTML = '';
  document.body.setAttribute('style', 'pointer-events: none;');
  await vi.advanceTimersByTimeAsync(450);
  expect(document.body.style.pointerEvents).toBe('');
  expect(uyari).toHaveBeenCalledWith('>>> [tiklama] govdedeki kalinti kilit kaldirildi (acik katman yok)');
  vi.useRealTimers();
});
