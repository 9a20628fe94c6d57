import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './stiller/genel.css';
import './stiller/tema.css';
import './stiller/ortak.css';
import './stiller/ana.css';
import './stiller/profilEfekti.css';
import './stiller/spamUyarisi.css';
import { App } from './App';
import { hostKind } from './platform/ortam';
import {
  agacKorumasiKur,
  basarimSatiri,
  sagTikPolitikasiKur,
  takiliImlecOnar,
  yatayTamEkranKur,
} from './platform/baslangic';
import { applyDisplayPreferences } from './ortak/kit/gorunum';
import { rtdbBekcisiKur } from './ortak/uzak/bekci';
import { uygulamaKur, uygulamaOlustur, UygulamaSaglayici } from './uygulama';
import { installDiagnostics } from './ortak/gunluk';
import { gecikmeKipiOku } from './ses/gecikme';
import { zeminYukle } from './ortak/kit/tema';
import { dusukGuclu, hafifModBaslangic, hafifModUygula, hafifSecimOku, makineProfili } from './ortak/kit/hafifMod';

// Once, before the first render, in this order.
const uygulama = uygulamaOlustur();
uygulamaKur(uygulama);
rtdbBekcisiKur();
installDiagnostics({ gecikmeKipi: gecikmeKipiOku });
applyDisplayPreferences();
zeminYukle();
agacKorumasiKur();
takiliImlecOnar();
sagTikPolitikasiKur();
{
  const profil = makineProfili();
  const acik = hafifModBaslangic(hafifSecimOku(), hostKind === 'desktop' || hostKind === 'mobile', dusukGuclu(profil));
  hafifModUygula(acik);
  console.log(basarimSatiri({ ...profil, acik }));
}
if (hostKind === 'web') yatayTamEkranKur();

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <UygulamaSaglayici deger={uygulama}>
      <App />
    </UygulamaSaglayici>
  </StrictMode>,
);
