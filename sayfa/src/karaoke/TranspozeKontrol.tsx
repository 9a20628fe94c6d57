import { useEffect, useRef, useState } from 'react';
import { Minus, Plus } from 'lucide-react';
import { cn } from '../ortak/kit';
import { transpozeKirp } from '../ses/transpoze.js';

// A click shows its value at once; the input is given this long to catch up.
const BEKLEME_MS = 3000;

export function transpozeYazisi(deger: number): string {
  return deger > 0 ? `+${deger}` : String(deger);
}

export interface TranspozeKontrolProps {
  /** Current shift in semitones. */
  deger: number;
  /** Without it the control only shows the value. */
  degistir?: (yarim: number) => void;
  /** Square corners for the pixel-art screens. */
  piksel?: boolean;
}

export function TranspozeKontrol({ deger, degistir, piksel }: TranspozeKontrolProps) {
  const gelen = transpozeKirp(deger);
  const [bekleyen, setBekleyen] = useState<number | null>(null);
  const zaman = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => {
    if (bekleyen !== null && bekleyen === gelen) setBekleyen(null);
  }, [gelen, bekleyen]);
  useEffect(
    () => () => {
      if (zaman.current) clearTimeout(zaman.current);
    },
    [],
  );

  const gosterilen = bekleyen ?? gelen;
  const gonder = (yeni: number) => {
    if (!degistir) return;
    const v = transpozeKirp(yeni);
    setBekleyen(v);
    if (zaman.current) clearTimeout(zaman.current);
    zaman.current = setTimeout(() => setBekleyen(null), BEKLEME_MS);
    degistir(v);
  };

  const kose = piksel ? 'rounded-none' : 'rounded-md';
  const dugme = cn(
    'inline-flex h-7 min-w-7 items-center justify-center border border-white/10 bg-white/5 px-1.5 text-xs font-semibold tabular-nums transition-colors hover:bg-white/10 disabled:opacity-40 disabled:pointer-events-none',
    kose,
  );
  const etiket = `Transpoze ${transpozeYazisi(gosterilen)} yarım ses${gosterilen !== 0 ? ', sıfırla' : ''}`;
  return (
    <div className="inline-flex items-center gap-1" title="Transpoze (yarım ses)" data-bekliyor={bekleyen !== null || undefined}>
      <button type="button" className={dugme} aria-label="Yarım ses aşağı" disabled={!degistir || gosterilen <= -12} onClick={() => gonder(gosterilen - 1)}>
        <Minus className="h-3.5 w-3.5" />
      </button>
      <button
        type="button"
        className={cn(dugme, 'min-w-10', gosterilen !== 0 && 'border-primary/40 text-primary', bekleyen !== null && 'opacity-70')}
        aria-label={etiket}
        disabled={!degistir || gosterilen === 0}
        onClick={() => gonder(0)}
      >
        {transpozeYazisi(gosterilen)}
      </button>
      <button type="button" className={dugme} aria-label="Yarım ses yukarı" disabled={!degistir || gosterilen >= 12} onClick={() => gonder(gosterilen + 1)}>
        <Plus className="h-3.5 w-3.5" />
      </button>
    </div>
  );
}
