import { useEffect, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { cn } from './cn';

export interface ModalProps {
  open: boolean;
  onClose: () => void;
  level?: number;
  dismissOnBackdrop?: boolean;
  dismissOnEscape?: boolean;
  backdropClassName?: string;
  className?: string;
  children?: ReactNode;
  'aria-label'?: string;
}

// Covers the page below the title bar; only a click on the backdrop itself dismisses.
export function Modal({
  open,
  onClose,
  level = 1000,
  dismissOnBackdrop = true,
  dismissOnEscape = true,
  backdropClassName = 'bg-black/70',
  className,
  children,
  ...aria
}: ModalProps) {
  useEffect(() => {
    if (!open || !dismissOnEscape) return;
    const tus = (e: KeyboardEvent) => {
      if (e.key === 'Escape') onClose();
    };
    window.addEventListener('keydown', tus);
    return () => window.removeEventListener('keydown', tus);
  }, [open, dismissOnEscape, onClose]);

  if (!open) return null;
  return createPortal(
    <div
      data-modal-perde=""
      className={cn('flex items-center justify-center', backdropClassName)}
      style={{ position: 'fixed', left: 0, right: 0, bottom: 0, top: 'var(--titlebar-h, 0px)', zIndex: level }}
      onClick={(e) => {
        if (dismissOnBackdrop && e.target === e.currentTarget) onClose();
      }}
    >
      <div role="dialog" aria-modal="true" {...aria} className={cn('max-h-full overflow-auto', className)}>
        {children}
      </div>
    </div>,
    document.body,
  );
}
