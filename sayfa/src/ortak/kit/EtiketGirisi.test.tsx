// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { act, cleanup, createEvent, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createRef } from 'react';
import { EtiketGirisi, type EtiketGirisiKolu } from './EtiketGirisi';
import type { Kisi } from '../model/etiket';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const kisiler: Kisi[] = [
  { id: '1', username: 'zeynep', name: 'Zeynep Alkan' },
  { id: '2', username: 'alper', name: 'Alper Demir' },
  { id: '3', username: 'kalem', name: 'Kalem', avatar: 'https://x/k.png' },
];

function kur(ek: Partial<Parameters<typeof EtiketGirisi>[0]> = {}) {
  const kol = createRef<EtiketGirisiKolu>();
  const onSend = vi.fn();
  const onTyping = vi.fn();
  render(<EtiketGirisi ref={kol} people={kisiler} placeholder="Mesaj" onSend={onSend} onTyping={onTyping} {...ek} />);
  const alan = screen.getByRole('combobox') as HTMLInputElement;
  const yaz = (deger: string) => fireEvent.change(alan, { target: { value: deger } });
  const secenekler = () =>
    screen.queryAllByRole('option').map((o) =>
      [...o.querySelectorAll('.etiket-onerisi-ana, .etiket-onerisi-ikinci, kbd')].map((p) => p.textContent).join(' | '),
    );
  const secili = () => screen.getAllByRole('option').findIndex((o) => o.getAttribute('aria-selected') === 'true');
  return { kol, onSend, onTyping, alan, yaz, secenekler, secili };
}

test('"@" and name characters before the caret open the ranked suggestions', () => {
  const { alan, yaz, secenekler } = kur();
  yaz('selam @al');
  expect(screen.getByRole('listbox', { name: 'Etiket önerileri' })).toBeTruthy();
  expect(screen.getByText('Etiketle')).toBeTruthy();
  expect(secenekler()).toEqual(['Alper Demir | @alper | Tab', 'Zeynep Alkan | @zeynep', 'Kalem | @kalem']);
  expect(alan.getAttribute('aria-expanded')).toBe('true');
  yaz('selam @al ');
  expect(secenekler()).toEqual([]);
  expect(alan.getAttribute('aria-expanded')).toBe('false');
});

test('arrows wrap, Tab inserts the user name and puts the caret after it', async () => {
  const { alan, yaz, secili } = kur();
  yaz('selam @');
  expect(screen.getAllByRole('option')).toHaveLength(6); // three people, three special mentions
  fireEvent.keyDown(alan, { key: 'ArrowUp' });
  expect(secili()).toBe(5);
  fireEvent.keyDown(alan, { key: 'ArrowDown' });
  expect(secili()).toBe(0);
  fireEvent.keyDown(alan, { key: 'ArrowDown' });
  fireEvent.keyDown(alan, { key: 'Tab' });
  expect(alan.value).toBe('selam @kalem ');
  expect(screen.queryByRole('listbox')).toBeNull();
  await waitFor(() => expect(document.activeElement).toBe(alan));
  expect(alan.selectionStart).toBe('selam @kalem '.length);
});

test('special mentions show their description; Enter picks instead of sending', () => {
  const { alan, yaz, onSend, secenekler } = kur();
  yaz('@her');
  expect(secenekler()).toEqual(['@herkes | Kanaldaki herkese haber verir | Tab']);
  fireEvent.keyDown(alan, { key: 'Enter' });
  expect(alan.value).toBe('@herkes ');
  expect(onSend).not.toHaveBeenCalled();
  fireEvent.keyDown(alan, { key: 'Enter' });
  expect(onSend).toHaveBeenCalledWith('@herkes ');
});

test('Escape and leaving the field close the list; pressing an entry picks it', () => {
  const { alan, yaz } = kur();
  yaz('@z');
  fireEvent.keyDown(alan, { key: 'Escape' });
  expect(screen.queryByRole('listbox')).toBeNull();
  yaz('@za');
  fireEvent.blur(alan);
  expect(screen.queryByRole('listbox')).toBeNull();
  yaz('@k');
  const zeynep = screen.getAllByRole('option')[1];
  fireEvent.mouseEnter(zeynep);
  expect(zeynep.getAttribute('aria-selected')).toBe('true');
  fireEvent.mouseDown(zeynep);
  expect(alan.value).toBe('@zeynep ');
});

test('typing is reported while text is there and stops when the field is emptied or cleared', () => {
  vi.useFakeTimers();
  const { kol, yaz, onTyping } = kur();
  yaz('m');
  yaz('me');
  expect(onTyping.mock.calls).toEqual([[true]]);
  yaz('  ');
  expect(onTyping.mock.calls).toEqual([[true], [false]]);
  yaz('yeni');
  act(() => kol.current!.temizle());
  expect(onTyping.mock.calls).toEqual([[true], [false], [true], [false]]);
  expect(kol.current!.deger()).toBe('');
  act(() => {
    vi.advanceTimersByTime(5000);
  });
  expect(onTyping).toHaveBeenCalledTimes(4);
});

test('a pasted picture goes to the callback instead of the field', () => {
  const onPastePicture = vi.fn();
  const { alan } = kur({ onPastePicture });
  const dosya = new File(['x'], 'a.png', { type: 'image/png' });
  const olay = createEvent.paste(alan, {
    clipboardData: {
      items: [
        { type: 'text/plain', getAsFile: () => null },
        { type: 'image/png', getAsFile: () => dosya },
      ],
    },
  });
  fireEvent(alan, olay);
  expect(onPastePicture).toHaveBeenCalledWith(dosya);
  expect(olay.defaultPrevented).toBe(true);

  const metin = createEvent.paste(alan, { clipboardData: { items: [{ type: 'text/plain', getAsFile: () => null }] } });
  fireEvent(alan, metin);
  expect(metin.defaultPrevented).toBe(false);
  expect(onPastePicture).toHaveBeenCalledTimes(1);
});
