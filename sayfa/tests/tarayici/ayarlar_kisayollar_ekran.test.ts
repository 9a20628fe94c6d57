// The settings' shortcuts tab in Chromium as the desktop shell shows it (the shell's bridge
// answered by the test): recording a key combination and an extra mouse button, the calls that
// hand them to the shell, the shell's refusal shown, the reset, the mouse bindings restored on
// opening.
import { beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const BEKLE = { timeout: 30_000 };
const TUTULAN = 'Ctrl+Alt+F1';

describe.skipIf(!rigVar)('settings: shortcuts tab', () => {
  const rig = ekranSuitesi({}, 240_000);
  let sayfa: Page;
  const kabuk = {
    update_global_shortcuts: (a: unknown) => {
      if ((a as { mute: string }).mute === TUTULAN) throw 'Failed to register mute shortcut: HotKey already registered';
      return null;
    },
    update_mouse_bindings: null,
  };
  // This tab's shell calls from index `bas` on.
  const cagrilar = (bas: number) =>
    rig.kabukCagrilari.slice(bas).filter(([k]) => k === 'update_global_shortcuts' || k === 'update_mouse_bindings');
  const satir = (s: string) => sayfa.locator(`[data-kisayol-satiri="${s}"]`);
  const deger = (s: string) => satir(s).locator('[data-kisayol-degeri]').innerText();
  const depo = (s: string) => sayfa.evaluate((a) => localStorage.getItem(a), `quvana_shortcut_${s}`);

  beforeAll(async () => {
    sayfa = await rig.ac('ayarlar-kisayollar', { kabuk });
    await satir('mute').waitFor(BEKLE);
    // presses the tab catches never reach the page's own handlers
    await sayfa.evaluate(() => {
      (window as unknown as { sayfayaUlasan: number }).sayfayaUlasan = 0;
      document.addEventListener('keydown', () => (window as unknown as { sayfayaUlasan: number }).sayfayaUlasan++);
    });
  }, 240_000);

  test('a key combination is recorded, stored and registered with the shell', async () => {
    expect(await sayfa.locator('[data-ayar-sekmesi="shortcuts"]').innerText()).toBe('Kısayollar');
    expect([await deger('mute'), await deger('deafen')]).toEqual(['F8', 'F9']);
    const bas = rig.kabukCagrilari.length;
    await satir('mute').getByRole('button', { name: 'Değiştir' }).click();
    await expect.poll(() => deger('mute'), BEKLE).toBe('Tuş Bekleniyor...');
    expect(await satir('mute').getByRole('button', { name: 'Basın...' }).isDisabled()).toBe(true);
    await sayfa.getByText('Lütfen yeni mikrofon kısayol tuşuna basın...').waitFor(BEKLE);
    await ekranGoruntusu(sayfa, 'ayarlar-kisayollar-bekliyor');
    await sayfa.keyboard.press('Control');  // a modifier alone keeps waiting
    expect(await deger('mute')).toBe('Tuş Bekleniyor...');
    await sayfa.keyboard.press('Control+Shift+KeyM');
    await expect.poll(() => deger('mute'), BEKLE).toBe('Ctrl+Shift+M');
    expect(await depo('mute')).toBe('Ctrl+Shift+M');
    await sayfa.getByText('Mikrofon kısayolu ayarlandı: Ctrl+Shift+M').waitFor(BEKLE);
    await expect.poll(() => cagrilar(bas).length, BEKLE).toBe(2);
    expect(cagrilar(bas)).toEqual([
      ['update_global_shortcuts', { mute: 'Ctrl+Shift+M', deafen: 'F9' }],
      ['update_mouse_bindings', { mute: '', deafen: '' }],
    ]);
    expect(await sayfa.evaluate(() => (window as unknown as { sayfayaUlasan: number }).sayfayaUlasan)).toBe(0);
    await ekranGoruntusu(sayfa, 'ayarlar-kisayollar');
  });

  test('an extra mouse button goes to the mouse bindings and is put back when the tab opens again', async () => {
    const bas = rig.kabukCagrilari.length;
    await satir('deafen').getByRole('button', { name: 'Değiştir' }).click();
    await expect.poll(() => deger('deafen'), BEKLE).toBe('Tuş Bekleniyor...');
    await sayfa.mouse.move(200, 200);
    await sayfa.mouse.down({ button: 'middle' });
    await sayfa.mouse.up({ button: 'middle' });
    await expect.poll(() => deger('deafen'), BEKLE).toBe('Mouse3');
    expect(await depo('deafen')).toBe('Mouse3');
    await expect.poll(() => cagrilar(bas).length, BEKLE).toBe(2);
    expect(cagrilar(bas)).toEqual([
      ['update_global_shortcuts', { mute: 'Ctrl+Shift+M', deafen: '' }],
      ['update_mouse_bindings', { mute: '', deafen: 'Mouse3' }],
    ]);
    const yeniden = rig.kabukCagrilari.length;
    await sayfa.reload();
    await satir('deafen').waitFor(BEKLE);
    await expect.poll(() => cagrilar(yeniden), BEKLE).toContainEqual(['update_mouse_bindings', { mute: '', deafen: 'Mouse3' }]);
    expect(await deger('deafen')).toBe('Mouse3');
  });

  test('a combination the shell refuses is shown as refused; the reset restores F8 and F9', async () => {
    await satir('mute').getByRole('button', { name: 'Değiştir' }).click();
    await expect.poll(() => deger('mute'), BEKLE).toBe('Tuş Bekleniyor...');
    await sayfa.keyboard.press('Control+Alt+F1');
    await expect.poll(() => deger('mute'), BEKLE).toBe(TUTULAN);
    await sayfa.locator('[data-kisayol-reddi]').waitFor(BEKLE);
    expect(await sayfa.locator('[data-kisayol-reddi]').innerText()).toContain('HotKey already registered');
    await ekranGoruntusu(sayfa, 'ayarlar-kisayollar-red');

    const bas = rig.kabukCagrilari.length;
    await sayfa.locator('[data-kisayol-sifirla]').click();
    await expect.poll(() => deger('mute'), BEKLE).toBe('F8');
    expect(await deger('deafen')).toBe('F9');
    expect([await depo('mute'), await depo('deafen')]).toEqual(['F8', 'F9']);
    await sayfa.getByText('Kısayollar varsayılan ayarlara sıfırlandı (F8 & F9).').first().waitFor(BEKLE);
    await expect.poll(() => cagrilar(bas), BEKLE).toEqual([['update_global_shortcuts', { mute: 'F8', deafen: 'F9' }]]);
    await sayfa.locator('[data-kisayol-reddi]').waitFor({ state: 'detached', ...BEKLE });
  });
});
