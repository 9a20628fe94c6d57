// The room's one open panel: the event and light panels in the side frame; the desks, the light
// console and the games over the whole room, each with its own close button.
import type { ReactNode } from 'react';
import { EtkinlikPaneliGorunumu, type EtkinlikPaneliGorunumuOzellikleri } from '../panel/EtkinlikPaneli';
import { SesMasasi, type SesMasasiOzellikleri } from '../masa/SesMasasi';
import { EfektMasasi } from '../masa/EfektMasasi';
import { IsikPaneli } from '../isik/IsikPaneli';
import { IsikKonsolu } from '../isik/IsikKonsolu';
import type { IsikMasasiOzellikleri } from '../isik/useIsikMasasi';
import { OyunMasasi } from '../oyunlar/OyunMasasi';
import type { MasaBaglantisi } from '../oyunlar/masaKanali';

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

export interface PanelMasalari {
  ses: Omit<SesMasasiOzellikleri, 'kapat'>;
  isik: IsikMasasiOzellikleri;
  /** The open game's table link. */
  oyun: MasaBaglantisi | null;
  sonuc(satir: string): void;
}

export function PanelYuvasi({ panel, kapat, etkinlik, masalar }: { panel: AcikPanel | null; kapat(): void; etkinlik: EtkinlikPaneliGorunumuOzellikleri; masalar: PanelMasalari }) {
  if (!panel) return null;
  if (panel === 'etkinlik' || panel === 'isik')
    return (
      <Cerceve ad={ADLAR[panel]} kapat={kapat}>
        {panel === 'etkinlik' ? <EtkinlikPaneliGorunumu {...etkinlik} /> : <IsikPaneli {...masalar.isik} />}
      </Cerceve>
    );
  if (panel === 'mikser') return <SesMasasi {...masalar.ses} kapat={kapat} />;
  if (panel === 'efekt') return <EfektMasasi kapat={kapat} />;
  if (panel === 'isikEkrani')
    return (
      <div role="dialog" aria-label={ADLAR[panel]} className="fixed inset-0 z-50 overflow-auto bg-black/80 p-2">
        <IsikKonsolu {...masalar.isik} kapat={kapat} />
      </div>
    );
  return <OyunMasasi oyun={panel} baglanti={masalar.oyun} kapat={kapat} sonuc={masalar.sonuc} tamEkran />;
}
