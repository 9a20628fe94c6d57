// Test page: the mention input on its own, and the rules reachable from the test driver.
import { createRoot } from 'react-dom/client';
import { EtiketGirisi } from '../../../src/ortak/kit/EtiketGirisi';
import { KISILER, yoklamalar } from './yoklamalar';

(window as unknown as { ortak: typeof yoklamalar }).ortak = yoklamalar;

createRoot(document.getElementById('root')!).render(
  <div style={{ paddingTop: 360, width: 480 }}>
    <EtiketGirisi people={KISILER} placeholder="Mesaj yaz" />
  </div>,
);
