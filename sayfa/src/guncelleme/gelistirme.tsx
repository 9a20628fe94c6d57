// The update screens on the development route.
import { useState } from 'react';
import type { EkranKaydi } from '../gelistirme/ekranlar';
import { BaslikCubugu } from '../ana/BaslikCubugu';
import { ZorunluGuncellemeKapisi } from './ZorunluGuncellemeKapisi';
import { YeniliklerPenceresi } from './YeniliklerPenceresi';
import { SON_GORULEN_ANAHTARI } from './yenilikler';
import { yerelYaz } from '../ortak/depo';

// The window as a user who last saw 2.6.620 meets it after updating to 2.6.629.
function YeniliklerOrnegi() {
  const [hazir] = useState(() => {
    try {
      yerelYaz(SON_GORULEN_ANAHTARI, '2.6.620');
    } catch {
      // shown with what is stored
    }
    return true;
  });
  return hazir ? <YeniliklerPenceresi surum="2.6.629" izin eskiKullanici /> : null;
}

function BosAlan({ metin }: { metin: string }) {
  return <div className="flex flex-1 items-center justify-center text-sm text-muted-foreground">{metin}</div>;
}

export const GUNCELLEME_EKRANLARI: Record<string, EkranKaydi> = {
  guncelleme: {
    baslik: 'Güncelleme simgesi (kabuğun duyurduğu sürüm)',
    ciz: () => (
      <div className="flex h-screen flex-col bg-background text-foreground">
        <BaslikCubugu baslik="Güncelleme" kabukta />
        <BosAlan metin="Kabuk yeni bir sürüm duyurduğunda başlık çubuğunda simge belirir." />
      </div>
    ),
  },
  'zorunlu-guncelleme': {
    baslik: 'Zorunlu güncelleme kapısı (sitenin paketine göre, elle kurulum)',
    ciz: () => (
      <div className="flex h-screen flex-col bg-background text-foreground">
        <BosAlan metin="Sitenin zorunlu sürüm paketi okunuyor…" />
        <ZorunluGuncellemeKapisi tur="vst" />
      </div>
    ),
  },
  'zorunlu-guncelleme-web': {
    baslik: 'Zorunlu güncelleme kapısı (web: geri sayım ve yenileme)',
    ciz: () => (
      <div className="flex h-screen flex-col bg-background text-foreground">
        <BosAlan metin="Sayfanın zorunlu sürüm paketi bir dakika sonra okunur." />
        <ZorunluGuncellemeKapisi tur="web" />
      </div>
    ),
  },
  yenilikler: { baslik: 'Sürüm notları penceresi', ciz: () => <YeniliklerOrnegi /> },
};
