// The frame of both concert-poll dialogs: a dimmed layer over the whole window with a centred card.
import type { ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { X } from 'lucide-react';

export interface PuanPenceresiOzellikleri {
  baslik: string;
  alt: string;
  onKapat: () => void;
  children?: ReactNode;
}

export function PuanPenceresi({ baslik, alt, onKapat, children }: PuanPenceresiOzellikleri) {
  return createPortal(
    <div
      data-puan-perde=""
      className="fixed inset-0 z-[1000] flex items-center justify-center bg-black/70 p-4"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) onKapat();
      }}
    >
      <div role="dialog" aria-modal="true" aria-label={baslik} className="w-full max-w-md rounded-xl border border-white/10 bg-zinc-900 p-5 text-white shadow-2xl">
        <div className="mb-4 flex items-start gap-3">
          <div className="min-w-0 flex-1">
            <h2 className="text-lg font-semibold">{baslik}</h2>
            <p className="text-sm text-white/60">{alt}</p>
          </div>
          <button type="button" aria-label="Kapat" className="rounded p-1 text-white/60 hover:bg-white/10 hover:text-white" onClick={onKapat}>
            <X className="h-5 w-5" aria-hidden />
          </button>
        </div>
        {children}
      </div>
    </div>,
    document.body,
  );
}
