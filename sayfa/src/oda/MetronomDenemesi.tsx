// The shared metronome on its own (development route `metronom`): one room's record,
// its beat on the server clock, the controls that write it and this device's clicks.
// Open it in two windows to hear both click together.
import { useEffect, useState } from 'react';
import { useUygulama } from '../uygulama';
import type { PlanliTik } from './metronomTikleri';
import { esKimligiYap } from './odaKurallari';
import { useMetronom } from './useMetronom';
import { MetronomPaneli, useSesBaglami } from './MetronomPaneli';

export const DENEME_ODASI = 'metronom-deneme';
const SON_TIKLER = 16;

// Only people registered in a room may set its metronome: this screen registers as a
// listener of its room while it is open (the record goes with the connection too).
function useDinleyiciKaydi(oda: string, uid: string | null): boolean {
  const { arka } = useUygulama();
  const [kayitli, setKayitli] = useState(false);
  useEffect(() => {
    setKayitli(false);
    if (!uid) return;
    let bitti = false;
    const es = esKimligiYap();
    const kayit = arka.db.ref(`rooms/${oda}/voice_peers/${es}`);
    const hesap = arka.db.ref(`rooms/${oda}/ses_hesaplari/${uid}`);
    void (async () => {
      try {
        await kayit.onDisconnect().remove();
        await hesap.onDisconnect().remove();
        await kayit.set({ id: es, accountId: uid, dinleyici: true, timestamp: Date.now() });
        await hesap.set(es);
        if (!bitti) setKayitli(true);
      } catch (e) {
        console.warn('>>> [metronom] odaya kaydolunamadi:', e);
      }
    })();
    return () => {
      bitti = true;
      void kayit.remove().catch(() => undefined);
      void hesap.remove().catch(() => undefined);
    };
  }, [arka, oda, uid]);
  return kayitli;
}

export function MetronomDenemesi() {
  const { arka } = useUygulama();
  const [ben, setBen] = useState<string | null>(arka.auth.currentUser?.uid ?? null);
  useEffect(() => arka.auth.onAuthStateChanged((k) => setBen(k?.uid ?? null)), [arka]);
  const ses = useSesBaglami();
  const [tikler, setTikler] = useState<PlanliTik[]>([]);
  const [odaId] = useState(() => new URLSearchParams(location.search).get('oda') || DENEME_ODASI);
  const kayitli = useDinleyiciKaydi(odaId, ben);
  const m = useMetronom({
    odaId,
    benimId: kayitli ? ben : null,
    metronomGirisi: ses.giris,
    esGecikmesiOlc: () => null,
    esler: [],
    tikPlanlandi: (t) => setTikler((x) => [...x, t].slice(-SON_TIKLER)),
  });

  return (
    <main
      className="mx-auto flex max-w-xl flex-col gap-6 p-8 text-foreground"
      data-metronom
      data-saat-farki={Math.round(m.sunucuSimdi() - performance.timeOrigin - performance.now())}
      data-belirsizlik={m.saatBelirsizligi ?? ''}
      data-tikler={JSON.stringify(tikler)}
    >
      <MetronomPaneli m={m} ben={ben} degistirebilir={!!ben && kayitli} ses={ses} />
    </main>
  );
}
