import type { ReactNode } from 'react';
import { X } from 'lucide-react';
import { Modal } from './Modal';

// The main screen's dialog frame: a card with a title and a close button.
export function DiyalogKutusu({ baslik, kapat, children, genislik = 420 }: { baslik: ReactNode; kapat(): void; children: ReactNode; genislik?: number }) {
  return (
    <Modal open onClose={kapat} aria-label={typeof baslik === 'string' ? baslik : undefined}>
      <div style={{ width: genislik }}
        className="max-w-[calc(100vw-32px)] rounded-xl border border-border bg-card p-5 text-card-foreground shadow-2xl shadow-black/50">
        <div className="mb-4 flex items-center gap-2">
          <h2 className="min-w-0 flex-1 truncate text-base font-semibold">{baslik}</h2>
          <button type="button" aria-label="Kapat" onClick={kapat} className="rounded-md p-1 text-muted-foreground hover:bg-foreground/10 hover:text-foreground">
            <X size={16} />
          </button>
        </div>
        {children}
      </div>
    </Modal>
  );
}
