// The MIDI keyboard goes to one instrument track at a time, through the shell's engine; it lets
// go of a track that is gone or no longer an instrument.
import { useEffect, useMemo, useState, type MutableRefObject } from 'react';
import { toast } from 'sonner';
import type { AyarDeposu } from '../ortak/depo';
import type { CalmaMotoru } from './calmaMotoru';
import { notalariSaniyeyeCevir, type KabukDawIstemcisi } from './kabukDaw';
import type { Proje } from './model';
import { klavyeAc, klavyeKapat, NotaKaydi } from './notaKaydi';
import { calgiIziMi } from './zincir';

export interface KlavyeGirdileri {
  kabukIstemcisi: KabukDawIstemcisi | null;
  motor: CalmaMotoru;
  depo: AyarDeposu;
  proje: Proje;
  klavyeIzi: string | null;
  setKlavyeIzi(iz: string | null): void;
  // the record control reaches the keyboard's note recorder through it
  klavyeMotoruRef: MutableRefObject<{ notaKaydi: NotaKaydi } | null>;
}

export function useKlavye(g: KlavyeGirdileri) {
  const { kabukIstemcisi, motor, proje, klavyeIzi, setKlavyeIzi, klavyeMotoruRef } = g;
  const klavyeMotoru = useMemo(() => {
    const istemci = kabukIstemcisi;
    if (!istemci) return null;
    return {
      midiCihazlari: () => istemci.midiCihazlari(),
      midiGiris: async (c: string | null, iz: string | null) => void (await istemci.midiGiris(c, iz, motor.ornekHizi())),
      notaKaydi: new NotaKaydi({
        midiKayit: async (acik) => notalariSaniyeyeCevir(await istemci.midiKayit(acik), motor.ornekHizi()),
        konum: () => motor.konum(),
        basla: (p, k) => motor.basla(p, k),
        durdur: () => motor.durdur(),
      }),
    };
  }, [kabukIstemcisi, motor]);
  const klavyeDegistir = async (izId: string) => {
    if (!klavyeMotoru) return;
    if (klavyeIzi === izId) {
      setKlavyeIzi(null);
      return void klavyeKapat(klavyeMotoru);
    }
    setKlavyeIzi(izId);
    const r = await klavyeAc(klavyeMotoru, g.depo, izId);
    if ('hata' in r) {
      setKlavyeIzi(null);
      toast.error(r.hata);
    } else setKlavyeCihazi(r.cihaz);
  };
  const [klavyeCihazi, setKlavyeCihazi] = useState('');
  const [midiCihazlari, setMidiCihazlari] = useState<string[]>([]);
  klavyeMotoruRef.current = klavyeMotoru;
  useEffect(() => {
    if (klavyeIzi && !proje.izler.some((i) => i.id === klavyeIzi && calgiIziMi(i))) {
      setKlavyeIzi(null);
      if (klavyeMotoru) void klavyeKapat(klavyeMotoru);
    }
  }, [proje, klavyeIzi, klavyeMotoru]);
  return { klavyeMotoru, klavyeDegistir, klavyeCihazi, midiCihazlari, setMidiCihazlari };
}
