// Development screens of the settings area.
import { useState } from 'react';
import type { EkranKaydi } from '../gelistirme/ekranlar';
import { Toaster } from '../ortak/kit/Bildirimler';
import { useEfektMotorEsitleyici } from './efektEsitleyici';
import { requestSettingsTab } from './ayarSekmesi';
import { SettingsSection } from './AyarlarEkrani';

// Opens the settings on a given tab (written as a pending request before the screen mounts),
// with the effect sync the main screen runs.
function Sekmede({ sekme }: { sekme: string }) {
  useState(() => requestSettingsTab(sekme));
  useEfektMotorEsitleyici();
  return (
    <div className="h-screen bg-background text-foreground">
      <SettingsSection />
      <Toaster theme="dark" />
    </div>
  );
}

export const AYARLAR_EKRANLARI: Record<string, EkranKaydi> = {
  ayarlar: { baslik: 'Ayarlar', ciz: () => <Sekmede sekme="genel" /> },
  'ayarlar-gizlilik': { baslik: 'Ayarlar › Gizlilik', oturum: true, ciz: () => <Sekmede sekme="gizlilik" /> },
  'ayarlar-bildirimler': { baslik: 'Ayarlar › Bildirimler', ciz: () => <Sekmede sekme="bildirimler" /> },
  'ayarlar-ses': { baslik: 'Ayarlar › Ses', ciz: () => <Sekmede sekme="audio" /> },
  'ayarlar-gorunum': { baslik: 'Ayarlar › Görünüm', ciz: () => <Sekmede sekme="appearance" /> },
  'ayarlar-cihazlar': { baslik: 'Ayarlar › Cihazlar: ses yolu, motor cihazları, efektler', ciz: () => <Sekmede sekme="devices" /> },
};
