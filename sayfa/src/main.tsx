import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { hostKind } from './platform/ortam';
import { agacKorumasiKur, sagTikPolitikasiKur, takiliImlecOnar, yatayTamEkranKur } from './platform/baslangic';

// Once, before the first render, in this order.
agacKorumasiKur();
takiliImlecOnar();
sagTikPolitikasiKur();
if (hostKind === 'web') yatayTamEkranKur();

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
