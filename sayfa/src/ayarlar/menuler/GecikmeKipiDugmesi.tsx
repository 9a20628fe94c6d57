// The toolbar's latency-mode button and its menu.
import { useEffect, useRef, useState } from 'react';
import { Check, Gauge } from 'lucide-react';
import { AnchoredPopover } from '../../ortak/kit/AnchoredPopover';
import { cn } from '../../ortak/kit/cn';
import { GECIKME_KIPI_OLAYI, GECIKME_KIPLERI, gecikmeKipiBul, gecikmeKipiOku, gecikmeKipiYaz } from '../../ses/gecikme';

export function GecikmeKipiDugmesi({ className }: { className?: string }) {
  const [kip, setKip] = useState(gecikmeKipiOku);
  const [acik, setAcik] = useState(false);
  const dugme = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    const izle = () => setKip(gecikmeKipiOku());
    window.addEventListener(GECIKME_KIPI_OLAYI, izle);
    return () => window.removeEventListener(GECIKME_KIPI_OLAYI, izle);
  }, []);
  return (
    <>
      <button ref={dugme} type="button" aria-label="Gecikme modu" title={`Gecikme modu: ${gecikmeKipiBul(kip).ad}`} aria-expanded={acik}
        onClick={() => setAcik(!acik)}
        className={cn('rounded-md p-2 text-muted-foreground hover:bg-white/10 hover:text-foreground', acik && 'bg-white/10 text-foreground', className)}>
        <Gauge size={18} />
      </button>
      <AnchoredPopover anchor={dugme} open={acik} onClose={() => setAcik(false)} width={300} side="top" aria-label="Gecikme Modu">
        <div className="p-1.5" data-gecikme-menusu>
          <div className="px-2 py-1 text-xs font-semibold text-foreground">Gecikme Modu</div>
          {GECIKME_KIPLERI.map((k) => (
            <button key={k.id} type="button" role="menuitemradio" aria-checked={k.id === kip}
              onClick={() => {
                gecikmeKipiYaz(k.id);
                setKip(k.id);
                setAcik(false);
              }}
              className="flex w-full items-start gap-2 rounded px-2 py-1.5 text-left hover:bg-white/5">
              <span className="mt-0.5 w-3 shrink-0 text-primary">{k.id === kip && <Check size={12} />}</span>
              <span className="min-w-0">
                <span className="flex items-center gap-1.5 text-xs font-medium text-foreground">
                  {k.ad}
                  {k.id === 'normal' && <span className="rounded bg-primary/15 px-1 text-[10px] text-primary">Önerilen</span>}
                </span>
                <span className="block text-[11px] leading-snug text-muted-foreground">{k.aciklama}</span>
              </span>
            </button>
          ))}
          <div className="border-t border-white/5 px-2 pt-1.5 text-[11px] text-muted-foreground">Yalnızca senin duyduğun sesi etkiler.</div>
        </div>
      </AnchoredPopover>
    </>
  );
}
