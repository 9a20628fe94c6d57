// The room toolbar's "Karaoke" button and its panel: the song file on the engine and the
// sing-over section, with the room's players as candidates. A stage room draws it as a pixel
// button, or hides it and opens the panel from a control of its own.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore, type RefObject } from 'react';
import { Music } from 'lucide-react';
import { AnchoredPopover } from '../ortak/kit/AnchoredPopover';
import { cn } from '../ortak/kit/cn';
import { useUygulama } from '../uygulama';
import type { OdaEsi } from '../oda/odaKurallari';
import { sesModu } from '../oda/sesOturumu';
import { KaraokePaneli } from './KaraokePaneli';
import { karaokeDeposu } from '../ana/karaokeDeposu';
import { karaokeKomutu } from './karaokeIslemleri';
import { dugmeEtiketi, motorKaraokesiOku } from './karaokePaneli';
import { PikselDugme } from './PikselDugme';
import { karaokeIkonu } from './piksel';
import { ZincirPaneli, type ZincirAdayi } from './ZincirPaneli';
import { zincirYoneticisi } from './zincir';

export interface GizliKaraoke {
  acik: boolean;
  acikDegis: (acik: boolean) => void;
  /** The owner's control the panel hangs from. */
  capa: RefObject<HTMLElement | null>;
}

export function KaraokeDugmesi({ esler, kendiId, piksel = false, gizli, sahne = false }: {
  esler: readonly OdaEsi[];
  kendiId: string;
  piksel?: boolean;
  /** No button of its own: the owner opens and closes the panel. */
  gizli?: GizliKaraoke;
  /** A stage screen exists. */
  sahne?: boolean;
}) {
  const u = useUygulama();
  const dugme = useRef<HTMLButtonElement>(null);
  const pikselKutu = useRef<HTMLSpanElement>(null);
  const [kendiAcik, setKendiAcik] = useState(false);
  const acik = gizli ? gizli.acik : kendiAcik;
  const setAcik = gizli ? gizli.acikDegis : setKendiAcik;
  const motorKipi = sesModu(u) === 'engine' && u.motor.connected;
  const ham = useSyncExternalStore(karaokeDeposu.dinle, () => karaokeDeposu.oku().motor);
  const durum = useMemo(() => (ham ? motorKaraokesiOku(ham) : null), [ham]);
  const caliyor = !!durum?.caliyor;
  // the panel reads the state while open; with it closed, only while music plays
  useEffect(() => {
    if (acik || !motorKipi || !caliyor) return;
    const t = setInterval(() => void karaokeKomutu(u.motor, 'karaoke_durum', {}).catch(() => undefined), 500);
    return () => clearInterval(t);
  }, [acik, motorKipi, caliyor, u.motor]);
  const kisiler = useMemo<ZincirAdayi[]>(
    () => esler.map((e) => ({ id: e.id, accountId: e.accountId ?? null, ad: e.userName, dinleyici: !!e.dinleyici, isMuted: e.isMuted, zincir: e.zincir ?? null })),
    [esler],
  );
  const capa = gizli ? gizli.capa : piksel ? pikselKutu : dugme;
  return (
    <>
      {gizli ? null : piksel ? (
        <span ref={pikselKutu} data-karaoke-dugmesi="" className="inline-block">
          <PikselDugme etiket="Karaoke" ikon={karaokeIkonu} secili={acik} tikla={() => setAcik(!acik)} baslik={dugmeEtiketi(durum, true)} />
        </span>
      ) : <button ref={dugme} type="button" data-karaoke-dugmesi="" aria-expanded={acik} onClick={() => setAcik(!acik)}
        className={cn('inline-flex h-10 items-center gap-2 rounded-full px-4 text-sm font-medium transition-colors',
          acik ? 'bg-primary/20 text-primary' : 'bg-foreground/10 text-foreground hover:bg-foreground/15')}>
        <Music size={17} /> <span className="tabular-nums">{dugmeEtiketi(durum, false)}</span>
      </button>}
      <AnchoredPopover anchor={capa} open={acik} onClose={() => setAcik(false)} side="top" align="end" width={400} aria-label="Karaoke">
        <div className="flex max-h-[75vh] flex-col gap-4 overflow-y-auto p-4">
          <KaraokePaneli motor={u.motor} depo={u.depo} motorKipi={motorKipi} sahne={sahne} piksel={piksel}
            zincir={motorKipi ? <ZincirPaneli yonetici={zincirYoneticisi(u.motor)} kisiler={kisiler} kendiId={kendiId} motorKipi /> : null} />
        </div>
      </AnchoredPopover>
    </>
  );
}
