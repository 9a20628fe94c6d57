// The main screen's context menus: placed by the pointer within an 8 px margin, closed
// by a click outside, a right click outside or Escape.
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { cn } from '../ortak/kit/cn';
import { menuKonumu, type MenuKonumu } from './anaDurumu';

export interface MenuAcik {
  x: number;
  y: number;
}

export function BaglamMenusu({ konum, kapat, children, etiket }: { konum: MenuAcik; kapat(): void; children: ReactNode; etiket?: string }) {
  const kutu = useRef<HTMLDivElement>(null);
  const [yer, setYer] = useState<MenuKonumu | null>(null);
  useLayoutEffect(() => {
    const el = kutu.current;
    if (!el) return;
    const olc = () => setYer(menuKonumu(konum.x, konum.y, el.offsetWidth, el.scrollHeight, innerWidth, innerHeight));
    olc();
    const g = new ResizeObserver(olc);
    g.observe(el);
    const tus = (e: KeyboardEvent) => e.key === 'Escape' && kapat();
    window.addEventListener('keydown', tus);
    return () => {
      g.disconnect();
      window.removeEventListener('keydown', tus);
    };
  }, [konum.x, konum.y, kapat]);
  const hedef = (document.fullscreenElement as HTMLElement | null) ?? document.body;
  return createPortal(
    <>
      <div data-menu-perdesi className="fixed inset-0 z-[1100]"
        onClick={(e) => {
          e.stopPropagation();
          kapat();
        }}
        onContextMenu={(e) => {
          e.preventDefault();
          e.stopPropagation();
          kapat();
        }} />
      {/* events inside the menu stay out of the element that opened it (portals bubble in React) */}
      <div ref={kutu} role="menu" onClick={(e) => e.stopPropagation()} onContextMenu={(e) => {
          e.preventDefault();
          e.stopPropagation();
        }} aria-label={etiket} data-baglam-menusu
        style={{ left: yer?.left ?? konum.x, top: yer?.top ?? konum.y, maxHeight: yer?.maxHeight, transformOrigin: yer?.koken, visibility: yer ? 'visible' : 'hidden' }}
        className="fixed z-[1101] min-w-[200px] overflow-y-auto rounded-lg border border-border bg-popover p-1 text-sm text-popover-foreground shadow-xl shadow-black/40">
        {children}
      </div>
    </>,
    hedef,
  );
}

export function MenuOgesi({ children, onClick, tehlikeli, simge, sag, disabled }: {
  children: ReactNode;
  onClick(): void;
  tehlikeli?: boolean;
  simge?: ReactNode;
  sag?: ReactNode;
  disabled?: boolean;
}) {
  return (
    <button type="button" role="menuitem" disabled={disabled} onClick={onClick}
      className={cn('flex w-full items-center gap-2 rounded-md px-2.5 py-1.5 text-left transition-colors disabled:opacity-50',
        tehlikeli ? 'text-destructive hover:bg-destructive/15' : 'hover:bg-foreground/10')}>
      {simge && <span className="flex w-4 shrink-0 justify-center opacity-80">{simge}</span>}
      <span className="min-w-0 flex-1 truncate">{children}</span>
      {sag && <span className="text-xs text-muted-foreground">{sag}</span>}
    </button>
  );
}

export function MenuBasligi({ children }: { children: ReactNode }) {
  return <div className="truncate px-2.5 pb-1 pt-1.5 text-xs font-semibold text-muted-foreground">{children}</div>;
}

export const MenuAyraci = () => <div className="my-1 h-px bg-border" />;
