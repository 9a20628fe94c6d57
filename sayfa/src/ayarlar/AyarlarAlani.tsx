// The settings screen inside the main screen: opened on the profile or on settings, a tab
// asked for by the main screen handed over as a settings-tab request.
import { useEffect } from 'react';
import { useAnaEkran } from '../ana/baglam';
import { requestSettingsTab } from './ayarSekmesi';
import { SettingsSection } from './AyarlarEkrani';

export function AyarlarAlani() {
  const { profilSekmesi, ayarSekmesi } = useAnaEkran();
  useEffect(() => {
    if (ayarSekmesi) requestSettingsTab(ayarSekmesi);
  }, [ayarSekmesi]);
  return <SettingsSection acilisSekmesi={profilSekmesi} />;
}
