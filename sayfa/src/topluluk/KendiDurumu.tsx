// The own status menu with its wiring (manual status written to the user document, the
// automatic-away setting in the browser): the sidebar's user panel and the home screen's card.
import { useState } from 'react';
import { OTOMATIK_UZAKTA_ANAHTARI, otomatikUzaktaOku, presenceOf, type Durum, type ElleDurum } from '../ortak/model/durum';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { DurumMenusu } from '../ana/DurumMenusu';
import { elleDurumAyarla, useElleDurum } from '../ana/elleDurum';
import { useSesBagli } from '../oda/sesOturumuDurumu';
import { useBosta } from '../ana/varlik';
import { yerelYaz } from '../ortak/depo';

export function useKendiDurumu(): { gorunen: Durum; elle: ElleDurum; yaz(d: ElleDurum): void } {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const elle = useElleDurum();
  const bosta = useBosta();
  const sesBagli = useSesBagli();
  return {
    gorunen: presenceOf({ baglanti: 'online', elle, profil: sesBagli ? 'jamming' : null, bosta }),
    elle,
    yaz: (d) => elleDurumAyarla(d, (alanlar) => arka.belgeler.doc(`users/${uid}`).set(alanlar, { merge: true })),
  };
}

export function KendiDurumMenusu({ gorunum }: { gorunum: 'alt' | 'kart' }) {
  const { gorunen, elle, yaz } = useKendiDurumu();
  const bosta = useBosta();
  const [uzakta, setUzakta] = useState(() => otomatikUzaktaOku());
  return (
    <DurumMenusu gorunum={gorunum} gorunen={gorunen} elle={elle} bosta={bosta} ayar={uzakta} onElle={yaz}
      onAyar={(a) => {
        yerelYaz(OTOMATIK_UZAKTA_ANAHTARI, JSON.stringify(a));
        setUzakta(a);
      }} />
  );
}
