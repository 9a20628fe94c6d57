// The jam room's metronome button and popover over the shared metronome: the button shows the
// bar's beat while it runs (and a muted mark when the own click is silent).
import { useRef, useState } from 'react';
import { BellOff } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import { useDisaridaKapat } from '../ortak/kit/kancalar';
import { MetronomPaneli, useVurus, type MetronomKisisi } from '../oda/MetronomPaneli';
import type { Metronom } from '../oda/useMetronom';

export function MetronomDugmesi({ m, ben, dinleyici, kisiler, olculenTempo, ses }: {
  m: Metronom;
  ben: string | null;
  dinleyici: boolean;
  kisiler: readonly MetronomKisisi[];
  olculenTempo: number | null;
  ses: { calisiyor: boolean; ac(): void };
}) {
  const [acik, setAcik] = useState(false);
  const kutu = useRef<HTMLSpanElement>(null);
  const vurus = useVurus(m);
  useDisaridaKapat(acik, kutu, () => setAcik(false));
  const k = m.kayit;
  const degistirebilir = !!ben && !dinleyici;
  return (
    <span ref={kutu} className="relative inline-block">
      <button type="button" data-metronom-dugmesi title="Ortak metronom" aria-expanded={acik} onClick={() => setAcik((x) => !x)}
        className={cn('inline-flex h-7 items-center gap-1.5 rounded-md px-2 text-xs font-medium', k?.acik ? 'bg-primary/15 text-primary' : 'bg-foreground/10 hover:bg-foreground/15')}>
        {k?.acik ? (
          <span className="flex gap-1" data-vurus={vurus ?? ''}>
            {Array.from({ length: k.olcu }, (_, i) => (
              <span key={i} className={cn('h-2 w-2 rounded-full', i === vurus ? (i === 0 ? 'bg-primary' : 'bg-foreground') : 'bg-foreground/20')} />
            ))}
          </span>
        ) : 'Metronom'}
        {k?.acik && m.yerel.sessiz && <BellOff size={12} />}
      </button>
      {acik && (
        <div data-metronom-penceresi role="dialog" aria-label="Ortak metronom"
          className="absolute left-0 top-9 z-40 w-[380px] rounded-xl border border-border bg-card p-4 text-foreground shadow-2xl">
          <MetronomPaneli m={m} ben={ben} degistirebilir={degistirebilir} ses={ses} kisiler={kisiler} olculenTempo={olculenTempo} />
          {!degistirebilir && <p className="mt-3 text-xs text-muted-foreground">Dinleyiciler oda metronomunu değiştiremez.</p>}
        </div>
      )}
    </span>
  );
}
