// The room's shared metronome for a screen: the record and its writes, the server clock,
// the own shift (fine-tune and the leader's delay) and the local clicks or the external
// click output. The voice room screens mount it; its popover renders it.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { depoJsonOku } from '../ortak/depo';
import { useUygulama } from '../uygulama';
import {
  DIS_CIKIS_ARALIGI_MS,
  DIS_CIKIS_KAPALI,
  LIDER_OLCUM_ARALIGI_MS,
  YEREL_ANAHTARI,
  baslatKaydi,
  bosKayit,
  disCikisDurumu,
  durdurKaydi,
  kayitCoz,
  kaymaHesapla,
  liderTakipte,
  liderTelafisi,
  modKaydi,
  olcumGecerli,
  olcumYumusat,
  yerelCoz,
  zamanlamaKaydi,
  type DisCikisDurumu,
  type GecikmeOlcumu,
  type MetronomKaydi,
  type MetronomModu,
  type YerelAyarlar,
} from './metronom';
import { SunucuSaati, yerelSimdi } from './metronomSaati';
import { TikZamanlayici, type MetronomGirisi, type PlanliTik } from './metronomTikleri';

export const YAZMA_HATASI = 'Metronom odaya kaydedilemedi.';

// What the metronome needs of a peer entry of the room.
export interface MetronomEsi {
  id: string;
  accountId?: string;
  userId?: string;
}

export interface MetronomGirdisi {
  odaId: string | null;
  benimId: string | null;
  metronomGirisi: () => MetronomGirisi | null;
  disCikis?: (d: DisCikisDurumu) => void;
  esGecikmesiOlc: (esId: string) => GecikmeOlcumu | null | undefined;
  esler: readonly MetronomEsi[];
  // Each click as it is placed (displays and tests).
  tikPlanlandi?: (t: PlanliTik) => void;
}

export interface Metronom {
  kayit: MetronomKaydi | null;
  sunucuSimdi: () => number;
  kayma: number;
  liderGecikmesi: number | undefined;
  saatBelirsizligi: number | null;
  sesVar: boolean;
  yerel: YerelAyarlar;
  yerelAyarla: (d: Partial<YerelAyarlar>) => void;
  baslat: (bpm: number, olcu: number) => void;
  durdur: () => void;
  tempoAyarla: (bpm: number) => void;
  olcuAyarla: (olcu: number) => void;
  modAyarla: (mod: MetronomModu, lider?: string) => void;
  hata: string | null;
}

const esHesabi = (e: MetronomEsi) => e.accountId ?? e.userId;

export function useMetronom(g: MetronomGirdisi): Metronom {
  const { arka, depo } = useUygulama();
  const { odaId, benimId } = g;
  const [kayit, setKayit] = useState<MetronomKaydi | null>(null);
  const [saatSurumu, setSaatSurumu] = useState(0);
  const [hata, setHata] = useState<string | null>(null);
  const [yerel, setYerel] = useState<YerelAyarlar>(() => yerelCoz(depoJsonOku(depo, YEREL_ANAHTARI)));
  const [liderOlcumu, setLiderOlcumu] = useState<GecikmeOlcumu | null>(null);
  const [girisVar, setGirisVar] = useState(false);
  const saat = useRef<SunucuSaati | null>(null);
  const kayitRef = useRef(kayit);
  kayitRef.current = kayit;
  // The latest inputs for timers that outlive a render.
  const girdi = useRef(g);
  girdi.current = g;

  // The server clock, sampled under the signed-in account.
  useEffect(() => {
    const s = new SunucuSaati({ db: arka.db, uid: () => arka.auth.currentUser?.uid ?? girdi.current.benimId });
    saat.current = s;
    s.dinle(() => setSaatSurumu((n) => n + 1));
    s.baslat();
    return () => {
      s.kapat();
      if (saat.current === s) saat.current = null;
    };
  }, [arka]);
  const sunucuSimdi = useCallback(() => saat.current?.simdi() ?? yerelSimdi(), []);

  // The room's record; a broken record is no metronome.
  useEffect(() => {
    setKayit(null);
    if (!odaId) return;
    return arka.db.ref(`rooms/${odaId}/metronom`).on(
      'value',
      (a) => setKayit(kayitCoz(a.val())),
      (e) => {
        console.warn('>>> [metronom] okunamadi:', e);
        setKayit(null);
      },
    );
  }, [arka, odaId]);

  // The leader's delay, measured every 2 s and smoothed, while following another account.
  const liderEsi = liderTakipte(kayit, benimId ?? '') ? g.esler.find((e) => esHesabi(e) === kayit!.lider) : undefined;
  const liderEsId = liderEsi?.id ?? null;
  useEffect(() => {
    setLiderOlcumu(null);
    if (!liderEsId) return;
    const olc = () => {
      const m = girdi.current.esGecikmesiOlc(liderEsId);
      if (olcumGecerli(m)) setLiderOlcumu((o) => olcumYumusat(o, m));
    };
    olc();
    const z = setInterval(olc, LIDER_OLCUM_ARALIGI_MS);
    return () => clearInterval(z);
  }, [liderEsId]);
  const telafi = liderEsId ? liderTelafisi(liderOlcumu) : 0;
  const kayma = kaymaHesapla(kayit, benimId ?? '', yerel.inceAyar, telafi);
  const liderGecikmesi = liderEsId && olcumGecerli(liderOlcumu) ? telafi : undefined;

  // Whether the caller has an audio path for the clicks yet.
  useEffect(() => {
    const bak = () => setGirisVar(girdi.current.metronomGirisi() !== null);
    bak();
    const z = setInterval(bak, DIS_CIKIS_ARALIGI_MS);
    return () => clearInterval(z);
  }, []);

  // Local clicks, unless an external output plays them.
  const disVar = !!g.disCikis;
  const zamanlayici = useRef<TikZamanlayici | null>(null);
  useEffect(() => {
    if (disVar || !odaId) return;
    const z = new TikZamanlayici(
      () => girdi.current.metronomGirisi(),
      () => saat.current?.fark ?? 0,
      (t) => girdi.current.tikPlanlandi?.(t),
    );
    zamanlayici.current = z;
    return () => {
      z.kapat();
      zamanlayici.current = null;
    };
  }, [disVar, odaId]);
  useEffect(() => {
    zamanlayici.current?.ayarla({ kayit, kayma, sessiz: yerel.sessiz, ses: yerel.ses });
  }, [kayit, kayma, yerel.sessiz, yerel.ses, disVar, odaId]);

  // The external output gets the timing every 500 ms, and a closing "off" when it stops.
  const disDurum = useRef<() => DisCikisDurumu>(() => DIS_CIKIS_KAPALI);
  disDurum.current = () => disCikisDurumu(kayit, !!odaId, yerel, saat.current?.fark ?? 0, kayma);
  useEffect(() => {
    if (!disVar) return;
    // The closing message goes to the output that got the last timing, even when the
    // caller has already taken it away.
    let son: MetronomGirdisi['disCikis'];
    const gonder = () => {
      son = girdi.current.disCikis ?? son;
      son?.(disDurum.current());
    };
    gonder();
    const z = setInterval(gonder, DIS_CIKIS_ARALIGI_MS);
    return () => {
      clearInterval(z);
      son?.(DIS_CIKIS_KAPALI);
    };
  }, [disVar]);

  const yaz = useCallback(
    (yap: (onceki: MetronomKaydi | null, simdi: number, ben: string) => MetronomKaydi | null) => {
      if (!odaId || !benimId) return;
      const yeni = yap(kayitRef.current, sunucuSimdi(), benimId);
      if (!yeni) return;
      arka.db
        .ref(`rooms/${odaId}/metronom`)
        .set(yeni)
        .then(
          () => setHata(null),
          (e) => {
            console.warn('>>> [metronom] yazilamadi (Firebase kurali yayinlanmamis olabilir):', e);
            setHata(YAZMA_HATASI);
          },
        );
    },
    [arka, odaId, benimId, sunucuSimdi],
  );

  const islemler = useMemo(
    () => ({
      baslat: (bpm: number, olcu: number) => yaz((o, s, b) => baslatKaydi(o, bpm, olcu, s, b)),
      durdur: () => yaz((o, s, b) => (o ? durdurKaydi(o, s, b) : null)),
      tempoAyarla: (bpm: number) =>
        yaz((o, s, b) => {
          const k = o ?? bosKayit(s, b);
          return zamanlamaKaydi(k, bpm, k.olcu, s, b);
        }),
      olcuAyarla: (olcu: number) =>
        yaz((o, s, b) => {
          const k = o ?? bosKayit(s, b);
          return zamanlamaKaydi(k, k.bpm, olcu, s, b);
        }),
      modAyarla: (mod: MetronomModu, lider?: string) => yaz((o, s, b) => modKaydi(o, mod, lider, s, b)),
    }),
    [yaz],
  );

  const yerelAyarla = useCallback(
    (d: Partial<YerelAyarlar>) =>
      setYerel((y) => {
        const yeni = yerelCoz(d, y);
        depo.yaz(YEREL_ANAHTARI, JSON.stringify(yeni));
        return yeni;
      }),
    [depo],
  );

  void saatSurumu;
  return {
    kayit,
    sunucuSimdi,
    kayma,
    liderGecikmesi,
    saatBelirsizligi: saat.current?.belirsizlik ?? null,
    sesVar: disVar || girisVar,
    yerel,
    yerelAyarla,
    ...islemler,
    hata,
  };
}
