// The desks on their own for the development route. `ses-masasi`: ten musicians singing in
// turn (eight get strips) over a local mix and talkback, `&sahip=Ad` shows another holder.
// `efekt-masasi`: the pedalboard over the stored effect set, this page's engine connected and
// kept in step as the main screen does.
import { useEffect, useState, type ReactNode } from 'react';
import { motoraBaglan, useUygulama } from '../../uygulama';
import { useEfektMotorEsitleyici } from '../../ses/efektEsitleyici';
import { kucukDugme } from '../../ortak/kit/dugme';
import { SesMasasi } from './SesMasasi';
import { EfektMasasi } from './EfektMasasi';
import type { Muzisyen } from './sesMasasi';

const ADLAR = ['Ayşe', 'Bora', 'Cem', 'Deniz', 'Ece', 'Fırat', 'Gül', 'Hakan', 'Işıl', 'Jale'];
const MUZISYENLER: Muzisyen[] = ADLAR.map((ad, i) => ({ uid: `muz${i}`, ad, peerId: i === 0 ? null : `es${i}` }));

// a singer's level rising and falling, each at its own pace
const seviye = (peerId: string) => {
  const i = Number(peerId.slice(2));
  return Math.max(0, 70 * Math.sin(performance.now() / (400 + 90 * i) + i));
};

function Kapali({ ac, children }: { ac(): void; children: ReactNode }) {
  return (
    <div className="flex h-screen items-center justify-center bg-background text-foreground">
      <button type="button" className={kucukDugme} onClick={ac}>{children}</button>
    </div>
  );
}

export function SesMasasiDenemesi() {
  const [acik, setAcik] = useState(true);
  const [miks, setMiks] = useState('3|1|100|');
  const [telsiz, setTelsiz] = useState(false);
  const sahip = new URLSearchParams(window.location.search).get('sahip');
  if (!acik) return <Kapali ac={() => setAcik(true)}>Ses Masası’nı aç</Kapali>;
  return (
    <div data-miks={miks} data-telsiz={telsiz ? '1' : '0'} className="h-screen bg-background">
      <SesMasasi muzisyenler={MUZISYENLER} miks={miks} miksDegistir={setMiks} telsiz={telsiz} telsizDegistir={setTelsiz}
        konusmaSeviyesi={seviye} masaSahibi={!sahip} sahipAdi={sahip} kapat={() => setAcik(false)} />
    </div>
  );
}

export function EfektMasasiDenemesi() {
  const u = useUygulama();
  const [acik, setAcik] = useState(true);
  useEfektMotorEsitleyici();
  useEffect(() => {
    if (!u.motor.connected) motoraBaglan(u).catch((e) => console.warn('>>> [efekt masasi] motora baglanilamadi:', e));
  }, [u]);
  if (!acik) return <Kapali ac={() => setAcik(true)}>Efekt Masası’nı aç</Kapali>;
  return <div className="h-screen bg-background"><EfektMasasi kapat={() => setAcik(false)} /></div>;
}
