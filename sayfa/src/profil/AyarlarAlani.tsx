// The profile and settings screen inside the main screen: opened on the profile or on settings, a tab
// asked for by the main screen handed over as a settings-tab request.
import { useEffect } from 'react';
import { useAnaEkran } from '../ana/baglam';
import { requestSettingsTab } from '../ayarlar/ayarSekmesi';
import { useUygulama } from '../uygulama';
import { ProfileSection } from './ProfileSection';

export function AyarlarAlani() {
  const { profilSekmesi, ayarSekmesi, profil } = useAnaEkran();
  const { arka } = useUygulama();
  const k = arka.auth.currentUser;
  useEffect(() => {
    if (ayarSekmesi) requestSettingsTab(ayarSekmesi);
  }, [ayarSekmesi]);
  const user = { uid: k?.uid ?? '', displayName: k?.displayName, email: k?.email, photoURL: k?.photoURL };
  return <ProfileSection user={user} userProfile={profil as unknown as Record<string, unknown> | null} defaultSubTab={profilSekmesi} />;
}
