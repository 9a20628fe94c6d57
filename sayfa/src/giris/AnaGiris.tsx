// The root's default screen: the browser side of a desktop sign-in when the address asks
// for it, else the main screen behind the sign-in gate.
import { useState } from 'react';
import { masaustuIstegiOku } from './masaustuIstegi';
import { OturumKapisi, type OturumKapisiGirdisi } from './OturumKapisi';
import { TarayiciEslesme } from './TarayiciEslesme';

export function AnaGiris({ children, yasakta, tanitim, baslikCubugu }: OturumKapisiGirdisi) {
  // Read once at start: the page drops the request from the address before it posts.
  const [istek] = useState(() => masaustuIstegiOku(location.search, location.hash));
  if (istek)
    return <TarayiciEslesme port={istek.port} durum={istek.durum} onIptal={() => location.replace(location.pathname)} />;
  return (
    <OturumKapisi yasakta={yasakta} tanitim={tanitim} baslikCubugu={baslikCubugu}>
      {children}
    </OturumKapisi>
  );
}
