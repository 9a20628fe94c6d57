// The room toolbar's "Karaoke" button and its panel: the song file on the engine and the
// sing-over section, with the room's players as candidates.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import { Music } from 'lucide-react';
import { AnchoredPopover } from '../ortak/kit/AnchoredPopover';
import { cn } from '../ortak/kit/cn';
import { useUygulama } from '../uygulama';
import type { OdaEsi } from '../oda/odaKurallari';
import { sesModu } from '../oda/sesOturumu';
import { KaraokePaneli } from './KaraokePaneli';
import { karaokeDeposu } from './karaokeDeposu';
import { karaokeKomutu } from './karaokeIslemleri';
import { dugmeEtiketi, motorKaraokesiOku } from './karaokePaneli';
import { ZincirPaneli, type ZincirAdayi } from './ZincirPaneli';
import { zincirYoneticisi } from './zincir';

export function KaraokeDugmesi({ esler, kendiId }: { esler: readonly OdaEsi[]; kendiId: string }) {
  const u = useUygulama();
  const dugme = useRef<HTMLButtonElement>(null);
  const [acik, setAcik] = useState(false);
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
  return (
    <>
      <button ref={dugme} type="button" data-karaoke-dugmesi="" aria-expanded={acik} onClick={() => setAcik(!acik)}
        className={cn('inline-flex h-10 items-center gap-2 rounded-full px-4 text-sm font-medium transition-colors',
          acik ? 'bg-primary/20 text-primary' : 'bg-foreground/10 text-foreground hover:bg-foreground/15')}>
        <Music size={17} /> <span className="tabular-nums">{dugmeEtiketi(durum, false)}</span>
      </button>
      <AnchoredPopover anchor={dugme} open={acik} onClose={() => setAcik(false)} side="top" align="end" width={400} aria-label="Karaoke">
        <div className="flex max-h-[75vh] flex-col gap-4 overflow-y-auto p-4">
          <KaraokePaneli motor={u.motor} depo={u.depo} motorKipi={motorKipi}
            zincir={motorKipi ? <ZincirPaneli yonetici={zincirYoneticisi(u.motor)} kisiler={kisiler} kendiId={kendiId} motorKipi /> : null} />
        </div>
      </AnchoredPopover>
    </>
  );
}
