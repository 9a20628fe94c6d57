import { describe, expect, test, vi } from 'vitest';
import { fareDugmesi, kabugaBildir, kabukBaglamalari, tusKombinasyonu } from './kisayol';

const tus = (key: string, d: Partial<{ ctrlKey: boolean; shiftKey: boolean; altKey: boolean }> = {}) =>
  ({ key, ctrlKey: false, shiftKey: false, altKey: false, ...d });

describe('recording a key', () => {
  test.each([
    [tus('F8'), 'F8'],
    [tus('m', { ctrlKey: true, shiftKey: true }), 'Ctrl+Shift+M'],
    [tus('k', { altKey: true, shiftKey: true, ctrlKey: true }), 'Ctrl+Shift+Alt+K'],
    [tus('1', { altKey: true }), 'Alt+1'],
    [tus(' ', { ctrlKey: true }), 'Ctrl+SPACE'],
    [tus('Control', { ctrlKey: true }), null],
    [tus('Shift', { shiftKey: true }), null],
    [tus('Alt'), null],
    [tus('Meta'), null],
    [tus(''), null],
  ])('%j → %j', (e, beklenen) => expect(tusKombinasyonu(e)).toBe(beklenen));
});

test.each([
  [1, 'Mouse3'],
  [3, 'Mouse4'],
  [4, 'Mouse5'],
  [0, null],
  [2, null],
  [5, null],
])('mouse button %i → %j', (d, beklenen) => expect(fareDugmesi(d)).toBe(beklenen));

test.each([
  [null, null, { mute: 'F8', deafen: 'F9' }, { mute: '', deafen: '' }],
  ['Mouse4', null, { mute: '', deafen: 'F9' }, { mute: 'Mouse4', deafen: '' }],
  ['Ctrl+Shift+M', 'mouse5', { mute: 'Ctrl+Shift+M', deafen: '' }, { mute: '', deafen: 'mouse5' }],
  ['Mouse6', 'MOUSE3', { mute: 'Mouse6', deafen: '' }, { mute: '', deafen: 'MOUSE3' }],
])('stored %j / %j: keys %j, buttons %j', (m, d, klavye, fare) => {
  expect(kabukBaglamalari(m, d)).toEqual({ klavye, fare });
});

describe('handing the bindings to the shell', () => {
  const kabuk = (red?: string) => {
    const cagrilar: [string, unknown][] = [];
    return {
      cagrilar,
      invoke: async (k: string, a?: Record<string, unknown>) => {
        cagrilar.push([k, a]);
        if (red && k === 'update_global_shortcuts') throw red;
        return null;
      },
    };
  };

  test('keys go to the grab, mouse buttons to the mouse bindings, each with an empty text for the other', async () => {
    const k = kabuk();
    expect(await kabugaBildir(k, 'Mouse4', 'Ctrl+F9')).toBeNull();
    expect(k.cagrilar).toEqual([
      ['update_global_shortcuts', { mute: '', deafen: 'Ctrl+F9' }],
      ['update_mouse_bindings', { mute: 'Mouse4', deafen: '' }],
    ]);
  });

  test('a refused grab is returned and the mouse bindings are still sent', async () => {
    const k = kabuk('Failed to register mute shortcut: taken');
    const hata = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(await kabugaBildir(k, null, null)).toBe('Failed to register mute shortcut: taken');
    expect(k.cagrilar.map(([c]) => c)).toEqual(['update_global_shortcuts', 'update_mouse_bindings']);
    expect(k.cagrilar[0][1]).toEqual({ mute: 'F8', deafen: 'F9' });
    expect(hata).toHaveBeenCalledWith('Failed to update global shortcuts:', 'Failed to register mute shortcut: taken');
    hata.mockRestore();
  });
});
