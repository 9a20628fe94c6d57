// The room's round tiles and device toolbar in their states (development route `oda-gorunumleri`).
import { useEffect, useState } from 'react';
import { CihazAraclari } from './CihazAraclari';
import { KatilimciKutusu } from './KatilimciKutusu';

const KISILER = [
  { ad: 'Ayşe Yılmaz', ben: true },
  { ad: 'Bora Demir' },
  { ad: 'Cem Kaya', sessiz: true },
  { ad: 'Deniz Ak', sagir: true },
  { ad: 'Ece Nur', bendeSessiz: true },
  { ad: 'Fırat Er', baglaniyor: true },
  { ad: 'Gül Tan', kirpiyor: true },
];

export function OdaGorunumleriDenemesi() {
  const [sessiz, setSessiz] = useState(false);
  const [sagir, setSagir] = useState(false);
  const [ekran, setEkran] = useState(false);
  const [kamera, setKamera] = useState(false);
  const [kameraId, setKameraId] = useState('a');
  const [acik, setAcik] = useState<string | null>(null);
  // a voice that comes and goes, so the rings move
  const [t, setT] = useState(0);
  useEffect(() => {
    const z = setInterval(() => setT((x) => x + 1), 120);
    return () => clearInterval(z);
  }, []);
  return (
    <div className="flex min-h-screen flex-col items-center justify-center gap-10 bg-background p-8 text-foreground">
      <div className="flex flex-wrap justify-center gap-6">
        {KISILER.map((k, i) => (
          <KatilimciKutusu key={k.ad} ad={k.ad} ben={!!k.ben} seviye={i === 0 && sessiz ? 0 : 35 + 30 * Math.sin(t / 3 + i)}
            sessiz={(k.ben && sessiz) || !!k.sessiz} sagir={(k.ben && sagir) || !!k.sagir} bendeSessiz={!!k.bendeSessiz}
            baglaniyor={!!k.baglaniyor} kirpiyor={!!k.kirpiyor} panelAcik={acik === k.ad} onAcKapa={() => setAcik(acik === k.ad ? null : k.ad)} />
        ))}
      </div>
      <CihazAraclari sessiz={sessiz} sagir={sagir} onSessiz={() => setSessiz(!sessiz)} onSagir={() => setSagir(!sagir)}
        ekranAcik={ekran} onEkran={() => setEkran(!ekran)} onPaylasimSesi={() => {}} kameraAcik={kamera} onKamera={() => setKamera((x) => !x)}
        kameralar={[{ deviceId: 'a', label: '' }, { deviceId: 'b', label: 'USB Kamera' }]} seciliKamera={kameraId} onKameraSec={setKameraId} />
    </div>
  );
}
