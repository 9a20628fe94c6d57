// A small popover where a fader's level is typed (dB, a percentage or "-inf").
import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { cn } from '../../ortak/kit/cn';
import { degerGirisiKonumu } from '../../ses/connect';

export interface DegerIstegi {
  x: number;
  y: number;
  ilk: string;
  baslik: string;
  uygula(metin: string): boolean;
}

export function DegerGirisi({ istek, kapat }: { istek: DegerIstegi; kapat(): void }) {
  const [metin, setMetin] = useState(istek.ilk);
  const [hata, setHata] = useState(false);
  const kutu = useRef<HTMLDivElement>(null);
  const alan = useRef<HTMLInputElement>(null);
  useEffect(() => {
    alan.current?.select();
    const disari = (e: PointerEvent) => {
      if (!kutu.current?.contains(e.target as Node)) kapat();
    };
    document.addEventListener('pointerdown', disari, true);
    return () => document.removeEventListener('pointerdown', disari, true);
  }, [kapat]);
  const konum = degerGirisiKonumu(istek.x, istek.y, window.innerWidth, window.innerHeight);
  return createPortal(
    <div ref={kutu} role="dialog" aria-label={istek.baslik} onContextMenu={(e) => e.preventDefault()} style={{ ...konum, width: 176 }}
      className="fixed z-[200] rounded-lg border border-white/10 bg-popover p-2.5 text-xs shadow-xl">
      <div className="mb-1.5 truncate font-medium text-foreground">{istek.baslik}</div>
      <input ref={alan} value={metin} inputMode="decimal" aria-label={istek.baslik}
        onChange={(e) => { setMetin(e.target.value); setHata(false); }}
        onKeyDown={(e) => {
          if (e.key === 'Escape') kapat();
          else if (e.key === 'Enter') {
            if (istek.uygula(metin)) kapat();
            else setHata(true);
          }
        }}
        className={cn('w-full rounded border bg-background/70 px-2 py-1 text-sm tabular-nums text-foreground focus:outline-none',
          hata ? 'border-destructive text-destructive' : 'border-white/15 focus:border-primary/60')} />
      <div className={cn('mt-1.5 leading-snug', hata ? 'text-destructive' : 'text-muted-foreground')}>
        {hata ? 'Anlaşılmadı. Örnek: -3,5 · +2 · %80 · -inf' : 'Enter: uygula · Esc: vazgeç'}
      </div>
    </div>,
    document.body,
  );
}
