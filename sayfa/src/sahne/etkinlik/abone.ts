// The live stage event of a channel, whether the user runs the community, and the writers.
// Writes touch only the fields that change (see yama.ts); the server's rules decide who may.
import { useEffect, useState } from 'react';
import type { Arka } from '../../arka';
import { useUygulama } from '../../uygulama';
import { toplulukYoneticisi } from '../../ana/izinler';
import { etkinlikOku, etkinlikYazimi, sahneEtkinligiYolu, type SahneEtkinligi } from './etkinlik';
import { etkinlikYamasi } from './yama';

export interface EtkinlikDurumu {
  etkinlik: SahneEtkinligi | null;
  modMu: boolean;
}

export interface EtkinlikYazici {
  kullanilabilir: boolean;
  /** Writes what differs between `onceki` (by default the event last read) and `sonraki`;
   *  creates the document when none was read. */
  yaz(sonraki: SahneEtkinligi, onceki?: SahneEtkinligi | null): Promise<void>;
  /** One top-level field, written the same way. */
  yamala<K extends keyof SahneEtkinligi>(alan: K, deger: SahneEtkinligi[K]): Promise<void>;
  kapat(): void;
}

export const etkinlikKullanilabilir = (toplulukId: string | null | undefined, kanalId: string | null | undefined): boolean =>
  !!toplulukId && toplulukId !== 'home' && !!kanalId;

export function sahneEtkinligiAbonesi(
  arka: Arka,
  toplulukId: string | null | undefined,
  kanalId: string | null | undefined,
  uid: string | null | undefined,
  bildir: (d: EtkinlikDurumu) => void,
): EtkinlikYazici {
  const kullanilabilir = etkinlikKullanilabilir(toplulukId, kanalId);
  const durum: EtkinlikDurumu = { etkinlik: null, modMu: false };
  const kapatlar: (() => void)[] = [];
  let acik = true;
  const haberVer = () => acik && bildir({ ...durum });
  const ref = kullanilabilir ? arka.belgeler.doc(sahneEtkinligiYolu(toplulukId!, kanalId!)) : null;
  if (ref) {
    kapatlar.push(
      ref.onSnapshot(
        (b) => {
          durum.etkinlik = etkinlikOku(b.data() ?? null);
          haberVer();
        },
        (e) => console.warn('>>> [sahne etkinligi] okunamadi (Firestore kurali?):', e),
      ),
    );
    if (uid)
      arka.belgeler
        .doc(`communities/${toplulukId}`)
        .get()
        .then((b) => {
          durum.modMu = toplulukYoneticisi(b.data() ?? null, uid);
          haberVer();
        })
        .catch((e) => console.warn('>>> [sahne etkinligi] topluluk okunamadi:', e));
  }

  async function yazim(sonraki: SahneEtkinligi, onceki: SahneEtkinligi | null): Promise<void> {
    if (!ref) return;
    if (!onceki) return ref.set(etkinlikYazimi(sonraki), { merge: true });
    const yamalar = etkinlikYamasi(onceki, sonraki);
    if (!yamalar.length) return;
    const toplu = arka.belgeler.batch();
    for (const y of yamalar) toplu.update(ref, y);
    await toplu.commit();
  }
  const kaydet = (uyari: string) => async (p: Promise<void>) => {
    try {
      await p;
    } catch (e) {
      console.warn(uyari, e);
      throw e;
    }
  };

  return {
    kullanilabilir,
    yaz: (sonraki, onceki = durum.etkinlik) => kaydet('>>> [sahne etkinligi] yazilamadi (Firestore kurali?):')(yazim(sonraki, onceki)),
    yamala: (alan, deger) => {
      const onceki = durum.etkinlik;
      if (!onceki) return Promise.resolve();
      return kaydet('>>> [sahne etkinligi] yamalanamadi (Firestore kurali?):')(yazim({ ...onceki, [alan]: deger }, onceki));
    },
    kapat: () => {
      acik = false;
      kapatlar.forEach((k) => k());
    },
  };
}

/** The stage event of the voice channel for the signed-in user, kept live while mounted. */
export function useSahneEtkinligi(toplulukId: string | null | undefined, kanalId: string | null | undefined, uid: string | null | undefined) {
  const u = useUygulama();
  const [durum, setDurum] = useState<EtkinlikDurumu>({ etkinlik: null, modMu: false });
  const [yazici, setYazici] = useState<EtkinlikYazici | null>(null);
  useEffect(() => {
    setDurum({ etkinlik: null, modMu: false });
    const y = sahneEtkinligiAbonesi(u.arka, toplulukId, kanalId, uid, setDurum);
    setYazici(y);
    return () => y.kapat();
  }, [u.arka, toplulukId, kanalId, uid]);
  return {
    ...durum,
    kullanilabilir: etkinlikKullanilabilir(toplulukId, kanalId),
    yaz: (sonraki: SahneEtkinligi, onceki?: SahneEtkinligi | null) => yazici?.yaz(sonraki, onceki) ?? Promise.resolve(),
    yamala: <K extends keyof SahneEtkinligi>(alan: K, deger: SahneEtkinligi[K]) => yazici?.yamala(alan, deger) ?? Promise.resolve(),
  };
}
