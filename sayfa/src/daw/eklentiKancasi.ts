// The editor's plug-ins on the desktop host: the installed list, instances kept in step with the
// project, windows, and plug-in states shared back into the project once they settle.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { toast } from 'sonner';
import type { Uygulama } from '../uygulama';
import { eksikUyarilari } from './calgilar';
import { kuruluEklentiler, type EklentiKunyesi } from './eklentiListesi';
import { EklentiSenkronu } from './eklentiSenkronu';
import { EklentiOrnekleri, type Cagir } from './kabukDaw';
import type { Proje } from './model';

// how often settled plug-in states are looked for once a plug-in window was opened
export const AYAR_PAYLASIM_ARALIGI_MS = 1500;

export interface Eklentiler {
  ornekler: EklentiOrnekleri | null;
  // installed plug-ins; null when no scan exists (or off the desktop host)
  kurulu: EklentiKunyesi[] | null;
  // track id -> why its chain does not run here
  hatalar: ReadonlyMap<string, string>;
  pencereAc: (ekId: string) => Promise<void>;
}

export function useEklentiler(u: Uygulama, masaustu: boolean, proje: Proje, o: { hiz: () => number; guncel: () => Proje; ayarlarGeldi: (p: Proje) => void }): Eklentiler {
  const kopru = u.kopru;
  const ornekler = useMemo(() => {
    if (!masaustu || !kopru) return null;
    const cagir: Cagir = (k, a, s) => kopru.invoke(k, a, s);
    return new EklentiOrnekleri(cagir);
  }, [masaustu, kopru]);
  const [kurulu, setKurulu] = useState<EklentiKunyesi[] | null>(null);
  const kuruluRef = useRef(kurulu);
  kuruluRef.current = kurulu;
  const ortam = useRef(o);
  ortam.current = o;
  const senkron = useMemo(
    () =>
      ornekler &&
      new EklentiSenkronu(ornekler, {
        hiz: () => ortam.current.hiz(),
        kuruluYol: (uid) => kuruluRef.current?.find((k) => k.uid === uid)?.yol,
      }),
    [ornekler],
  );
  const [hatalar, setHatalar] = useState<ReadonlyMap<string, string>>(new Map());
  const [paylasim, setPaylasim] = useState(false);

  useEffect(() => {
    if (!kopru || !masaustu) return;
    let iptal = false;
    void kuruluEklentiler((k) => kopru.invoke(k)).then((l) => !iptal && setKurulu(l));
    return () => {
      iptal = true;
    };
  }, [kopru, masaustu]);
  useEffect(() => () => void ornekler?.hepsiniKapat(), [ornekler]);

  // Instances follow the project and the installed list; a newer sync cancels an older one.
  useEffect(() => {
    if (!senkron) return;
    void senkron.esitle(proje).then(() => setHatalar((h) => (sameMap(h, senkron.hatalar) ? h : new Map(senkron.hatalar))));
  }, [senkron, proje, kurulu]);

  // Plug-ins of the project that this computer lacks are named once per editor.
  const gosterilen = useRef(new Set<string>());
  useEffect(() => {
    for (const w of eksikUyarilari(proje, kurulu, gosterilen.current)) toast.warning(w.baslik, { description: w.aciklama, duration: 8000 });
  }, [proje, kurulu]);

  // State sharing: a poll never overlaps the previous one.
  useEffect(() => {
    if (!senkron || !paylasim) return;
    let calisiyor = false;
    const t = setInterval(() => {
      if (calisiyor) return;
      calisiyor = true;
      const temel = ortam.current.guncel();
      senkron
        .paylasimTuru(temel)
        .then((p) => {
          // an edit made meanwhile wins; the settled states come again at the next poll
          if (p !== temel && ortam.current.guncel() === temel) ortam.current.ayarlarGeldi(p);
        })
        .catch((e) => console.warn('>>> [daw] eklenti ayarlari okunamadi:', e))
        .finally(() => (calisiyor = false));
    }, AYAR_PAYLASIM_ARALIGI_MS);
    return () => clearInterval(t);
  }, [senkron, paylasim]);

  const pencereAc = useCallback(
    async (ekId: string) => {
      if (!ornekler) return;
      try {
        await ornekler.arayuzAc(ekId);
        setPaylasim(true);
      } catch (e) {
        console.warn('>>> [daw] eklenti arayuzu acilamadi:', e);
      }
    },
    [ornekler],
  );

  return { ornekler, kurulu, hatalar, pencereAc };
}

function sameMap(a: ReadonlyMap<string, string>, b: ReadonlyMap<string, string>) {
  if (a.size !== b.size) return false;
  for (const [k, v] of a) if (b.get(k) !== v) return false;
  return true;
}
