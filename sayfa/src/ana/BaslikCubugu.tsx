// The window's own title bar: the window has no decorations, so dragging, minimising,
// maximising and closing (the shell hides the window) go through the shell bridge.
import { lazy, Suspense, useCallback, useEffect, useState, type MouseEvent } from 'react';
import { Copy, Minus, MonitorPlay, Square, X } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { GuncellemeSimgesi } from '../guncelleme/GuncellemeSimgesi';
import { sahneDurumu, sahneDurumuBildir, sahneDurumunuDinle, sahneKaynagi } from './sahneYayini';
import { tonCal } from './sesIpuclari';
import { yerelOku } from '../ortak/depo';

// The stored stage preferences may ask for the stage mode at start.
export function acilistaSahne(ham: string | null): boolean {
  try {
    const v = JSON.parse(ham ?? 'null') as { acilistaSahne?: unknown } | null;
    return v?.acilistaSahne === true;
  } catch {
    return false;
  }
}

let acilisDenendi = false; // once per page

const SahneModu = lazy(() => import('../sahne/SahneModu'));

function SahneDugmesi() {
  const [d, setD] = useState(sahneDurumu);
  useEffect(() => sahneDurumunuDinle(setD), []);
  useEffect(() => {
    if (acilisDenendi || !acilistaSahne(yerelOku('quvana_sahne_tercihleri'))) return;
    const dene = () => {
      if (acilisDenendi || !sahneKaynagi.al()) return;
      acilisDenendi = true;
      sahneDurumuBildir('acik');
    };
    dene();
    return sahneKaynagi.dinle(dene);
  }, []);
  const acik = d !== 'kapali';
  return (
    <>
    <button type="button" aria-label={acik ? 'Normal Mod' : 'Sahne Modu'} aria-pressed={acik} className={DUGME + (acik ? ' text-primary' : '')}
      title={acik ? 'Normal Mod — uygulamaya geri dön' : 'Sahne Modu — tam ekran, kumandayla gezilen görünüm'}
      onClick={() => {
        tonCal(d === 'kapali' ? 'sahne-ac' : 'sahne-kapa');
        sahneDurumuBildir(d === 'kapali' ? 'acik' : 'donuyor');
      }}>
      <MonitorPlay size={14} />
    </button>
    {acik && (
      <Suspense fallback={null}>
        <SahneModu donus={d === 'donuyor'} kapat={() => sahneDurumuBildir('kapali')} normaleDon={() => sahneDurumuBildir('donuyor')} />
      </Suspense>
    )}
    </>
  );
}

export const BASLIK_YUKSEKLIGI = 32;

const DUGME =
  'flex h-8 w-11 items-center justify-center text-muted-foreground transition-colors hover:bg-foreground/10 hover:text-foreground';

export function BaslikCubugu({ baslik, kabukta }: { baslik: string; kabukta: boolean }) {
  const { kopru } = useUygulama();
  const [buyuk, setBuyuk] = useState(false);

  const pencere = useCallback(
    async (komut: string, hata: string) => {
      try {
        return await kopru?.invoke(`plugin:window|${komut}`, {});
      } catch (e) {
        console.error(hata, e);
        return undefined;
      }
    },
    [kopru],
  );
  const durumOku = useCallback(async () => {
    const v = await pencere('is_maximized', 'Error setting up window state listener:');
    if (typeof v === 'boolean') setBuyuk(v);
  }, [pencere]);

  useEffect(() => {
    document.documentElement.style.setProperty('--titlebar-h', kabukta ? `${BASLIK_YUKSEKLIGI}px` : '0px');
    if (!kabukta) return;
    void durumOku();
    const yenile = () => void durumOku();
    window.addEventListener('resize', yenile);
    return () => {
      window.removeEventListener('resize', yenile);
      document.documentElement.style.setProperty('--titlebar-h', '0px');
    };
  }, [kabukta, durumOku]);

  if (!kabukta) return null;

  const surukle = (e: MouseEvent) => {
    if (e.button !== 0 || (e.target as HTMLElement).closest('button')) return;
    if (e.detail === 2) void pencere('toggle_maximize', 'Failed to toggle maximize window:').then(durumOku);
    else void pencere('start_dragging', 'Failed to start dragging window:');
  };

  return (
    <header
      data-baslik-cubugu
      onMouseDown={surukle}
      className="relative flex h-8 shrink-0 select-none items-center border-b border-border/60 bg-sidebar pl-3 text-xs"
    >
      <div className="flex min-w-0 items-center gap-2">
        <span className="font-semibold tracking-wide text-foreground">Quvana Studio</span>
        <span className="rounded bg-primary/15 px-1.5 py-px text-[10px] font-semibold uppercase tracking-wider text-primary">
          Beta
        </span>
        <GuncellemeSimgesi />
      </div>
      <div
        data-konum-basligi
        className="pointer-events-none absolute left-1/2 max-w-[40%] -translate-x-1/2 truncate text-muted-foreground"
      >
        {baslik}
      </div>
      <div className="ml-auto flex items-center">
        <SahneDugmesi />
        <button type="button" aria-label="Minimize" title="Minimize" className={DUGME}
          onClick={() => void pencere('minimize', 'Failed to minimize window:')}>
          <Minus size={14} />
        </button>
        <button type="button" aria-label={buyuk ? 'Restore Down' : 'Maximize'} title={buyuk ? 'Restore Down' : 'Maximize'}
          className={DUGME}
          onClick={() => void pencere('toggle_maximize', 'Failed to toggle maximize window:').then(durumOku)}>
          {buyuk ? <Copy size={12} /> : <Square size={12} />}
        </button>
        <button type="button" aria-label="Close" title="Close" className={DUGME + ' hover:!bg-destructive hover:!text-white'}
          onClick={() => void pencere('close', 'Failed to close window:')}>
          <X size={15} />
        </button>
      </div>
    </header>
  );
}
