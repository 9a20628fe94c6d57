// Opens a given settings tab: kept for this browser tab, and announced to the settings screen.
export const AYAR_SEKMESI_ANAHTARI = 'quvana_settings_pending_tab';
export const AYAR_SEKMESI_OLAYI = 'quvana-open-settings-tab';

export function requestSettingsTab(sekme: string): void {
  try {
    sessionStorage.setItem(AYAR_SEKMESI_ANAHTARI, sekme);
  } catch {
    // the event alone still opens it on a mounted settings screen
  }
  window.dispatchEvent(new CustomEvent(AYAR_SEKMESI_OLAYI, { detail: sekme }));
}
