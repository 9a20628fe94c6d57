// The room's one open panel. The event panel is mounted here; the desks and games take their
// places in the same switch as they come.
import type { ReactNode } from 'react';
import { EtkinlikPaneliGorunumu, type EtkinlikPaneliGorunumuOzellikleri } from '../panel/EtkinlikPaneli';

export type AcikPanel = 'etkinlik' | 'isik' | 'mikser' | 'efekt' | 'isikEkrani' | 'arcade' | 'bilardo' | 'langirt';

/** Panels that take the keys: walking and E wait while they are open. */
export const tuslariAlir = (p: AcikPanel | null): boolean => p !== null && p !== 'etkinlik' && p !== 'isik';

const ADLAR: Record<AcikPanel, string> = {
  etkinlik: 'Etkinlik', isik: 'Işık', mikser: 'Mikser', efekt: 'Efekt Masası', isikEkrani: 'Işık Masası', arcade: 'Arcade', bilardo: 'Bilardo', langirt: 'Langırt',
};

function Cerceve({ ad, kapat, children }: { ad: string; kapat(): void; children: ReactNode }) {
  return (
    <div role="dialog" aria-label={ad} data-acik-panel={ad} className="absolute right-2 top-16 z-20 flex max-h-[calc(100%-8rem)] flex-col items-end gap-1 overflow-y-auto"
      onKeyDown={(e) => e.key === 'Escape' && kapat()}>
      <button type="button" onClick={kapat} className="rounded bg-black/70 px-2.5 py-1 text-xs text-white">Kapat</button>
      {children}
    </div>
  );
}

export function PanelYuvasi({ panel, kapat, etkinlik }: { panel: AcikPanel | null; kapat(): void; etkinlik: EtkinlikPaneliGorunumuOzellikleri }) {
  if (!panel) return null;
  return (
    <Cerceve ad={ADLAR[panel]} kapat={kapat}>
      {panel === 'etkinlik' ? <EtkinlikPaneliGorunumu {...etkinlik} /> : (
        <p data-panel-yakinda className="w-60 rounded-lg bg-black/85 p-3 text-xs text-white">{ADLAR[panel]} bu odada yakında açılacak.</p>
      )}
    </Cerceve>
  );
}
