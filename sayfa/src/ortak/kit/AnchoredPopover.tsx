import { useCallback, useEffect, useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from 'react';
import { createPortal } from 'react-dom';
import { cn } from './cn';
import { popoverKonumu, type PopoverHizasi, type PopoverKonumu, type PopoverYonu } from './konum';

export interface AnchoredPopoverProps {
  anchor: RefObject<HTMLElement | null> | HTMLElement | null;
  open: boolean;
  onClose: () => void;
  width?: number;
  align?: PopoverHizasi;
  side?: PopoverYonu;
  level?: number;
  gap?: number;
  className?: string;
  backdrop?: boolean;
  onPointerEnter?: () => void;
  onPointerLeave?: () => void;
  children?: ReactNode;
  'aria-label'?: string;
}

function capaOgesi(a: AnchoredPopoverProps['anchor']): HTMLElement | null {
  if (!a) return null;
  return a instanceof HTMLElement ? a : a.current;
}

export function AnchoredPopover({
  anchor,
  open,
  onClose,
  width = 320,
  align = 'end',
  side = 'bottom',
  level = 901,
  gap = 8,
  className,
  backdrop = true,
  onPointerEnter,
  onPointerLeave,
  children,
  ...aria
}: AnchoredPopoverProps) {
  const icerik = useRef<HTMLDivElement>(null);
  const [konum, setKonum] = useState<PopoverKonumu | null>(null);

  const hesapla = useCallback(() => {
    const capa = capaOgesi(anchor);
    if (!capa) return;
    const r = capa.getBoundingClientRect();
    setKonum(
      popoverKonumu({
        capa: r,
        genislik: width,
        bosluk: gap,
        yon: side,
        hiza: align,
        ekranG: window.innerWidth,
        ekranY: window.innerHeight,
        icerikY: icerik.current?.scrollHeight,
      }),
    );
  }, [anchor, width, gap, side, align]);

  useLayoutEffect(() => {
    if (!open) return;
    hesapla();
    // second pass once the content has been measured
    const kare = requestAnimationFrame(hesapla);
    return () => cancelAnimationFrame(kare);
  }, [open, hesapla]);

  useEffect(() => {
    if (!open) return;
    const tus = (e: KeyboardEvent) => {
      if (e.key === 'Escape') onClose();
    };
    window.addEventListener('resize', hesapla);
    window.addEventListener('scroll', hesapla, true);
    window.addEventListener('keydown', tus);
    return () => {
      window.removeEventListener('resize', hesapla);
      window.removeEventListener('scroll', hesapla, true);
      window.removeEventListener('keydown', tus);
    };
  }, [open, hesapla, onClose]);

  if (!open) return null;
  return createPortal(
    <>
      {backdrop && (
        <div data-popover-perde="" style={{ position: 'fixed', inset: 0, zIndex: 900 }} onClick={onClose} />
      )}
      <div
        ref={icerik}
        role="dialog"
        {...aria}
        className={cn('rounded-md border bg-popover text-popover-foreground shadow-lg', className)}
        style={{
          position: 'fixed',
          zIndex: level,
          width,
          left: konum?.left,
          top: konum?.top,
          bottom: konum?.bottom,
          maxHeight: konum?.maxHeight,
          overflowY: 'auto',
          visibility: konum ? 'visible' : 'hidden',
        }}
        onPointerEnter={onPointerEnter}
        onPointerLeave={onPointerLeave}
      >
        {children}
      </div>
    </>,
    document.body,
  );
}
