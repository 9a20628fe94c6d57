// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { kopruAyarla } from '../../platform/kopru';
import { simgeSvg, uygulamaSimgesiniGuncelle } from './simge';

afterEach(() => {
  kopruAyarla(null);
  document.head.innerHTML = '';
  vi.restoreAllMocks();
});

const favicon = () => decodeURIComponent(document.querySelector<HTMLLinkElement>('link[rel~="icon"]')!.href.split(',')[1]);

test('the favicon is the mark in the theme colour; an existing icon link is reused', () => {
  document.head.innerHTML = '<link rel="shortcut icon" href="/eski.png">';
  uygulamaSimgesiniGuncelle('quantum');
  expect(document.querySelectorAll('link[rel~="icon"]').length).toBe(1);
  // jsdom has no style sheets, so the probe reads nothing and the fallback colour shows.
  expect(favicon()).toBe(simgeSvg('#ffbf00'));
});

test('without an icon link one is made; outside the shell nothing is sent', () => {
  uygulamaSimgesiniGuncelle('obsidian');
  expect(favicon()).toContain('fill="#ffbf00"');
});

test('a drawing failure in the shell is only a warning', () => {
  const invoke = vi.fn(async () => undefined);
  kopruAyarla({ invoke, listen: async () => () => undefined });
  const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  uygulamaSimgesiniGuncelle('ruby'); // jsdom's canvas cannot draw
  expect(invoke).not.toHaveBeenCalled();
  expect(uyari).toHaveBeenCalledWith('Dynamic taskbar & tray icon update:', expect.anything());
});
