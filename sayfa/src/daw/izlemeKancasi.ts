// The own inputs on the desktop host, shared by the editor and the sample screen: the companion
// mixer's strips and the multi-input channels offered, live monitoring of tracks through the
// shell's engine, and the engine's raw input frames while a track records one of its channels.
import { useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { kayitliYol, SES_KAYNAGI_OLAYI } from '../ses/sesYolu';
import { COKLU_KANAL_OLAYI, cokluKanalOku } from '../ses/monitor';
import { yolCihazi, type ConnectDurumu, type SesYolu } from '../ses/sesYoluTercihleri';
import type { Uygulama } from '../uygulama';
import type { Kaydedici } from './kaydedici';
import type { IzlemeDugmesi } from './KayitSeridi';
import {
  izleDugmesiBasligi,
  IZLEME_ACILAMADI,
  izlemeCevabiCoz,
  izlemeCihazi,
  izlemeCiftleri,
  izlemeHizUyarisi,
  izGirisi,
  izlemeYolAciklamasi,
  motorGirisAdi,
  type CokluGiris,
  type Giris,
  type IzGirisi,
  type IzlemeCevabi,
  type KarisimSeridi,
} from './kayitGirisleri';

// The audio path stored in the settings, following its changes.
export function useKayitliYol(u: Uygulama): SesYolu {
  const [yol, setYol] = useState(() => kayitliYol(u.depo));
  useEffect(() => {
    const degisti = () => setYol(kayitliYol(u.depo));
    window.addEventListener(SES_KAYNAGI_OLAYI, degisti);
    return () => window.removeEventListener(SES_KAYNAGI_OLAYI, degisti);
  }, [u]);
  return yol;
}

// The companion mixer's strips, asked of the engine once on the companion path.
export function useSeritler(u: Uygulama, acik: boolean): KarisimSeridi[] {
  const [seritler, setSeritler] = useState<KarisimSeridi[]>([]);
  useEffect(() => {
    if (!acik || !u.motor.connected) return;
    let iptal = false;
    u.motor
      .istek('connect_durum', {})
      .then((y) => {
        const d = y.durum as ConnectDurumu | null;
        if (!iptal) setSeritler((d?.seritler ?? []).map((s) => ({ id: s.kimlik, ad: s.ad, quvana: s.quvana, kanalSayisi: s.kanal })));
      })
      .catch((e) => console.warn('>>> [daw] connect seritleri alinamadi:', e));
    return () => {
      iptal = true;
    };
  }, [u, acik]);
  return seritler;
}

// The multi-input channels on the ASIO path while that setting is on, following its changes.
export function useCokluGirisler(u: Uygulama, yol: SesYolu): CokluGiris[] | null {
  const oku = () => {
    const c = cokluKanalOku(u.depo);
    return c.acik ? c.girisler.map((g) => ({ ad: g.ad, kanal: g.giris })) : null;
  };
  const [girisler, setGirisler] = useState(oku);
  useEffect(() => {
    const degisti = () => setGirisler(oku());
    degisti();
    window.addEventListener(COKLU_KANAL_OLAYI, degisti);
    return () => window.removeEventListener(COKLU_KANAL_OLAYI, degisti);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [u]);
  return yol === 'asio' ? girisler : null;
}

// Each track's chosen input, the first listed one until chosen.
export interface IzGirisSecimi {
  girisler: Giris[];
  girisi: (izId: string) => IzGirisi;
  sec: (izId: string, g: IzGirisi) => void;
}

export function useIzGirisleri(girisler: Giris[]): IzGirisSecimi {
  const [secimler, setSecimler] = useState<Record<string, IzGirisi>>({});
  return {
    girisler,
    girisi: (izId) => izGirisi(secimler[izId], girisler),
    sec: (izId, g) => setSecimler((s) => ({ ...s, [izId]: g })),
  };
}

export interface IzlemeAyari {
  // the shell engine's monitoring request; absent off the desktop host
  izle: ((ciftler: [string, string][], cihaz: string) => Promise<string>) | null;
  yol: SesYolu;
  mikrofonAdi: string;
  // tracks whose monitor may be on now
  izIdler: readonly string[];
  secim: IzGirisSecimi;
}

// Per-track monitors: the set is sent whenever it, the microphone or the path changes (empty on
// opening); a failure turns every monitor off. Gives each track's button, or nothing off the host.
export function useIzleme(u: Uygulama, a: IzlemeAyari): (izId: string) => IzlemeDugmesi | undefined {
  const { izle, yol, mikrofonAdi } = a;
  const { girisler, girisi } = a.secim;
  const [izlenen, setIzlenen] = useState<string[]>([]);
  const [cevap, setCevap] = useState<IzlemeCevabi | null>(null);
  const hizUyarildi = useRef(false);
  const izleRef = useRef(izle);
  izleRef.current = izle;
  const mono = (g: IzGirisi) => girisler.find((x) => x.id === g.kaynakId)?.mono ?? false;
  const ciftler = izlemeCiftleri(izlenen.filter((id) => a.izIdler.includes(id)).map((izId) => ({ izId, giris: girisi(izId), mono: mono(girisi(izId)) })));
  const anahtar = JSON.stringify([ciftler, izlemeCihazi(yol, mikrofonAdi), yol]);
  const hostta = !!izle;
  useEffect(() => {
    const istek = izleRef.current;
    if (!istek) return;
    const [c, tarayiciCihazi] = JSON.parse(anahtar) as [[string, string][], string];
    let iptal = false;
    const cihazAdi = async () => {
      if (yol !== 'wasapi' || !c.length || !u.motor.connected) return tarayiciCihazi;
      try {
        const { devices } = await u.motor.listAudioDevices();
        return motorGirisAdi(devices as { id: string; name?: string; is_input?: boolean }[], yolCihazi(u.depo, yol, 'giris'));
      } catch (e) {
        console.warn('>>> [daw] motorun giris listesi alinamadi, varsayilan giris:', e);
        return '';
      }
    };
    cihazAdi()
      .then((cihaz) => istek(c, cihaz))
      .then((metin) => {
        if (iptal) return;
        const c = izlemeCevabiCoz(metin);
        setCevap(c);
        if (c.hiz && !hizUyarildi.current) {
          hizUyarildi.current = true;
          toast.warning(izlemeHizUyarisi(c.hiz), { duration: 12_000 });
        }
      })
      .catch((e) => {
        if (iptal) return;
        console.warn('>>> [daw] canli dinleme acilamadi:', e);
        setIzlenen([]);
        toast.error(IZLEME_ACILAMADI, { id: 'daw-izleme' });
      });
    return () => {
      iptal = true;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [u, hostta, anahtar]);

  if (!izle) return () => undefined;
  return (izId) => {
    const g = girisler.find((x) => x.id === girisi(izId).kaynakId);
    const acik = izlenen.includes(izId);
    return {
      acik,
      izlenebilir: !!g?.izlenebilir,
      baslik: izleDugmesiBasligi(g, acik, cevap ? izlemeYolAciklamasi(cevap, yol !== 'tarayici') : ''),
      onDegis: () => setIzlenen((l) => (l.includes(izId) ? l.filter((x) => x !== izId) : [...l, izId])),
    };
  };
}

// While a track records an engine channel: on the companion path the engine is asked for raw
// audio, and the recorder takes the engine client's raw frames.
export function useHamGiris(
  u: Uygulama,
  o: { hamIste: ((acik: boolean) => Promise<unknown>) | null; yol: SesYolu; kaydedici: Kaydedici | null; hamVar: boolean },
): void {
  const { kaydedici, hamVar } = o;
  const hamIsteRef = useRef(o.hamIste);
  hamIsteRef.current = o.hamIste;
  const gerekli = !!o.hamIste && hamVar && o.yol === 'connect';
  useEffect(() => {
    const iste = hamIsteRef.current;
    if (!gerekli || !iste) return;
    iste(true).catch((e) => console.warn('>>> [daw] ham istegi yazilamadi:', e));
    return () => void iste(false).catch((e) => console.warn('>>> [daw] ham istegi yazilamadi:', e));
  }, [gerekli]);
  useEffect(() => {
    if (!kaydedici || !hamVar) return;
    return u.motor.onHamAudio((s) => kaydedici.hamCerceve({ kanalSayisi: s.kanal, ornekHizi: s.hiz, ornekler: s.ornek }));
  }, [u, kaydedici, hamVar]);
}
