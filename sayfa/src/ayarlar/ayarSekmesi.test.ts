// @vitest-environment jsdom
import { expect, test, vi } from 'vitest';
import { requestSettingsTab } from './ayarSekmesi';

test('requesting a settings tab keeps it for this tab and fires the event', () => {
  const olay = vi.fn();
  window.addEventListener('quvana-open-settings-tab', (e) => olay((e as CustomEvent).detail));
  requestSettingsTab('ses');
  expect(sessionStorage.getItem('quvana_settings_pending_tab')).toBe('ses');
  expect(olay).toHaveBeenCalledWith('ses');
});
