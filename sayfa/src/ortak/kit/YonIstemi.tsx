// Phone host: how the screen should be held.
import { useEffect, useState } from 'react';
import { Modal } from '../kit/Modal';

export type Yon = 'dikey' | 'yatay' | 'serbest';

function Telefon({ yatay }: { yatay: boolean }) {
  return (
    <svg viewBox="0 0 40 40" width={40} height={40} aria-hidden="true">
      <rect x={yatay ? 4 : 12} y={yatay ? 12 : 4} width={yatay ? 32 : 16} height={yatay ? 16 : 32} rx={3} fill="none" stroke="currentColor" strokeWidth={2} />
    </svg>
  );
}

export function YonIstemi({ onAnswer }: { onAnswer: (y: Yon) => void }) {
  const [hazir, setHazir] = useState(false);
  useEffect(() => {
    const z = setTimeout(() => setHazir(true), 800);
    return () => clearTimeout(z);
  }, []);
  const secenek = (y: 'dikey' | 'yatay', ad: string, aciklama: string) => (
    <button type="button" disabled={!hazir} onClick={() => onAnswer(y)} className="flex flex-1 flex-col items-center gap-2 rounded-lg border p-4">
      <Telefon yatay={y === 'yatay'} />
      <span className="font-semibold">{ad}</span>
      <span className="text-xs text-muted-foreground">{aciklama}</span>
    </button>
  );
  return (
    <Modal open onClose={() => undefined} dismissOnBackdrop={false} dismissOnEscape={false} aria-label="Ekran yönü">
      <div className="max-w-md space-y-3 rounded-xl bg-card p-5">
        <h2 className="text-lg font-semibold">Quvana'yı nasıl kullanacaksın?</h2>
        <p className="text-sm">Seçtiğin yönde ekran sabit kalır; Sahne Odası her zaman yatay açılır.</p>
        <div className="flex gap-3">
          {secenek('dikey', 'Dikey', 'Telefon düzeni: tek elle sohbet ve ses odası.')}
          {secenek('yatay', 'Yatay', 'Bilgisayardaki geniş düzen; mikser ve DAW rahat.')}
        </div>
        <button type="button" disabled={!hazir} onClick={() => onAnswer('serbest')} className="text-sm underline">
          Telefonu çevirdikçe değişsin
        </button>
        <p className="text-xs text-muted-foreground">Sonra Ayarlar &gt; Görünüm'den değiştirebilirsin.</p>
      </div>
    </Modal>
  );
}
