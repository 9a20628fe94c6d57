// The room's round tiles and device toolbar in their states (development route `oda-gorunumleri`).
import { useEffect, useState } from 'react';
import { CihazAraclari } from './CihazAraclari';
import { KatilimciKutusu } from './KatilimciKutusu';
import { TelefonSesOdasi, type TelefonKatilimcisi } from './TelefonSesOdasi';
import type { SesIsleme } from './telefonOdasi';
import type { GecikmeKipiId } from '../ses/gecikme';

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

// The phone layout of a voice room with a few people (development route `telefon-oda`).
export function TelefonOdasiDenemesi() {
  const [sessiz, setSessiz] = useState(false);
  const [sagir, setSagir] = useState(false);
  const [isleme, setIsleme] = useState<SesIsleme>({ eko: true, gurultu: false, otomatik: false });
  const [kip, setKip] = useState<GecikmeKipiId>('normal');
  const [dusuk, setDusuk] = useState(true);
  const [giris, setGiris] = useState('b');
  const [kazanc, setKazanc] = useState<Record<string, number>>({});
  const [susturulan, setSusturulan] = useState<Record<string, boolean>>({});
  const kisi = (id: string, ad: string, enstruman: string, o: Partial<TelefonKatilimcisi> = {}): TelefonKatilimcisi => ({
    id, ad, enstruman, connectionState: 'connected', isMuted: false, isDeafened: false, kazanc: kazanc[id] ?? 1, bendeSessiz: !!susturulan[id], ...o,
  });
  return (
    <div className="mx-auto h-screen max-w-sm border-x border-border/60">
      <TelefonSesOdasi kanalAdi="Prova Odası" dinleyenSayisi={2} bagli asama={null} sessiz={sessiz} sagir={sagir}
        katilimcilar={[
          kisi('ben', 'Ayşe Yılmaz', 'Vokal', { ben: true, isMuted: sessiz, isDeafened: sagir }),
          kisi('b', 'Bora Demir', 'Gitar'),
          kisi('c', 'Cem Kaya', 'Bas', { isMuted: true }),
          kisi('d', 'Deniz Ak', 'Davul', { isDeafened: true }),
          kisi('f', 'Fırat Er', 'Klavye', { connectionState: 'connecting' }),
        ]}
        onSessiz={() => setSessiz((x) => !x)} onSagir={() => setSagir((x) => !x)} onAyril={() => {}} onKucult={() => {}}
        sekmeler={{ sohbet: () => {} }} isleme={isleme} islemeAyarla={setIsleme} gecikmeKipi={kip} gecikmeKipiAyarla={setKip}
        dusukGecikme={dusuk} dusukGecikmeAyarla={setDusuk}
        girisler={[{ deviceId: 'a', label: 'Dahili mikrofon' }, { deviceId: 'b', label: 'Galaxy Buds2' }, { deviceId: 'c', label: '' }]}
        seciliGiris={giris} girisSec={setGiris} kazancAyarla={(id, g) => setKazanc((k) => ({ ...k, [id]: g }))}
        yerelSusturAyarla={(id, s) => setSusturulan((k) => ({ ...k, [id]: s }))} />
    </div>
  );
}
