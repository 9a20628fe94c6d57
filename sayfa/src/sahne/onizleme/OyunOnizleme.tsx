// The games on the preview page: one alone, or two side by side joined by an in-memory table
// channel that delivers each player's packet 120 ms late.
import { useMemo } from 'react';
import { BellekKanali } from '../oyunlar/masaKanali';
import { OyunMasasi, type OyunAdi } from '../oyunlar/OyunMasasi';

const TURLER = { bilardo: 'b', langirt: 'l', arcade: 'n' } as const;
const MASA = 'm.onizleme.oyun.0';
const OYUNCULAR = [
  { uid: 'onizleme-ayse', ad: 'Ayşe' },
  { uid: 'onizleme-burak', ad: 'Burak' },
];

export function oyunSecimi(deger: string): { oyun: OyunAdi; ikili: boolean } | null {
  const ikili = deger.endsWith('2');
  const oyun = ikili ? deger.slice(0, -1) : deger;
  if (!(oyun in TURLER) || (ikili && oyun === 'arcade')) return null;
  return { oyun: oyun as OyunAdi, ikili };
}

export function OyunOnizleme({ deger }: { deger: string }) {
  const secim = oyunSecimi(deger);
  const baglantilar = useMemo(() => {
    if (!secim?.ikili) return null;
    const kanal = new BellekKanali(120, 50);
    const kat = Date.now();
    // The first to sit is player 0.
    return OYUNCULAR.map((o, i) => kanal.baglan(TURLER[secim.oyun], MASA, o, kat + i));
  }, [secim?.oyun, secim?.ikili]);
  if (!secim) return <p style={{ color: '#e8e8ea', padding: 32 }}>Bilinmeyen oyun: {deger}</p>;
  if (!baglantilar) return <OyunMasasi oyun={secim.oyun} baglanti={null} />;
  return (
    <div data-ikili-oyun style={{ position: 'fixed', inset: 0, display: 'flex', background: '#08080c', overflow: 'auto' }}>
      {baglantilar.map((b) => (
        <div key={b.benUid} data-oyuncu-kutusu={b.benUid} style={{ flex: 1, display: 'flex', justifyContent: 'center' }}>
          <OyunMasasi oyun={secim.oyun} baglanti={b} tamEkran={false} />
        </div>
      ))}
    </div>
  );
}
