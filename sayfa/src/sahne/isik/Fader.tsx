// A vertical console fader: drag, wheel, arrow keys, double click to the middle.
import { useRef } from 'react';
import { faderDegeri, tekerAdimi } from './fikstur';

export function Fader({ ad, deger, aralik = 100, degistir }: { ad: string; deger: number; aralik?: number; degistir(v: number): void }) {
  const ray = useRef<HTMLDivElement>(null);
  const surukleniyor = useRef(false);
  const sinirla = (v: number) => Math.min(aralik, Math.max(0, Math.round(v)));
  const isaretle = (y: number) => {
    const r = ray.current?.getBoundingClientRect();
    if (r) degistir(faderDegeri(y, r.top, r.height, aralik));
  };
  const oran = deger / aralik;
  return (
    <div className="flex flex-col items-center gap-1" data-fader={ad}>
      <div ref={ray} role="slider" tabIndex={0} aria-label={ad} aria-orientation="vertical" aria-valuemin={0} aria-valuemax={aralik} aria-valuenow={deger}
        title="Sürükle · teker · oklar · çift tıkla: ortaya al"
        className="relative h-40 w-9 cursor-ns-resize touch-none rounded-md border border-white/10 bg-black/50 outline-none focus-visible:ring-2 focus-visible:ring-primary"
        onPointerDown={(e) => {
          surukleniyor.current = true;
          e.currentTarget.setPointerCapture?.(e.pointerId);
          isaretle(e.clientY);
        }}
        onPointerMove={(e) => surukleniyor.current && isaretle(e.clientY)}
        onPointerUp={() => (surukleniyor.current = false)}
        onPointerCancel={() => (surukleniyor.current = false)}
        onDoubleClick={() => degistir(sinirla(aralik / 2))}
        onWheel={(e) => degistir(sinirla(deger + (e.deltaY < 0 ? 1 : -1) * tekerAdimi(aralik)))}
        onKeyDown={(e) => {
          const adim = e.key === 'ArrowUp' || e.key === 'ArrowRight' ? 1 : e.key === 'ArrowDown' || e.key === 'ArrowLeft' ? -1 : 0;
          if (!adim) return;
          e.preventDefault();
          e.stopPropagation();
          degistir(sinirla(deger + adim));
        }}>
        <div className="absolute inset-x-[15px] bottom-[7px] top-[7px] rounded bg-white/10" />
        <div className="absolute inset-x-[15px] bottom-[7px] rounded bg-primary/70" style={{ height: `calc((100% - 14px) * ${oran})` }} />
        <div className="absolute left-1 right-1 h-3 rounded-sm border border-white/40 bg-zinc-300 shadow" style={{ bottom: `calc((100% - 14px) * ${oran} + 1px)` }} />
      </div>
      <span className="text-[11px] tabular-nums text-muted-foreground">{deger}</span>
      <span className="text-[11px] font-medium">{ad}</span>
    </div>
  );
}
